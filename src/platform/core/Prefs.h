#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace rimshot {

class Storage;

// The preferences store: 32-bit integers by key, kept in one file ("prefs.json") in the data folder and
// written atomically at each change. Without storage it lives in memory only.
class Prefs {
public:
    static constexpr std::string_view kFileName = "prefs.json";

    // Reads the file; a damaged one is moved aside ("prefs.json.corrupt"), logged, and defaults are used.
    void Open(const Storage* storage);

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, int32_t value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::map<std::string, int32_t, std::less<>>& All() const { return values; }

private:
    void Save() const;

    const Storage* storage = nullptr;
    std::map<std::string, int32_t, std::less<>> values;
};

} // namespace rimshot
