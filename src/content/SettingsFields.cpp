/*
 * Implements a strict view over one JSON object, in which an empty error string means that all is
 * well so far. The constructor refuses unknown keys, then each typed read fetches its value
 * through Field, checks it and only then writes its output. Nested views made by Object refer to
 * the same error string, so the first failure anywhere stops the reads of the whole family.
 */
#include "content/SettingsFields.h"

#include <algorithm>
#include <sstream>

namespace rimshot {

namespace {

// Static because a view keeps a reference to its object; a temporary empty object would leave that
// reference dangling.
const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// Bytes of 0x80 and above fail whether char is signed or not: they are either negative or not
// below 0x7f. UTF-8 text such as "é" is therefore refused.
bool IsPrintable(std::string_view text, bool spacesAllowed) {
    return std::all_of(text.begin(), text.end(), [spacesAllowed](char c) {
        return (c > ' ' && c < 0x7f) || (spacesAllowed && c == ' ');
    });
}

// Stream formatting drops trailing zeros, so 600 reads "600" where std::to_string would give
// "600.000000".
std::string Shown(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

// The view stores a reference to value, not a copy, so the JSON tree and the error string must
// outlive it. The key list is used only during construction.
SettingsFields::SettingsFields(const nlohmann::json& value, std::string where, std::string& problem,
                               std::initializer_list<std::string_view> keys)
    : object(value.is_object() ? value : EmptyObject()), path(std::move(where)), error(problem) {
    // With an earlier problem pending, this object is not checked at all, which keeps the first
    // message.
    if (!Ok()) {
        return;
    }
    if (!value.is_object()) {
        error = "field \"" + path + "\": expected an object";
        return;
    }
    for (const auto& item : value.items()) {
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
            Fail(item.key(), "unknown field");
            return;
        }
    }
}

std::string SettingsFields::PathOf(std::string_view key) const {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

void SettingsFields::Fail(std::string_view key, std::string_view problem) {
    if (Ok()) {
        error = "field \"" + PathOf(key) + "\": " + std::string(problem);
    }
}

const nlohmann::json* SettingsFields::Field(std::string_view key) {
    if (!Ok()) {
        return nullptr;
    }
    const auto found = object.find(key);
    if (found == object.end()) {
        Fail(key, "missing");
        return nullptr;
    }
    // Points into the JSON tree, so it is valid only while that tree lives unchanged.
    return &*found;
}

SettingsFields SettingsFields::Object(std::string_view key, std::initializer_list<std::string_view> keys) {
    const nlohmann::json* value = Field(key);
    // For a missing field, Field has already recorded the error, so the view over the empty object
    // adds no second message and its reads do nothing. Callers can chain without a null check.
    return SettingsFields(value != nullptr ? *value : EmptyObject(), PathOf(key), error, keys);
}

void SettingsFields::Text(std::string_view key, std::string& out, bool spacesAllowed) {
    const nlohmann::json* value = Field(key);
    if (value == nullptr) {
        return;
    }
    if (!value->is_string()) {
        Fail(key, "expected a text");
        return;
    }
    const std::string text = value->get<std::string>();
    if (text.empty() || !IsPrintable(text, spacesAllowed)) {
        Fail(key, spacesAllowed ? "expected a text of printable characters"
                                : "expected a text of printable characters without spaces");
        return;
    }
    out = text;
}

void SettingsFields::Number(std::string_view key, float& out, float least, float most) {
    const nlohmann::json* value = Field(key);
    if (value == nullptr) {
        return;
    }
    // The type test comes first because get throws on a value that is not a number. The range is
    // compared in double, before the value is narrowed to float.
    const bool inRange = value->is_number() && value->get<double>() >= least && value->get<double>() <= most;
    if (!inRange) {
        Fail(key, "expected a number from " + Shown(least) + " to " + Shown(most));
        return;
    }
    out = value->get<float>();
}

void SettingsFields::Flag(std::string_view key, bool& out) {
    const nlohmann::json* value = Field(key);
    if (value == nullptr) {
        return;
    }
    if (!value->is_boolean()) {
        Fail(key, "expected true or false");
        return;
    }
    out = value->get<bool>();
}

} // namespace rimshot
