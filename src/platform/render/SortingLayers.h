#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rimshot {

// The one ordered list of sorting layers, back to front. "Default" is always there; the game sets the
// full list once at start-up.
class SortingLayers {
public:
    static void Set(std::vector<std::string> backToFront);
    // The layer's place in the list (higher draws in front); an unknown name logs and gives "Default".
    static int Index(std::string_view name);
    static std::string_view Name(int index);
    static const std::vector<std::string>& All();
};

} // namespace rimshot
