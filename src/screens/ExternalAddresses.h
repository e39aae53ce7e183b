#pragma once

#include <string>

namespace rimshot {

// The web addresses the game opens: the maker's pages on three social networks and the game's page in
// the app store. Settings of the build (data/settings.json).
struct ExternalAddresses {
    std::string twitter;
    std::string facebook;
    std::string instagram;
    std::string store;
};

} // namespace rimshot
