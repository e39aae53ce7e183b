#pragma once

#include "platform/core/Storage.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace rimshot {

// The preferences store: 32-bit integers by key, kept in one file ("prefs.json") in the data folder and
// written atomically at each change. Without storage it lives in memory only.
class Prefs {
public:
    static constexpr std::string_view kFileName = "prefs.json";
    // A preferences file holds a few dozen keys; a larger one is not read, and none this large is written.
    static constexpr size_t kMaxFileSize = 64 * 1024;

    // Reads the file and removes a temporary one a stopped write left. A damaged file is moved aside
    // ("prefs.json.corrupt", or ".corrupt.1", ... when that is taken), logged, and defaults are used.
    // Anything else there that is not read (a pipe, a device, a folder, a file too large or not readable) is
    // left as it is, said once, and the defaults are kept in memory only for the run.
    void Open(const Storage* storage);

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, int32_t value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::map<std::string, int32_t, std::less<>>& All() const { return values; }

private:
    void Save();
    void ReportFailedWrite(const std::string& failure);

    const Storage* storage = nullptr;
    // The file's paths, made for the storage's folder at the first save after it changed, and the file's
    // text, kept so that a save of the same size allocates nothing.
    Storage::WriteTarget file;
    std::string text;
    // A failing write is logged once until one succeeds again.
    bool writeFailureLogged = false;
    std::map<std::string, int32_t, std::less<>> values;
};

} // namespace rimshot
