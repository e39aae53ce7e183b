/*
 * Turns JSON text into color sets and accepts only a complete file without unknown fields. The
 * checks run from the outside in, root object, list, set, then single color, and the first failure
 * ends the reading with a message that carries the path of the field. One table ties the JSON keys
 * to the struct's members and serves both the reading and the test for unknown keys, so the two
 * cannot disagree. Loading from disk ends in the same Parse as text given directly.
 */
#include "content/ColorSetsData.h"

#include "content/ContentFileLoad.h"

#include <nlohmann/json.hpp>

#include <array>

namespace rimshot {

namespace {

using Json = nlohmann::json;

// One row of the table: a JSON key and the pointer to the member it fills, so that a single loop
// can read every color.
struct ColorField {
    const char* key;
    glm::vec4 ColorSetScriptableObject::*member;
};

// The thirteen colors of a set, in their order.
constexpr std::array<ColorField, 13> kColorFields{{
    {"playerColor", &ColorSetScriptableObject::playerColor},
    {"dangerousColor", &ColorSetScriptableObject::dangerousColor},
    {"backgroundColor", &ColorSetScriptableObject::backgroundColor},
    {"ringColor", &ColorSetScriptableObject::ringColor},
    {"shadowColor", &ColorSetScriptableObject::shadowColor},
    {"lowerBlurColor", &ColorSetScriptableObject::lowerBlurColor},
    {"upperBlurColor", &ColorSetScriptableObject::upperBlurColor},
    {"dangerousLowerBlurColor", &ColorSetScriptableObject::dangerousLowerBlurColor},
    {"dangerousUpperBlurColor", &ColorSetScriptableObject::dangerousUpperBlurColor},
    {"grassColor", &ColorSetScriptableObject::grassColor},
    {"scoreShadowColor", &ColorSetScriptableObject::scoreShadowColor},
    {"diagonalOverlayColor", &ColorSetScriptableObject::diagonalOverlayColor},
    {"levelTextColor", &ColorSetScriptableObject::levelTextColor},
}};

// "name" is accepted apart from the table because it is optional and holds a text, not a color.
bool IsKnownKey(const std::string& key) {
    if (key == "name") {
        return true;
    }
    for (const ColorField& field : kColorFields) {
        if (key == field.key) {
            return true;
        }
    }
    return false;
}

// A color is [r, g, b] or [r, g, b, a] with every value from 0 to 1; a missing alpha is 1.
bool ReadColor(const Json& value, glm::vec4& color) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4) {
        return false;
    }
    // Starting from all ones supplies the missing alpha: [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6,
    // 1).
    glm::vec4 read{1.0f};
    for (size_t i = 0; i < value.size(); ++i) {
        const Json& item = value[i];
        // The type test has to come first, since get<double>() throws on a value that is not a
        // number.
        if (!item.is_number() || item.get<double>() < 0.0 || item.get<double>() > 1.0) {
            return false;
        }
        read[static_cast<int>(i)] = item.get<float>();
    }
    // Written only after every value has passed, so a rejected color leaves the caller's value
    // untouched.
    color = read;
    return true;
}

// Reads one set; the reason it cannot be used, or empty.
std::string ReadSet(const Json& object, const std::string& path, ColorSetScriptableObject& set) {
    if (!object.is_object()) {
        return "field \"" + path + "\": expected an object of colors";
    }
    if (const auto name = object.find("name"); name != object.end()) {
        if (!name->is_string()) {
            return "field \"" + path + ".name\": expected a text";
        }
        set.name = name->get<std::string>();
    }
    for (const ColorField& field : kColorFields) {
        const auto found = object.find(field.key);
        if (found == object.end()) {
            return "field \"" + path + "." + field.key + "\": missing";
        }
        if (!ReadColor(*found, set.*field.member)) {
            return "field \"" + path + "." + field.key + "\": expected [r, g, b] or [r, g, b, a] from 0 to 1";
        }
    }
    // Runs after the required keys, so a misspelled "ringColour" in place of "ringColor" is
    // reported as the missing "ringColor", not as an unknown field.
    for (const auto& item : object.items()) {
        if (!IsKnownKey(item.key())) {
            return "field \"" + path + "." + item.key() + "\": unknown field";
        }
    }
    return {};
}

// Appends to sets as it goes, so after an error the sets before the bad one are still in the list;
// Parse clears them.
std::string ReadAll(const Json& root, std::vector<ColorSetScriptableObject>& sets) {
    if (!root.is_object()) {
        return "expected an object with \"colorSets\"";
    }
    for (const auto& item : root.items()) {
        if (item.key() != "colorSets") {
            return "field \"" + item.key() + "\": unknown field";
        }
    }
    const auto list = root.find("colorSets");
    if (list == root.end()) {
        return "field \"colorSets\": missing";
    }
    if (!list->is_array() || list->size() < static_cast<size_t>(ColorSetsData::kLeastSetCount)) {
        return "field \"colorSets\": expected a list of at least " +
               std::to_string(ColorSetsData::kLeastSetCount) + " color sets";
    }
    for (size_t i = 0; i < list->size(); ++i) {
        ColorSetScriptableObject set;
        // The index counts from 0, so a fault in the third set reads "colorSets[2].ringColor".
        std::string error = ReadSet((*list)[i], "colorSets[" + std::to_string(i) + "]", set);
        if (!error.empty()) {
            return error;
        }
        sets.push_back(std::move(set));
    }
    return {};
}

} // namespace

ColorSetsData ColorSetsData::Parse(std::string_view text, std::string_view fileName) {
    ColorSetsData data;
    // With false as the third argument a syntax error gives a discarded value instead of an
    // exception.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        data.error = std::string(fileName) + ": not valid JSON";
        return data;
    }
    data.error = ReadAll(root, data.sets);
    if (!data.error.empty()) {
        data.error = std::string(fileName) + ": " + data.error;
        data.sets.clear();
    }
    return data;
}

ColorSetsData ColorSetsData::Load(const std::filesystem::path& file) {
    return LoadContentFile<ColorSetsData>(file);
}

} // namespace rimshot
