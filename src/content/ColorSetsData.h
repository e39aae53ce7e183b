#pragma once

#include "look/ColorSetScriptableObject.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rimshot {

// The color sets read from data/color_sets.json: every set with its thirteen colors, or, when the file
// cannot be used, an error that names the file and the field.
struct ColorSetsData {
    static constexpr std::string_view kFileName = "color_sets.json";
    // At least this many sets make a usable file.
    static constexpr int kLeastSetCount = 4;

    std::vector<ColorSetScriptableObject> sets;
    std::string error; // empty when the file was read whole

    bool Ok() const { return error.empty(); }

    // Reads and checks the file.
    static ColorSetsData Load(const std::filesystem::path& file);
    // Checks the text of a file; fileName is only used in the error message.
    static ColorSetsData Parse(std::string_view text, std::string_view fileName);
};

} // namespace rimshot
