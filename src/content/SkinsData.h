#pragma once

#include "platform/anim/SkeletonLook.h"
#include "skins/SkinScriptableObject.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rimshot {

// The skins read from data/skins.json, in skin order: each with its id, challenge, rewarded videos and
// look, or, when the file cannot be used, an error that names the file and the field.
struct SkinsData {
    static constexpr std::string_view kFileName = "skins.json";

    std::vector<SkinScriptableObject> skins; // without skeleton data until MakeSkeletons
    std::vector<SkeletonLook> looks;         // one for each skin
    std::string error;                       // empty when the file was read whole

    bool Ok() const { return error.empty(); }

    // Gives every skin the character's skeleton data in its look, with the motions of each color set.
    void MakeSkeletons(int colorSets);

    // Reads and checks the file.
    static SkinsData Load(const std::filesystem::path& file);
    // Checks the text of a file; fileName is only used in the error message.
    static SkinsData Parse(std::string_view text, std::string_view fileName);
};

} // namespace rimshot
