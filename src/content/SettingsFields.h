#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace rimshot {

// Reads one object of a settings file strictly, field by field: every field named is required, a field
// not named is refused, and values are checked for their type and range. The first problem is kept,
// with the field's whole path; once there is one, the reads leave their outputs as they were.
class SettingsFields {
public:
    SettingsFields(const nlohmann::json& value, std::string where, std::string& problem,
                   std::initializer_list<std::string_view> keys);

    bool Ok() const { return error.empty(); }
    // The field's path for messages: "path.key".
    std::string PathOf(std::string_view key) const;
    // The field's value, or null (and an error) when it is missing.
    const nlohmann::json* Field(std::string_view key);
    // An object field read by its own keys.
    SettingsFields Object(std::string_view key, std::initializer_list<std::string_view> keys);
    // A non-empty text of printable characters, spaces refused unless allowed.
    void Text(std::string_view key, std::string& out, bool spacesAllowed = false);
    void Number(std::string_view key, float& out, float least, float most);
    void Flag(std::string_view key, bool& out);
    // Records a problem of the field (kept only when it is the first).
    void Fail(std::string_view key, std::string_view problem);

private:
    const nlohmann::json& object;
    std::string path;
    std::string& error;
};

} // namespace rimshot
