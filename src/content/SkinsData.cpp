/*
 * Reads a JSON list of skins into two parallel vectors, the skins and their looks, and later
 * builds skeleton data from them. Parse hands the tree to ReadAll, which calls ReadSkin for each
 * entry; that in turn calls ReadChallenge and ReadLook. Each of these returns an empty string on
 * success or a message with the field's path, and the first message ends the reading.
 * MakeSkeletons is a separate step to call after a successful load, since it needs both vectors
 * filled.
 */
#include "content/SkinsData.h"

#include "content/ContentFileLoad.h"
#include "content/GameWorld.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonLooks.h"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <set>
#include <sstream>
#include <utility>

namespace rimshot {

namespace {

using Json = nlohmann::json;

// These tables give both the names accepted in the file and the list shown when a name is refused,
// so a new entry reaches both. The array size has to be changed with them.
constexpr std::array<std::pair<const char*, Challenges>, 7> kChallengeNames{{
    {"None", Challenges::None},
    {"ScoreInOneGame", Challenges::ScoreInOneGame},
    {"GameStartCount", Challenges::GameStartCount},
    {"Wires", Challenges::Wires},
    {"Level", Challenges::Level},
    {"ConsecutivePlayDays", Challenges::ConsecutivePlayDays},
    {"ResetCount", Challenges::ResetCount},
}};

constexpr std::array<std::pair<const char*, Accessory>, 8> kAccessoryNames{{
    {"None", Accessory::None},
    {"Hat", Accessory::Hat},
    {"Bow", Accessory::Bow},
    {"Crown", Accessory::Crown},
    {"Glasses", Accessory::Glasses},
    {"Antenna", Accessory::Antenna},
    {"Leaf", Accessory::Leaf},
    {"Ears", Accessory::Ears},
}};

constexpr std::array<std::pair<const char*, EyeStyle>, 4> kEyeNames{{
    {"Round", EyeStyle::Round},
    {"Big", EyeStyle::Big},
    {"Sleepy", EyeStyle::Sleepy},
    {"Happy", EyeStyle::Happy},
}};

// Ties a JSON key to a color member, so that one loop can read all six colors.
struct ColorField {
    const char* key;
    glm::vec4 SkeletonLook::*member;
};

constexpr std::array<ColorField, 6> kLookColors{{
    {"bodyColor", &SkeletonLook::bodyColor},
    {"bellyColor", &SkeletonLook::bellyColor},
    {"outlineColor", &SkeletonLook::outlineColor},
    {"cheekColor", &SkeletonLook::cheekColor},
    {"accessoryColor", &SkeletonLook::accessoryColor},
    {"eyeColor", &SkeletonLook::eyeColor},
}};

// 0.5 as "0.5" and 1 as "1", as the file would write them.
std::string Shortest(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A failure: the field's path and what is wrong with it.
std::string FieldError(const std::string& path, const std::string& reason) {
    return "field \"" + path + "\": " + reason;
}

// Matches the exact, case-sensitive name: "Hat" is found, "hat" is not. The output is left as it
// was when nothing matches or the value is not a string.
template <class Value, size_t N>
bool ReadName(const Json& value, const std::array<std::pair<const char*, Value>, N>& names, Value& out) {
    if (!value.is_string()) {
        return false;
    }
    for (const auto& [name, named] : names) {
        if (value.get<std::string>() == name) {
            out = named;
            return true;
        }
    }
    return false;
}

template <class Value, size_t N>
std::string NameList(const std::array<std::pair<const char*, Value>, N>& names) {
    std::string list;
    for (const auto& [name, named] : names) {
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return list;
}

// Every key of the object is one of the known ones.
std::string CheckKeys(const Json& object, const std::string& path, std::initializer_list<const char*> known) {
    // The first key without a match ends the check, so a message names one unknown field even when
    // there are several.
    for (const auto& item : object.items()) {
        bool found = false;
        for (const char* key : known) {
            found = found || item.key() == key;
        }
        if (!found) {
            return FieldError(path + "." + item.key(), "unknown field");
        }
    }
    return {};
}

// A whole number from 0 up, as the figures and counts are.
std::string ReadCount(const Json& object, const std::string& path, const char* key, int& out) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return FieldError(path + "." + key, "missing");
    }
    // The value is examined as 64 bits before it is narrowed to int, so 2147483647 passes and
    // 2147483648 is refused instead of wrapping. An unsigned value too large for int64_t turns
    // negative in the conversion and fails the test for less than 0. A number written as 3.0 is
    // not an integer to the parser and is refused too.
    if (!found->is_number_integer() || found->get<int64_t>() < 0 ||
        found->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        return FieldError(path + "." + key, "expected a whole number from 0");
    }
    out = found->get<int>();
    return {};
}

// Needs exactly four numbers, each from 0 to 1 with both ends included. Components are written as
// they pass, so [1, 0, 2, 1] leaves the first two changed before it returns false; the caller must
// then treat the color as unusable.
bool ReadColor(const Json& value, glm::vec4& color) {
    if (!value.is_array() || value.size() != 4) {
        return false;
    }
    for (size_t i = 0; i < 4; ++i) {
        const Json& item = value[i];
        if (!item.is_number() || item.get<double>() < 0.0 || item.get<double>() > 1.0) {
            return false;
        }
        color[static_cast<int>(i)] = item.get<float>();
    }
    return true;
}

// All three fields are required. They are checked in a fixed order after the unknown keys, so a
// challenge with several faults reports only the first of them.
std::string ReadChallenge(const Json& object, const std::string& path, Challenge& challenge) {
    if (!object.is_object()) {
        return FieldError(path, "expected an object with type, count and description");
    }
    if (std::string error = CheckKeys(object, path, {"type", "count", "description"}); !error.empty()) {
        return error;
    }
    const auto type = object.find("type");
    if (type == object.end()) {
        return FieldError(path + ".type", "missing");
    }
    if (!ReadName(*type, kChallengeNames, challenge.challengeType)) {
        return FieldError(path + ".type", "expected one of " + NameList(kChallengeNames));
    }
    if (std::string error = ReadCount(object, path, "count", challenge.count); !error.empty()) {
        return error;
    }
    const auto description = object.find("description");
    if (description == object.end()) {
        return FieldError(path + ".description", "missing");
    }
    if (!description->is_string()) {
        return FieldError(path + ".description", "expected a text");
    }
    // Any string is accepted here, even an empty one or one with spaces and non-ASCII letters.
    challenge.description = description->get<std::string>();
    return {};
}

// A look starts as the character's and takes every field the file gives.
std::string ReadLook(const Json& object, const std::string& path, SkeletonLook& look) {
    if (!object.is_object()) {
        return FieldError(path, "expected an object of look fields");
    }
    if (std::string error =
            CheckKeys(object, path,
                      {"bodyColor", "bellyColor", "outlineColor", "cheekColor", "accessoryColor", "eyeColor",
                       "roundness", "heightRatio", "accessory", "eyes"});
        !error.empty()) {
        return error;
    }
    // This must come before the reads below: each field of a look is optional, and one that is
    // absent keeps the value set here. An empty look object is valid and gives the plain character
    // look.
    look = SkeletonLooks::Character(kCharacterColor);
    for (const ColorField& field : kLookColors) {
        const auto found = object.find(field.key);
        // Only a color that is present and malformed is an error; an absent one short-circuits
        // past ReadColor.
        if (found != object.end() && !ReadColor(*found, look.*field.member)) {
            return FieldError(path + "." + field.key, "expected [r, g, b, a] from 0 to 1");
        }
    }
    // Reads one optional number. An absent key returns an empty string, the same as success, and
    // leaves the default in out.
    const auto readShape = [&](const char* key, float low, float high, float& out) -> std::string {
        const auto found = object.find(key);
        if (found == object.end()) {
            return {};
        }
        if (!found->is_number() || found->get<double>() < low || found->get<double>() > high) {
            return FieldError(path + "." + key,
                              "expected a number from " + Shortest(low) + " to " + Shortest(high));
        }
        out = found->get<float>();
        return {};
    };
    if (std::string error = readShape("roundness", 0.0f, 1.0f, look.roundness); !error.empty()) {
        return error;
    }
    // Both limits count as valid: 0.5 and 2 pass, 2.1 gives "expected a number from 0.5 to 2".
    if (std::string error = readShape("heightRatio", 0.5f, 2.0f, look.heightRatio); !error.empty()) {
        return error;
    }
    if (const auto found = object.find("accessory");
        found != object.end() && !ReadName(*found, kAccessoryNames, look.accessory)) {
        return FieldError(path + ".accessory", "expected one of " + NameList(kAccessoryNames));
    }
    if (const auto found = object.find("eyes");
        found != object.end() && !ReadName(*found, kEyeNames, look.eyes)) {
        return FieldError(path + ".eyes", "expected one of " + NameList(kEyeNames));
    }
    return {};
}

// Fills the skin and its look separately because they are stored in different vectors. Every field
// is required, including look, though that object may be empty. Nothing is undone on failure, so
// both outputs are to be dropped after an error.
std::string ReadSkin(const Json& object, const std::string& path, SkinScriptableObject& skin,
                     SkeletonLook& look) {
    if (!object.is_object()) {
        return FieldError(path, "expected an object with id, challenge, videos and look");
    }
    if (std::string error = CheckKeys(object, path, {"id", "challenge", "videos", "look"}); !error.empty()) {
        return error;
    }
    if (std::string error = ReadCount(object, path, "id", skin.id); !error.empty()) {
        return error;
    }
    const auto challenge = object.find("challenge");
    if (challenge == object.end()) {
        return FieldError(path + ".challenge", "missing");
    }
    if (std::string error = ReadChallenge(*challenge, path + ".challenge", skin.challenge); !error.empty()) {
        return error;
    }
    if (std::string error = ReadCount(object, path, "videos", skin.requiredRewardedVideoCount);
        !error.empty()) {
        return error;
    }
    const auto lookField = object.find("look");
    if (lookField == object.end()) {
        return FieldError(path + ".look", "missing");
    }
    return ReadLook(*lookField, path + ".look", look);
}

std::string ReadAll(const Json& root, SkinsData& data) {
    // An empty list is refused here, which is also what makes the call to front() after the loop
    // valid.
    if (!root.is_array() || root.empty()) {
        return "expected a list of skins";
    }
    std::set<int> ids;
    for (size_t i = 0; i < root.size(); ++i) {
        // Paths use the position in the list, counted from 0, not the skin's id: a bad count in
        // the second entry is reported at [1].challenge.count.
        const std::string path = "[" + std::to_string(i) + "]";
        SkinScriptableObject skin;
        SkeletonLook look;
        if (std::string error = ReadSkin(root[i], path, skin, look); !error.empty()) {
            return error;
        }
        // insert reports false in second when the id is already in the set. With the ids 3, 5, 3
        // the last entry fails at [2].id, while the first two have already been stored.
        if (!ids.insert(skin.id).second) {
            return FieldError(path + ".id",
                              "the id " + std::to_string(skin.id) + " is taken by an earlier skin");
        }
        // Both vectors grow together, only after the entry has passed its checks, so skins[i] and
        // looks[i] belong to the same skin. MakeSkeletons relies on this pairing.
        data.skins.push_back(std::move(skin));
        data.looks.push_back(look);
    }
    // Every fallback of the selection goes to the first skin, so it must be worn from the start.
    if (data.skins.front().challenge.count != 0) {
        return FieldError("[0].challenge.count", "the first skin is always unlocked: expected 0");
    }
    return {};
}

} // namespace

// Uses one index for both vectors, so looks must be at least as long as skins. After a failed
// Parse both are empty and the loop does nothing. A second call replaces the skeleton data made by
// the first.
void SkinsData::MakeSkeletons(int colorSets) {
    for (size_t i = 0; i < skins.size(); ++i) {
        // The name is built from the id, not the index, so a skin with id 7 is "skin 7" wherever
        // it stands in the list.
        const std::string name = "skin " + std::to_string(skins[i].id);
        skins[i].skeletonAsset = CharacterData(name.c_str(), looks[i], colorSets);
    }
}

SkinsData SkinsData::Parse(std::string_view text, std::string_view fileName) {
    SkinsData data;
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        data.error = std::string(fileName) + ": not valid JSON";
        return data;
    }
    data.error = ReadAll(root, data);
    if (!data.error.empty()) {
        // Adds the file name in front, giving for example: skins.json: field "[2].id": missing.
        data.error = std::string(fileName) + ": " + data.error;
        // ReadAll may have stored the entries before the failing one, so both vectors are emptied;
        // a failed result then holds no skins at all, only the error.
        data.skins.clear();
        data.looks.clear();
    }
    return data;
}

SkinsData SkinsData::Load(const std::filesystem::path& file) {
    return LoadContentFile<SkinsData>(file);
}

} // namespace rimshot
