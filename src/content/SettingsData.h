#pragma once

#include "screens/ExternalAddresses.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace rimshot {

// The settings of the build read from data/settings.json: the four external addresses. When the file
// cannot be used, an error that names the file and the field.
struct SettingsData {
    static constexpr std::string_view kFileName = "settings.json";

    ExternalAddresses addresses;
    std::string error; // empty when the file was read whole

    bool Ok() const { return error.empty(); }

    static SettingsData Load(const std::filesystem::path& file);
    // Checks the text of a file; fileName is only used in the error message.
    static SettingsData Parse(std::string_view text, std::string_view fileName);
};

} // namespace rimshot
