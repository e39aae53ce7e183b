#include "content/Tuning.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <vector>

namespace rimshot {

namespace {

using Json = nlohmann::json;

// Reads the members of one object of the file, remembering the first problem. A key missing from the
// file leaves its member at its default; a key the game does not know is a problem (a misspelt key would
// otherwise be ignored without a word).
class Section {
public:
    Section(const Json& object, std::string path, std::string& error)
        : object(object), path(std::move(path)), error(error) {}

    void Float(const char* key, float& value, float least = -1.0e30f) {
        const Json* found = Take(key);
        if (found == nullptr) {
            return;
        }
        if (!found->is_number()) {
            Fail(key, "expected a number");
            return;
        }
        const float read = found->get<float>();
        if (read < least) {
            Fail(key, "must be at least " + Number(least));
            return;
        }
        value = read;
    }

    void Positive(const char* key, float& value) {
        const Json* found = Take(key);
        if (found == nullptr) {
            return;
        }
        if (!found->is_number() || found->get<float>() <= 0.0f) {
            Fail(key, "expected a number above 0");
            return;
        }
        value = found->get<float>();
    }

    void Int(const char* key, int& value, int least) {
        const Json* found = Take(key);
        if (found == nullptr) {
            return;
        }
        if (!found->is_number_integer()) {
            Fail(key, "expected a whole number");
            return;
        }
        const long long read = found->get<long long>();
        if (read < least || read > 1000000) {
            Fail(key, "expected a whole number from " + std::to_string(least) + " to 1000000");
            return;
        }
        value = static_cast<int>(read);
    }

    template <int N, class V>
    void Vector(const char* key, V& value, bool unitRange) {
        const Json* found = Take(key);
        if (found == nullptr) {
            return;
        }
        const std::string wanted =
            "expected a list of " + std::to_string(N) + " numbers" + (unitRange ? " from 0 to 1" : "");
        if (!found->is_array() || found->size() != N) {
            Fail(key, wanted);
            return;
        }
        V read{};
        for (int i = 0; i < N; ++i) {
            const Json& item = (*found)[static_cast<size_t>(i)];
            if (!item.is_number() || (unitRange && (item.get<float>() < 0.0f || item.get<float>() > 1.0f))) {
                Fail(key, wanted);
                return;
            }
            read[i] = item.get<float>();
        }
        value = read;
    }

    // Reports the first key that no reader asked for.
    void RejectUnknownKeys() {
        for (const auto& item : object.items()) {
            if (!Known(item.key())) {
                Fail(item.key().c_str(), "unknown field");
                return;
            }
        }
    }

    void Fail(const std::string& key, const std::string& why) {
        if (error.empty()) {
            error = "field \"" + path + "." + key + "\": " + why;
        }
    }

private:
    const Json* Take(const char* key) {
        asked.emplace_back(key);
        const auto found = object.find(key);
        return found == object.end() ? nullptr : &*found;
    }

    bool Known(const std::string& key) const {
        for (const std::string& name : asked) {
            if (name == key) {
                return true;
            }
        }
        return false;
    }

    static std::string Number(float value) {
        std::ostringstream text;
        text << value;
        return text.str();
    }

    const Json& object;
    std::string path;
    std::string& error;
    std::vector<std::string> asked;
};

void ReadCamera(Section& section, Tuning::Camera& camera) {
    section.Positive("orthographicSize", camera.orthographicSize);
}

void ReadSpawner(Section& section, PlatformSpawnerSettings& spawner) {
    section.Float("rightAngle", spawner.rightAngle);
    section.Float("leftAngle", spawner.leftAngle);
    section.Float("rightAngleLimit", spawner.rightAngleLimit);
    section.Float("leftAngleLimit", spawner.leftAngleLimit);
    section.Float("minDistance", spawner.minDistance, 0.0f);
    section.Float("maxDistanceDelta", spawner.maxDistanceDelta, 0.0f);
    section.Positive("minScale", spawner.minScale);
    section.Positive("maxScale", spawner.maxScale);
}

// The smallest platform must still be reached by the wire, and the scale range must be a range; the
// defaults are checked too, when the file leaves them.
void CheckSpawner(const PlatformSpawnerSettings& spawner, std::string& error) {
    if (!error.empty()) {
        return;
    }
    if (spawner.maxScale < spawner.minScale) {
        error = "field \"platformSpawner.maxScale\": must not be below minScale";
    } else if (spawner.minScale * Tuning::kPlatformRadiusAtScale1 <= Tuning::kWireShortfall) {
        error = "field \"platformSpawner.minScale\": too small, a platform's radius (minScale × 0.5) must "
                "exceed the wire's shortfall of 0.9";
    }
}

void ReadPlatform(Section& section, PlatformSettings& platform) {
    section.Float("shadowRotationAngle", platform.shadowRotationAngle);
    section.Float("shadowOffsetMultiplier", platform.shadowOffsetMultiplier);
    section.Float("specularityOpacity", platform.specularityOpacity, 0.0f);
    section.Vector<3>("shadowScale", platform.shadowScale, false);
}

void ReadDifficulty(Section& section, DifficultySettings& d) {
    section.Float("StartingVerticalSpeed", d.StartingVerticalSpeed, 0.0f);
    section.Float("VerticalSpeedDelta", d.VerticalSpeedDelta, 0.0f);
    section.Float("MaxVerticalSpeed", d.MaxVerticalSpeed, 0.0f);
    section.Float("StartingAngularSpeed", d.StartingAngularSpeed, 0.0f);
    section.Float("MaxAngularSpeed", d.MaxAngularSpeed, 0.0f);
    section.Float("AngularSpeedDelta", d.AngularSpeedDelta, 0.0f);
    section.Positive("StartingSubPlatformScale", d.StartingSubPlatformScale);
    section.Float("SubPlatformScaleDelta", d.SubPlatformScaleDelta, 0.0f);
    section.Positive("MinSubPlatformScale", d.MinSubPlatformScale);
    section.Float("UpperScalePercent", d.UpperScalePercent, 0.0f);
    section.Float("BottomScalePercent", d.BottomScalePercent, 0.0f);
    section.Int("BaseScoreForLevelUp", d.BaseScoreForLevelUp, 1);
    section.Int("ScoreDeltaForLevelUpUntilBracket", d.ScoreDeltaForLevelUpUntilBracket, 0);
}

void ReadCombo(Section& section, ComboSettings& combo) {
    section.Int("MaxComboMultiplier", combo.MaxComboMultiplier, 1);
    section.Float("timeDeltaForCombo", combo.timeDeltaForCombo, 0.0f);
}

void ReadRing(Section& section, RingSpawnerSettings& ring) {
    section.Positive("spawnDeltaTime", ring.spawnDeltaTime);
    section.Vector<3>("scaleTo", ring.scaleTo, false);
    section.Vector<4>("colorTo", ring.colorTo, true);
}

void ReadComboRing(Section& section, ComboSpawnerSettings& ring) {
    section.Vector<4>("colorTo", ring.colorTo, true);
}

void ReadKillZone(Section& section, Tuning::KillZone& zone) {
    section.Float("gapBelowView", zone.gapBelowView, 0.0f);
    section.Positive("height", zone.height);
}

void ReadDrops(Section& section, Tuning::Drops& drops) {
    section.Positive("lifetime", drops.lifetime);
    section.Float("speed", drops.speed, 0.0f);
    section.Positive("minSize", drops.minSize);
    section.Positive("maxSize", drops.maxSize);
}

// Runs one section's reader on the object under key (a missing section keeps every default).
template <class Read>
void ReadSection(const Json& root, const char* key, std::string& error, Read&& read) {
    const auto found = root.find(key);
    if (!error.empty() || found == root.end()) {
        return;
    }
    if (!found->is_object()) {
        error = std::string("field \"") + key + "\": expected an object";
        return;
    }
    Section section(*found, key, error);
    read(section);
    section.RejectUnknownKeys();
}

void ReadAll(const Json& root, Tuning& tuning, std::string& error) {
    ReadSection(root, "camera", error, [&](Section& s) { ReadCamera(s, tuning.camera); });
    ReadSection(root, "platformSpawner", error, [&](Section& s) { ReadSpawner(s, tuning.spawner); });
    ReadSection(root, "platform", error, [&](Section& s) { ReadPlatform(s, tuning.platform); });
    ReadSection(root, "difficulty", error, [&](Section& s) { ReadDifficulty(s, tuning.difficulty); });
    ReadSection(root, "combo", error, [&](Section& s) { ReadCombo(s, tuning.combo); });
    ReadSection(root, "ringSpawner", error, [&](Section& s) { ReadRing(s, tuning.ring); });
    ReadSection(root, "comboSpawner", error, [&](Section& s) { ReadComboRing(s, tuning.comboRing); });
    ReadSection(root, "killZone", error, [&](Section& s) { ReadKillZone(s, tuning.killZone); });
    ReadSection(root, "dropEmitter", error, [&](Section& s) { ReadDrops(s, tuning.drops); });
    if (!error.empty()) {
        return;
    }
    static constexpr std::initializer_list<const char*> kSections{
        "camera",      "platformSpawner", "platform", "difficulty", "combo",
        "ringSpawner", "comboSpawner",    "killZone", "dropEmitter"};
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

} // namespace

TuningLoad TuningLoad::Parse(std::string_view text, std::string_view fileName) {
    TuningLoad load;
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        load.error = std::string(fileName) + ": not valid JSON";
        return load;
    }
    if (!root.is_object()) {
        load.error = std::string(fileName) + ": expected an object of sections";
        return load;
    }
    ReadAll(root, load.tuning, load.error);
    CheckSpawner(load.tuning.spawner, load.error);
    if (!load.error.empty()) {
        load.error = std::string(fileName) + ": " + load.error;
    }
    return load;
}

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
