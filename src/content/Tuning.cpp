/*
 * Turns the JSON text of the tuning file into a Tuning, or into one message that says what is
 * wrong with it. Load reads the bytes, Parse builds the JSON tree, ReadAll runs one reader per
 * section over it, and CheckSpawner then compares the merged values with each other. The readers
 * write through references into a Tuning that starts at its defaults. One error string is shared
 * along the whole path: the first problem fills it, and later sections and checks are skipped once
 * it is set. Fields runs the same readers over empty sections to list keys and ranges.
 */
#include "content/Tuning.h"

#include "platform/core/FloatChars.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>
#include <type_traits>
#include <vector>

namespace rimshot {

namespace {

using Json = nlohmann::json;

// The shortest text that reads back as the same number (1.81f as "1.81").
template <class T>
std::string Text(T value) {
    // The branch not taken is discarded at compile time, so a standard library without to_chars
    // for floats still builds this.
    if constexpr (kCharConvHasFloats || !std::is_floating_point_v<T>) {
        std::array<char, 32> buffer{};
        const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        // to_chars writes no terminating zero; written.ptr marks where the text ends.
        return std::string(buffer.data(), written.ptr);
    } else {
        return ShortestFloatText(value);
    }
}

// A value of the file as a message shows it: in JSON (2.0 stays 2.0, a text keeps its quotes), cut short.
std::string Shown(const Json& value) {
    constexpr size_t kLongest = 40;
    const std::string written = value.dump();
    // A dump of 40 characters is shown whole; one of 41 becomes its first 40 and three dots.
    return written.size() <= kLongest ? written : written.substr(0, kLongest) + "...";
}

template <class T>
std::string RangeText(TuningRange<T> range) {
    return "from " + Text(range.min) + " to " + Text(range.max);
}

// Reads the members of one object of the file, remembering the first problem. A key missing from the
// file leaves its member at its default; a key the game does not know is a problem (a misspelt key would
// otherwise be ignored without a word). A number outside its member's range is refused before it is
// converted, so that no value beyond a float's reach or beside the playable ones gets into the game.
// With a list of fields given, it also notes every key it is asked for, with its range.
class Section {
public:
    Section(const Json& object, std::string path, std::string& error, std::vector<TuningField>* fields)
        : object(object), path(std::move(path)), error(error), fields(fields) {}

    // Accepts 8 as well as 8.0, since both are JSON numbers. Each early return leaves value
    // untouched, so the default survives a missing key as well as a refused one.
    void Float(const char* key, float& value, TuningRange<float> range) {
        const Json* found = Take(key, range, 0);
        if (found == nullptr) {
            return;
        }
        if (!found->is_number()) {
            Fail(key, Shown(*found) + " is not a number " + RangeText(range));
            return;
        }
        if (RefuseOutside(key, *found, range)) {
            return;
        }
        value = found->get<float>();
    }

    // Stricter than Float about the form: 5 passes, but 5.0 is stored by the JSON library as a
    // floating-point number and is refused. The range is checked as a double, which holds every
    // int exactly, so 5000000000 is refused instead of being cut down to an int.
    void Int(const char* key, int& value, TuningRange<int> range) {
        const Json* found = Take(key, range, 0);
        if (found == nullptr) {
            return;
        }
        if (!found->is_number_integer()) {
            Fail(key, Shown(*found) + " is not a whole number " + RangeText(range));
            return;
        }
        if (RefuseOutside(key, *found, range)) {
            return;
        }
        value = found->get<int>();
    }

    // A list of N numbers, each in the range.
    template <int N, class V>
    void Vector(const char* key, V& value, TuningRange<float> range) {
        const Json* found = Take(key, range, N);
        if (found == nullptr) {
            return;
        }
        if (!found->is_array() || found->size() != N) {
            Fail(key, Shown(*found) + " is not a list of " + std::to_string(N) + " numbers, each " +
                          RangeText(range));
            return;
        }
        // Collected apart from value, so that a list failing at a late item changes nothing: [1,
        // 2, "x"] leaves all three defaults, not two new numbers beside an old one.
        V read{};
        for (int i = 0; i < N; ++i) {
            const Json& item = (*found)[static_cast<size_t>(i)];
            if (!item.is_number()) {
                // The message names the list's key but shows only the offending item, not the
                // whole list.
                Fail(key, Shown(item) + " is not a number " + RangeText(range));
                return;
            }
            if (RefuseOutside(key, item, range)) {
                return;
            }
            read[i] = item.get<float>();
        }
        value = read;
    }

    // Reports the first key that no reader asked for.
    void RejectUnknownKeys() {
        // Must run after the section's reader, because asked is filled by its calls to Take. The
        // JSON object keeps its keys sorted, so the key reported is the first by name, not by its
        // place in the file.
        for (const auto& item : object.items()) {
            if (!Known(item.key())) {
                Fail(item.key().c_str(), "unknown field");
                return;
            }
        }
    }

    // Later problems are dropped, so the message stays with the first. A height of 5 in the kill
    // zone gives: field "killZone.height": 5 is outside the range from 20 to 400.
    void Fail(const std::string& key, const std::string& why) {
        if (error.empty()) {
            error = "field \"" + path + "." + key + "\": " + why;
        }
    }

private:
    // Notes the key before looking it up, so it counts as known, and is listed for Fields, even
    // when the object lacks it. Null means the key is absent; a key holding a JSON null is found
    // and then fails the caller's type check. The pointer leads into the parsed tree and is valid
    // only as long as that tree.
    template <class T>
    const Json* Take(const char* key, TuningRange<T> range, int count) {
        asked.emplace_back(key);
        if (fields != nullptr) {
            // The casts are needed for the int ranges: a braced list does not allow an int
            // variable to narrow to a double.
            fields->push_back({path, key, static_cast<double>(range.min), static_cast<double>(range.max),
                               std::is_integral_v<T>, count});
        }
        const auto found = object.find(key);
        return found == object.end() ? nullptr : &*found;
    }

    // Compares before any conversion to the member's type: 1e300 is an ordinary double here and
    // fails the range, while a float could not hold it. True means the problem is already reported
    // and the caller must stop without storing.
    template <class T>
    bool RefuseOutside(const char* key, const Json& read, TuningRange<T> range) {
        if (range.Holds(read.get<double>())) {
            return false;
        }
        Fail(key, Shown(read) + " is outside the range " + RangeText(range));
        return true;
    }

    bool Known(const std::string& key) const {
        for (const std::string& name : asked) {
            if (name == key) {
                return true;
            }
        }
        return false;
    }

    // Borrowed, like error and fields: the tree and the caller's strings must outlive the Section.
    // ReadSection keeps it as a local, which ensures that.
    const Json& object;
    std::string path;
    std::string& error;
    std::vector<TuningField>* fields;
    std::vector<std::string> asked;
};

// The key given here is the spelling the file must use, and the range passed along serves both the
// check and the list made by Fields.
void ReadCamera(Section& section, Tuning::Camera& camera) {
    section.Float("orthographicSize", camera.orthographicSize, camera.orthographicSizeRange);
}

// Each value is held only to its own range here; how the scales relate to each other is left to
// CheckSpawner.
void ReadSpawner(Section& section, PlatformSpawnerSettings& spawner) {
    section.Float("rightAngle", spawner.rightAngle, spawner.rightAngleRange);
    section.Float("leftAngle", spawner.leftAngle, spawner.leftAngleRange);
    section.Float("rightAngleLimit", spawner.rightAngleLimit, spawner.rightAngleLimitRange);
    section.Float("leftAngleLimit", spawner.leftAngleLimit, spawner.leftAngleLimitRange);
    section.Float("minDistance", spawner.minDistance, spawner.minDistanceRange);
    section.Float("maxDistanceDelta", spawner.maxDistanceDelta, spawner.maxDistanceDeltaRange);
    section.Float("minScale", spawner.minScale, spawner.minScaleRange);
    section.Float("maxScale", spawner.maxScale, spawner.maxScaleRange);
}

// The smallest platform must still be reached by the wire, and the scale range must be a range; the
// defaults are checked too, when the file leaves them.
void CheckSpawner(const PlatformSpawnerSettings& spawner, std::string& error) {
    if (!error.empty()) {
        return;
    }
    // Equal scales pass. A file that sets only minScale can fail here, since it is compared with
    // the default maxScale.
    if (spawner.maxScale < spawner.minScale) {
        error = "field \"platformSpawner.maxScale\": must not be below minScale";
    } else if (spawner.minScale * Tuning::kPlatformRadiusAtScale1 <= Tuning::kWireShortfall) {
        // With a radius of 0.5 at scale 1 and a shortfall of 0.9, the limit is a scale of 1.8: 1.8
        // itself gives 0.9 and is refused, 2 gives 1 and passes. The message spells out both
        // constants as text, so it must change along with them.
        error = "field \"platformSpawner.minScale\": too small, a platform's radius (minScale × 0.5) must "
                "exceed the wire's shortfall of 0.9";
    }
}

void ReadPlatform(Section& section, PlatformSettings& platform) {
    section.Float("shadowRotationAngle", platform.shadowRotationAngle, platform.shadowRotationAngleRange);
    section.Float("shadowOffsetMultiplier", platform.shadowOffsetMultiplier,
                  platform.shadowOffsetMultiplierRange);
    section.Float("specularityOpacity", platform.specularityOpacity, platform.specularityOpacityRange);
    // One range serves all three numbers, and the list must be given whole; a single component
    // cannot be set alone.
    section.Vector<3>("shadowScale", platform.shadowScale, platform.shadowScaleRange);
}

// These keys start with a capital and are matched letter for letter, so "maxVerticalSpeed" is
// reported as an unknown field.
void ReadDifficulty(Section& section, DifficultySettings& d) {
    section.Float("StartingVerticalSpeed", d.StartingVerticalSpeed, d.StartingVerticalSpeedRange);
    section.Float("VerticalSpeedDelta", d.VerticalSpeedDelta, d.VerticalSpeedDeltaRange);
    section.Float("MaxVerticalSpeed", d.MaxVerticalSpeed, d.MaxVerticalSpeedRange);
    section.Float("StartingAngularSpeed", d.StartingAngularSpeed, d.StartingAngularSpeedRange);
    section.Float("MaxAngularSpeed", d.MaxAngularSpeed, d.MaxAngularSpeedRange);
    section.Float("AngularSpeedDelta", d.AngularSpeedDelta, d.AngularSpeedDeltaRange);
    section.Float("StartingSubPlatformScale", d.StartingSubPlatformScale, d.StartingSubPlatformScaleRange);
    section.Float("SubPlatformScaleDelta", d.SubPlatformScaleDelta, d.SubPlatformScaleDeltaRange);
    section.Float("MinSubPlatformScale", d.MinSubPlatformScale, d.MinSubPlatformScaleRange);
    section.Float("UpperScalePercent", d.UpperScalePercent, d.UpperScalePercentRange);
    section.Float("BottomScalePercent", d.BottomScalePercent, d.BottomScalePercentRange);
    section.Int("BaseScoreForLevelUp", d.BaseScoreForLevelUp, d.BaseScoreForLevelUpRange);
    section.Int("ScoreDeltaForLevelUpUntilBracket", d.ScoreDeltaForLevelUpUntilBracket,
                d.ScoreDeltaForLevelUpUntilBracketRange);
}

void ReadCombo(Section& section, ComboSettings& combo) {
    section.Int("MaxComboMultiplier", combo.MaxComboMultiplier, combo.MaxComboMultiplierRange);
    section.Float("timeDeltaForCombo", combo.timeDeltaForCombo, combo.timeDeltaForComboRange);
}

void ReadRing(Section& section, RingSpawnerSettings& ring) {
    section.Float("spawnDeltaTime", ring.spawnDeltaTime, ring.spawnDeltaTimeRange);
    section.Vector<3>("scaleTo", ring.scaleTo, ring.scaleToRange);
    section.Vector<4>("colorTo", ring.colorTo, ring.colorToRange);
}

// The ring spawner's section has a "colorTo" too. Each Section has its own path and its own list
// of asked keys, so the two stay apart.
void ReadComboRing(Section& section, ComboSpawnerSettings& ring) {
    section.Vector<4>("colorTo", ring.colorTo, ring.colorToRange);
}

void ReadKillZone(Section& section, Tuning::KillZone& zone) {
    section.Float("gapBelowView", zone.gapBelowView, zone.gapBelowViewRange);
    section.Float("height", zone.height, zone.heightRange);
}

void ReadDrops(Section& section, Tuning::Drops& drops) {
    section.Float("lifetime", drops.lifetime, drops.lifetimeRange);
    section.Float("speed", drops.speed, drops.speedRange);
    section.Float("minSize", drops.minSize, drops.minSizeRange);
    section.Float("maxSize", drops.maxSize, drops.maxSizeRange);
}

// Why the parser stopped, and where when it knows ("parse error at line 3, column 20: ...", "number
// overflow parsing '1e999'"), without the library's error number.
std::string ParseProblem(const Json::exception& failure) {
    const std::string what = failure.what();
    // The library's texts open with a bracketed tag such as "[json.exception.parse_error.101] ";
    // everything through the first "] " is dropped.
    const size_t start = what.find("] ");
    return start == std::string::npos ? what : what.substr(start + 2);
}

// Must name the same sections as ReadAll. A name missing here makes a file with that section fail
// as unknown and leaves its values out of Fields; a name found only here would be accepted and
// never read.
constexpr std::array<const char*, 9> kSections{"camera",       "platformSpawner", "platform",
                                               "difficulty",   "combo",           "ringSpawner",
                                               "comboSpawner", "killZone",        "dropEmitter"};

// Runs one section's reader on the object under key (a missing section keeps every default).
template <class Read>
void ReadSection(const Json& root, const char* key, std::string& error, std::vector<TuningField>* fields,
                 Read&& read) {
    const auto found = root.find(key);
    if (!error.empty() || found == root.end()) {
        return;
    }
    if (!found->is_object()) {
        error = std::string("field \"") + key + "\": expected an object";
        return;
    }
    Section section(*found, key, error, fields);
    // The reader goes on after a failed value, so later good values of the same section are still
    // stored.
    read(section);
    section.RejectUnknownKeys();
}

void RejectUnknownSections(const Json& root, std::string& error) {
    for (const auto& item : root.items()) {
        bool known = false;
        for (const char* section : kSections) {
            known = known || item.key() == section;
        }
        if (!known) {
            error = "field \"" + item.key() + "\": unknown section";
            return;
        }
    }
}

// The order of these calls decides which of several problems is reported, and the order in which
// Fields lists the values. Unknown sections are looked for last, so a bad value in a known section
// is reported ahead of a misspelt section name.
void ReadAll(const Json& root, Tuning& tuning, std::string& error,
             std::vector<TuningField>* fields = nullptr) {
    const auto read = [&](const char* key, auto&& reader) { ReadSection(root, key, error, fields, reader); };
    read("camera", [&](Section& s) { ReadCamera(s, tuning.camera); });
    read("platformSpawner", [&](Section& s) { ReadSpawner(s, tuning.spawner); });
    read("platform", [&](Section& s) { ReadPlatform(s, tuning.platform); });
    read("difficulty", [&](Section& s) { ReadDifficulty(s, tuning.difficulty); });
    read("combo", [&](Section& s) { ReadCombo(s, tuning.combo); });
    read("ringSpawner", [&](Section& s) { ReadRing(s, tuning.ring); });
    read("comboSpawner", [&](Section& s) { ReadComboRing(s, tuning.comboRing); });
    read("killZone", [&](Section& s) { ReadKillZone(s, tuning.killZone); });
    read("dropEmitter", [&](Section& s) { ReadDrops(s, tuning.drops); });
    if (error.empty()) {
        RejectUnknownSections(root, error);
    }
}

} // namespace

// After a failure the tuning can hold a mix of file values and defaults, so check Ok() before
// using it.
TuningLoad TuningLoad::Parse(std::string_view text, std::string_view fileName) {
    TuningLoad load;
    Json root;
    try {
        // Throws for broken syntax and also for a number beyond a double's reach, such as 1e999.
        root = Json::parse(text);
    } catch (const Json::exception& failure) {
        load.error = std::string(fileName) + ": not valid JSON (" + ParseProblem(failure) + ")";
        return load;
    }
    // A text like [] or 3 is valid JSON but has no sections to look up; {} passes this test and
    // leaves every default.
    if (!root.is_object()) {
        load.error = std::string(fileName) + ": expected an object of sections";
        return load;
    }
    ReadAll(root, load.tuning, load.error);
    // Runs after all sections, so that it judges the final values, whether they came from the file
    // or from the defaults.
    CheckSpawner(load.tuning.spawner, load.error);
    if (!load.error.empty()) {
        load.error = std::string(fileName) + ": " + load.error;
    }
    return load;
}

std::vector<TuningField> TuningLoad::Fields() {
    // Every section present and empty: the readers ask for each of their keys and change nothing.
    Json root = Json::object();
    for (const char* section : kSections) {
        root[section] = Json::object();
    }
    // The readers need somewhere to write, though with empty sections nothing is written and no
    // error arises.
    Tuning unused;
    std::string error;
    std::vector<TuningField> fields;
    ReadAll(root, unused, error, &fields);
    return fields;
}

// An empty file opens normally and is then refused by Parse as invalid JSON. Messages carry the
// path as it was given, not just the file's name.
TuningLoad TuningLoad::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        TuningLoad load;
        load.error = file.string() + ": cannot be read";
        return load;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

} // namespace rimshot
