#include "platform/core/Prefs.h"

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Storage.h"

#include <array>
#include <charconv>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace rimshot {

namespace {

using Values = std::map<std::string, int32_t, std::less<>>;

constexpr std::string_view kDamagedSuffix = ".corrupt";

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

// Checks one stored value; returns what is wrong with it, empty when it is a 32-bit integer.
std::string ProblemWithValue(const std::string& key, const nlohmann::json& value) {
    if (!value.is_number_integer()) {
        const std::string shown =
            value.is_number() ? value.dump() : std::string("a JSON ") + value.type_name();
        return "the value of " + Quoted(key) + " is " + shown + ", not an integer";
    }
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                          : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) {
        return "the value of " + Quoted(key) + " is " + value.dump() + ", outside the 32-bit integer range";
    }
    return {};
}

// Reads the file's contents into values; returns what is wrong with them, empty when they are fine.
// All or nothing: one bad entry rejects the file, so a half-understood file is never saved back.
std::string ParseValues(std::string_view bytes, Values& values) {
    if (bytes.empty()) {
        return "it is empty";
    }
    // The JSON reader takes a NUL byte for the end of input and would ignore whatever follows it.
    if (const size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
        return "it holds a NUL byte at offset " + std::to_string(nul);
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::exception& error) {
        return std::string("it is not valid JSON (") + error.what() + ")";
    }
    if (!document.is_object()) {
        return std::string("it holds a JSON ") + document.type_name() + " instead of an object of integers";
    }
    for (const auto& [key, value] : document.items()) {
        if (std::string problem = ProblemWithValue(key, value); !problem.empty()) {
            return problem;
        }
        values.emplace(key, value.get<int32_t>());
    }
    return {};
}

// Keeps the damaged file for a look later instead of letting the next save overwrite it. False when it
// could not be moved, and then nothing may be written over it.
bool MoveDamagedFileAside(const Storage& storage, std::string_view problem) {
    const std::string path = storage.PathOf(Prefs::kFileName).string();
    if (const std::optional<std::string> aside = storage.MoveAside(Prefs::kFileName, kDamagedSuffix)) {
        Log::Error("The preferences file " + Quoted(path) + " is damaged: " + std::string(problem) +
                   ". It was moved to " + Quoted(*aside) + " and the defaults are used.");
        return true;
    }
    Log::Error("The preferences file " + Quoted(path) + " is damaged: " + std::string(problem) +
               ". It could not be moved aside, so the defaults are used and kept in memory only, leaving the "
               "file as it is.");
    return false;
}

void RemoveLeftoverTemporary(const Storage& storage) {
    if (storage.RemoveLeftoverTemporary(Prefs::kFileName)) {
        Log::Debug("Removed " + std::string(Prefs::kFileName) + std::string(Storage::kTemporarySuffix) +
                   ", left by a write that did not finish.");
    }
}

// The file is JSON, so a key must be valid UTF-8 to be written at all.
bool IsStorableKey(std::string_view key) {
    return JsonText::IsValidUtf8(key);
}

// The values as an object, two spaces indenting each key, and a final newline: what nlohmann's dump(2)
// gives, written into the kept text.
void WriteText(const Values& values, std::string& text) {
    text.clear();
    if (values.empty()) {
        text += "{}\n";
        return;
    }
    text += "{\n";
    for (auto entry = values.begin(); entry != values.end(); ++entry) {
        text += "  ";
        JsonText::AppendString(text, entry->first);
        text += ": ";
        std::array<char, 16> digits{};
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), entry->second).ptr;
        text.append(digits.data(), written);
        text += std::next(entry) == values.end() ? "\n" : ",\n";
    }
    text += "}\n";
}

} // namespace

void Prefs::Open(const Storage* newStorage) {
    storage = newStorage;
    values.clear();
    writeFailureLogged = false;
    if (storage == nullptr) {
        return;
    }
    RemoveLeftoverTemporary(*storage);
    const Storage::FileContents contents = storage->ReadPlainFile(kFileName, kMaxFileSize);
    using Outcome = Storage::FileContents::Outcome;
    if (contents.outcome == Outcome::Missing) {
        return;
    }
    if (contents.outcome != Outcome::Read) {
        Log::Warning("The preferences file " + Quoted(storage->PathOf(kFileName).string()) +
                     " is not used (" + contents.reason +
                     "): it is left as it is, and the defaults are kept in memory only.");
        storage = nullptr;
        return;
    }
    Values loaded;
    if (const std::string problem = ParseValues(contents.bytes, loaded); !problem.empty()) {
        if (!MoveDamagedFileAside(*storage, problem)) {
            storage = nullptr;
        }
        return;
    }
    values = std::move(loaded);
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto found = values.find(key);
    return found != values.end() ? found->second : defaultValue;
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    if (!IsStorableKey(key)) {
        Log::Error("Refusing the preference key " + Quoted(key) + ": it is not valid UTF-8 text.");
        return;
    }
    const auto found = values.find(key);
    if (found != values.end()) {
        found->second = value;
    } else {
        values.emplace(std::string(key), value);
    }
    Save();
}

bool Prefs::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    if (found != values.end()) {
        values.erase(found);
    }
    Save();
}

void Prefs::DeleteAll() {
    values.clear();
    Save();
}

// The whole file each time, keys sorted (the map's order), so equal preferences give equal files.
// A failed write keeps the values in memory, and the next change tries again.
void Prefs::Save() {
    if (storage == nullptr) {
        return;
    }
    WriteText(values, text);
    // The next run would not read a larger file, so it is not written.
    if (text.size() > kMaxFileSize) {
        ReportFailedWrite("Not writing the preferences file " + Quoted(storage->PathOf(kFileName).string()) +
                          ": it would be larger than " + std::to_string(kMaxFileSize) + " bytes.");
        return;
    }
    if (file.folder.native() != storage->DataFolder().native() || file.name != kFileName) {
        file = storage->WriteTargetOf(kFileName);
    }
    if (const std::string failure = Storage::TryWriteAtomically(file, text); !failure.empty()) {
        ReportFailedWrite(failure);
        return;
    }
    if (std::exchange(writeFailureLogged, false)) {
        Log::Debug("Wrote " + std::string(kFileName) + " again.");
    }
}

void Prefs::ReportFailedWrite(const std::string& failure) {
    if (!std::exchange(writeFailureLogged, true)) {
        Log::Error(failure + " Later failed writes of " + std::string(kFileName) +
                   " are not reported until one succeeds.");
    }
}

} // namespace rimshot
