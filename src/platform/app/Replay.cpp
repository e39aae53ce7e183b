#include "platform/app/Replay.h"

#include "platform/app/Base64.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace rimshot {

namespace {

using Json = nlohmann::json;

// Bounds that no real run comes near; beyond them a file is damaged or hostile.
constexpr uintmax_t kLargestReplayBytes = 256u << 20;
constexpr size_t kLargestSavedFileBytes = 16u << 20;
// At 60 frames a second this comes to 155520000 frames, which also fits a 32-bit long.
constexpr long kMostFrames = 60L * 60 * 60 * 24 * 30; // thirty days of play
constexpr int kLargestScreenSide = 16384;
constexpr int kMostTouches = 64;
constexpr size_t kMostPressesInAFrame = 64;
constexpr float kFarthestTouch = 1.0e6f;

// Reading stops at the first fault; the message names the field.
class ReplayReader {
public:
    ReplayReader(const ReplayVocabulary& vocabulary, std::string& error)
        : vocabulary(vocabulary), error(error) {}

    std::optional<Replay> Read(const Json& root);

private:
    // Keeps the first message, so a later call can't hide the real cause, and returns false so
    // that a reader can report and leave in one statement. It relies on error being empty at the
    // start, which ReadReplay sees to.
    bool Fail(const std::string& message) {
        if (error.empty()) {
            error = message;
        }
        return false;
    }
    const Json* Field(const Json& object, const char* key, const std::string& where);
    bool ReadInteger(const Json& object, const char* key, const std::string& where, long lowest, long highest,
                     long& value);
    bool ReadBool(const Json& object, const char* key, const std::string& where, bool& value);
    bool ReadFloat(const Json& object, const char* key, const std::string& where, float& value);
    bool ReadHeader(const Json& root, Replay& replay);
    bool ReadFiles(const Json& root, Replay& replay);
    bool ReadStandIns(const Json& root, Replay& replay);
    bool ReadFill(const Json& standIns, AdFill& fill);
    bool ReadInputs(const Json& root, Replay& replay);
    bool ReadFrame(const Json& entry, const std::string& where, RecordedFrame& frame);
    bool ReadPresses(const Json& entry, const std::string& where, RecordedFrame& frame);
    bool ReadSize(const Json& entry, const std::string& where, std::optional<glm::ivec2>& size);

    const ReplayVocabulary& vocabulary;
    std::string& error;
};

// The pointer leads into the parsed document and lasts only as long as that does. A null result
// has already been reported through Fail, so callers just return false.
const Json* ReplayReader::Field(const Json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) {
        Fail(where + "\"" + key + "\" is missing");
        return nullptr;
    }
    return &*found;
}

// Gives nothing for a fraction, a text or an unsigned number beyond long. The parser keeps 5.0 as
// a floating-point value, so even that is refused.
std::optional<long> WholeNumber(const Json& field) {
    // This test comes first because is_number_integer also holds for unsigned values, and a very
    // large one read as int64_t would turn negative.
    if (field.is_number_unsigned()) {
        const uint64_t value = field.get<uint64_t>();
        return value <= static_cast<uint64_t>(std::numeric_limits<long>::max())
                   ? std::optional<long>(static_cast<long>(value))
                   : std::nullopt;
    }
    if (field.is_number_integer()) {
        return static_cast<long>(field.get<int64_t>());
    }
    return std::nullopt;
}

bool ReplayReader::ReadInteger(const Json& object, const char* key, const std::string& where, long lowest,
                               long highest, long& value) {
    const Json* field = Field(object, key, where);
    if (field == nullptr) {
        return false;
    }
    const std::optional<long> number = WholeNumber(*field);
    if (!number || *number < lowest || *number > highest) {
        return Fail(where + "\"" + key + "\" is not a whole number from " + std::to_string(lowest) + " to " +
                    std::to_string(highest));
    }
    value = *number;
    return true;
}

bool ReplayReader::ReadBool(const Json& object, const char* key, const std::string& where, bool& value) {
    const Json* field = Field(object, key, where);
    if (field == nullptr) {
        return false;
    }
    if (!field->is_boolean()) {
        return Fail(where + "\"" + key + "\" is not true or false");
    }
    value = field->get<bool>();
    return true;
}

bool ReplayReader::ReadFloat(const Json& object, const char* key, const std::string& where, float& value) {
    const Json* field = Field(object, key, where);
    if (field == nullptr) {
        return false;
    }
    // The range is checked on the double, before narrowing, so the conversion to float below can't
    // overflow.
    if (!field->is_number() || !std::isfinite(field->get<double>()) ||
        std::abs(field->get<double>()) > kFarthestTouch) {
        return Fail(where + "\"" + key + "\" is not a finite number within " +
                    std::to_string(kFarthestTouch));
    }
    value = field->get<float>();
    return true;
}

// The tag and version are settled before the other fields, so a foreign or differently versioned
// file is refused for that reason and not for a field it happens to lack. Must run before
// ReadInputs, which relies on replay.frames.
bool ReplayReader::ReadHeader(const Json& root, Replay& replay) {
    const Json* format = Field(root, "format", "");
    if (format == nullptr) {
        return false;
    }
    if (!format->is_string() || format->get<std::string>() != Replay::kFormat) {
        return Fail("not a Rimshot replay (\"format\" is not \"" + std::string(Replay::kFormat) + "\")");
    }
    long version = 0;
    if (!ReadInteger(root, "version", "", 0, std::numeric_limits<int>::max(), version)) {
        return false;
    }
    if (version != Replay::kVersion) {
        return Fail("replay version " + std::to_string(version) + " is not the version this game plays (" +
                    std::to_string(Replay::kVersion) + ")");
    }
    const Json* seed = Field(root, "seed", "");
    if (seed == nullptr) {
        return false;
    }
    // The seed may use all 64 bits, so it bypasses ReadInteger, whose long would refuse the upper
    // half of them. The parser stores negative numbers as signed and fractions as floating point,
    // so both fail here.
    if (!seed->is_number_unsigned()) {
        return Fail("\"seed\" is not a whole number from 0");
    }
    replay.seed = seed->get<uint64_t>();
    long width = 0;
    long height = 0;
    if (!ReadInteger(root, "width", "", 1, kLargestScreenSide, width) ||
        !ReadInteger(root, "height", "", 1, kLargestScreenSide, height) ||
        !ReadInteger(root, "frames", "", 1, kMostFrames, replay.frames)) {
        return false;
    }
    replay.width = static_cast<int>(width);
    replay.height = static_cast<int>(height);
    return true;
}

bool ReplayReader::ReadFiles(const Json& root, Replay& replay) {
    const Json* files = Field(root, "files", "");
    if (files == nullptr) {
        return false;
    }
    if (!files->is_object()) {
        return Fail("\"files\" is not an object");
    }
    const std::vector<std::string>& allowed = vocabulary.fileNames;
    for (const auto& [name, value] : files->items()) {
        // Only names from the vocabulary get into replay.files, so a recording can't bring in a
        // path of its own.
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            return Fail("files: \"" + name + "\" is not a file of the game's data folder");
        }
        // The decoded size is estimated from the text's length before any decoding work: 8
        // characters count as 8 / 4 * 3 = 6 bytes, padding included.
        if (!value.is_string() ||
            value.get_ref<const std::string&>().size() / 4 * 3 > kLargestSavedFileBytes) {
            return Fail("files: \"" + name + "\" is not a base64 text of at most " +
                        std::to_string(kLargestSavedFileBytes) + " bytes");
        }
        std::optional<std::string> bytes = DecodeBase64(value.get_ref<const std::string&>());
        if (!bytes) {
            return Fail("files: \"" + name + "\" is not valid base64");
        }
        replay.files[name] = std::move(*bytes);
    }
    return true;
}

// The mode decides whether a rate is needed: with "ready" or "never" the rate field is not looked
// at and fill.rate keeps its default.
bool ReplayReader::ReadFill(const Json& standIns, AdFill& fill) {
    const std::string where = "standIns: ";
    const Json* mode = Field(standIns, "fill", where);
    if (mode == nullptr) {
        return false;
    }
    const std::string text = mode->is_string() ? mode->get<std::string>() : std::string();
    if (text == "ready" || text == "never") {
        fill.mode = text == "ready" ? AdFill::Mode::Always : AdFill::Mode::Never;
        return true;
    }
    if (text != "rate") {
        return Fail(where + "\"fill\" is not \"ready\", \"never\" or \"rate\"");
    }
    fill.mode = AdFill::Mode::Rate;
    const Json* rate = Field(standIns, "rate", where);
    if (rate == nullptr) {
        return false;
    }
    if (!rate->is_number() || !(rate->get<double>() >= 0.0 && rate->get<double>() <= 1.0)) {
        return Fail(where + "\"rate\" is not a number from 0 to 1");
    }
    fill.rate = rate->get<float>();
    return true;
}

// The block as a whole may be absent, which leaves replay.standIns unset and is no fault. Once it
// is present, an incomplete one fails the replay.
bool ReplayReader::ReadStandIns(const Json& root, Replay& replay) {
    const auto found = root.find("standIns");
    if (found == root.end()) {
        return true;
    }
    if (!found->is_object()) {
        return Fail("\"standIns\" is not an object");
    }
    RecordedStandIns standIns;
    if (!ReadFill(*found, standIns.fill) ||
        !ReadBool(*found, "signIn", "standIns: ", standIns.signInSucceeds) ||
        !ReadBool(*found, "adsCloseThemselves", "standIns: ", standIns.adsCloseThemselves)) {
        return false;
    }
    replay.standIns = standIns;
    return true;
}

// A missing list means no presses, since FrameToJson leaves an empty one out. The order and any
// repeats of a name are kept.
bool ReplayReader::ReadPresses(const Json& entry, const std::string& where, RecordedFrame& frame) {
    const auto found = entry.find("presses");
    if (found == entry.end()) {
        return true;
    }
    if (!found->is_array() || found->size() > kMostPressesInAFrame) {
        return Fail(where + "\"presses\" is not a list of at most " + std::to_string(kMostPressesInAFrame) +
                    " names");
    }
    const std::vector<std::string>& known = vocabulary.controls;
    for (const Json& name : *found) {
        if (!name.is_string() ||
            std::find(known.begin(), known.end(), name.get<std::string>()) == known.end()) {
            // dump quotes and escapes the value, so a line break inside a name can't split the
            // one-line message.
            return Fail(where + "\"presses\" holds " + name.dump() + ", not a control of the game");
        }
        frame.presses.push_back(name.get<std::string>());
    }
    return true;
}

bool ReplayReader::ReadSize(const Json& entry, const std::string& where, std::optional<glm::ivec2>& size) {
    const auto found = entry.find("size");
    if (found == entry.end()) {
        return true;
    }
    const auto isSide = [](const Json& side) {
        return side.is_number_integer() && side.get<int64_t>() >= 1 &&
               side.get<int64_t>() <= kLargestScreenSide;
    };
    if (!found->is_array() || found->size() != 2 || !isSide((*found)[0]) || !isSide((*found)[1])) {
        return Fail(where + "\"size\" is not [width, height] with sides from 1 to " +
                    std::to_string(kLargestScreenSide));
    }
    size = glm::ivec2((*found)[0].get<int>(), (*found)[1].get<int>());
    return true;
}

bool ReplayReader::ReadFrame(const Json& entry, const std::string& where, RecordedFrame& frame) {
    long count = 0;
    // The chain stops at the first bad field, so later ones keep their defaults and the error
    // names that one. By the cast below, count is either still 0 or within 0 to kMostTouches, so
    // narrowing it loses nothing.
    const bool read = ReadBool(entry, "began", where, frame.touchBegan) &&
                      ReadBool(entry, "held", where, frame.touchHeld) &&
                      ReadBool(entry, "ended", where, frame.touchEnded) &&
                      ReadInteger(entry, "count", where, 0, kMostTouches, count) &&
                      ReadFloat(entry, "x", where, frame.touchPosition.x) &&
                      ReadFloat(entry, "y", where, frame.touchPosition.y) &&
                      ReadBool(entry, "back", where, frame.backReleased) &&
                      ReadPresses(entry, where, frame) && ReadSize(entry, where, frame.screenSize);
    frame.touchCount = static_cast<int>(count);
    return read;
}

bool ReplayReader::ReadInputs(const Json& root, Replay& replay) {
    const Json* inputs = Field(root, "inputs", "");
    if (inputs == nullptr) {
        return false;
    }
    // Frames must rise strictly, so a list longer than the run can't be valid; this refuses it
    // before any entry is built.
    if (!inputs->is_array() || inputs->size() > static_cast<size_t>(replay.frames)) {
        return Fail("\"inputs\" is not a list of at most one entry per frame");
    }
    // Starting from 0 lets the first entry be any frame from 1. Frames 3, 7, 7 fail at the third
    // entry, because 7 is not above previous.
    long previous = 0;
    for (size_t i = 0; i < inputs->size(); ++i) {
        const Json& entry = (*inputs)[i];
        const std::string where = "inputs[" + std::to_string(i) + "]: ";
        // The entry is filled in place, and the reference holds only until the next emplace_back.
        // A half-read entry never gets out, since Read returns nothing after a fault.
        RecordedFrame& frame = replay.inputs.emplace_back();
        if (!entry.is_object()) {
            return Fail(where + "not an object");
        }
        if (!ReadInteger(entry, "frame", where, 1, replay.frames, frame.frame)) {
            return false;
        }
        if (frame.frame <= previous) {
            return Fail(where + "frame " + std::to_string(frame.frame) + " does not come after frame " +
                        std::to_string(previous) + " of the entry before it");
        }
        previous = frame.frame;
        if (!ReadFrame(entry, where, frame)) {
            return false;
        }
    }
    return true;
}

std::optional<Replay> ReplayReader::Read(const Json& root) {
    if (!root.is_object()) {
        Fail("not a Rimshot replay (not a JSON object)");
        return std::nullopt;
    }
    Replay replay;
    if (!ReadHeader(root, replay) || !ReadFiles(root, replay) || !ReadStandIns(root, replay) ||
        !ReadInputs(root, replay)) {
        return std::nullopt;
    }
    return replay;
}

// The touch and back fields are written for each recorded frame, even at zero or false, because
// ReadFrame requires them; presses and size go in only when there is something to say.
Json FrameToJson(const RecordedFrame& recorded) {
    Json entry = {{"frame", recorded.frame},       {"began", recorded.touchBegan},
                  {"held", recorded.touchHeld},    {"ended", recorded.touchEnded},
                  {"count", recorded.touchCount},  {"x", recorded.touchPosition.x},
                  {"y", recorded.touchPosition.y}, {"back", recorded.backReleased}};
    if (!recorded.presses.empty()) {
        entry["presses"] = recorded.presses;
    }
    if (recorded.screenSize) {
        entry["size"] = {recorded.screenSize->x, recorded.screenSize->y};
    }
    return entry;
}

// These names must match the ones ReadFill compares with, or a written replay couldn't be read
// back. Rate leaves the switch and takes the final return.
const char* FillName(AdFill::Mode mode) {
    switch (mode) {
    case AdFill::Mode::Always:
        return "ready";
    case AdFill::Mode::Never:
        return "never";
    case AdFill::Mode::Rate:
        break;
    }
    return "rate";
}

Json StandInsToJson(const RecordedStandIns& standIns) {
    Json entry = {{"fill", FillName(standIns.fill.mode)}};
    if (standIns.fill.mode == AdFill::Mode::Rate) {
        entry["rate"] = standIns.fill.rate;
    }
    entry["signIn"] = standIns.signInSucceeds;
    entry["adsCloseThemselves"] = standIns.adsCloseThemselves;
    return entry;
}

} // namespace

std::string WriteReplay(const Replay& replay) {
    // Starting from an explicit object, and below from an explicit array, makes empty collections
    // come out as {} and []. A default Json would be null, which ReadFiles and ReadInputs refuse.
    Json files = Json::object();
    for (const auto& [name, bytes] : replay.files) {
        files[name] = EncodeBase64(bytes);
    }
    Json inputs = Json::array();
    for (const RecordedFrame& recorded : replay.inputs) {
        inputs.push_back(FrameToJson(recorded));
    }
    Json root = {{"format", Replay::kFormat},
                 {"version", Replay::kVersion},
                 {"seed", replay.seed},
                 {"width", replay.width},
                 {"height", replay.height},
                 {"frames", replay.frames},
                 {"files", files},
                 {"inputs", inputs}};
    if (replay.standIns) {
        root["standIns"] = StandInsToJson(*replay.standIns);
    }
    return root.dump() + "\n";
}

std::optional<Replay> ReadReplay(std::string_view text, const ReplayVocabulary& vocabulary,
                                 std::string& error) {
    error.clear();
    // The last argument turns parse exceptions off: broken text gives a discarded value to test
    // for instead.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        error = "not a Rimshot replay (not JSON)";
        return std::nullopt;
    }
    return ReplayReader(vocabulary, error).Read(root);
}

std::optional<Replay> ReadReplayFile(const std::filesystem::path& path, const ReplayVocabulary& vocabulary,
                                     std::string& error) {
    std::error_code failure;
    // This overload reports through failure instead of throwing, and the size is known before the
    // contents are loaded into memory.
    const uintmax_t size = std::filesystem::file_size(path, failure);
    if (failure) {
        error = "cannot read it (" + failure.message() + ")";
        return std::nullopt;
    }
    if (size > kLargestReplayBytes) {
        error = "it is larger than any replay (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // The stream is in a failed state when the file couldn't be opened. An empty file gets past
    // this and is then refused by ReadReplay as not JSON.
    if (!file) {
        error = "cannot read it";
        return std::nullopt;
    }
    return ReadReplay(text.str(), vocabulary, error);
}

// Overwrites each of these fields, so none of them carries over from the frame before.
// recorded.screenSize is not applied here; a caller that replays a resize must act on it
// separately.
void ApplyRecordedFrame(const RecordedFrame& recorded, Input& input) {
    input.touchBegan = recorded.touchBegan;
    input.touchHeld = recorded.touchHeld;
    input.touchEnded = recorded.touchEnded;
    input.touchCount = recorded.touchCount;
    input.touchPosition = recorded.touchPosition;
    input.backReleased = recorded.backReleased;
    input.presses.assign(recorded.presses.begin(), recorded.presses.end());
}

// screenSize stays unset, so a caller that records a resize has to fill it in before asking
// IsEmpty.
RecordedFrame RecordFrame(long frame, const Input& input) {
    RecordedFrame recorded;
    recorded.frame = frame;
    recorded.touchBegan = input.touchBegan;
    recorded.touchHeld = input.touchHeld;
    recorded.touchEnded = input.touchEnded;
    recorded.touchCount = input.touchCount;
    recorded.touchPosition = input.touchPosition;
    recorded.backReleased = input.backReleased;
    recorded.presses = input.presses;
    return recorded;
}

// The touch position doesn't count, so a frame that differs only in where the pointer rests is
// empty. A size change alone makes a frame worth recording.
bool IsEmpty(const RecordedFrame& recorded) {
    return !recorded.touchBegan && !recorded.touchHeld && !recorded.touchEnded && recorded.touchCount == 0 &&
           !recorded.backReleased && recorded.presses.empty() && !recorded.screenSize;
}

} // namespace rimshot
