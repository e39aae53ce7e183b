#pragma once

#include "field/Platform.h"
#include "field/PlatformSpawner.h"
#include "look/ComboSpawner.h"
#include "look/RingSpawner.h"
#include "platform/core/TuningRange.h"
#include "progress/ComboManager.h"
#include "progress/DifficultyManager.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rimshot {

// Every authored value of the game scene, read from data/tuning.json. A component's values are its own
// settings struct, defaults included; the rest (the view, the kill zone, the drops) have theirs here. A key
// missing from the file keeps the default.
struct Tuning {
    static constexpr std::string_view kFileName = "tuning.json";
    // The drawn wire stops up to eight path points (about 0.1 apart) short of its target's centre;
    // a target whose collider is not larger than this could never be reached.
    static constexpr float kWireShortfall = 0.9f;
    // The platform template's collider radius at scale 1 (the circle sprite is one unit across).
    static constexpr float kPlatformRadiusAtScale1 = 0.5f;

    struct Camera {
        float orthographicSize = 8.0f; // half the view's height: a 9:16 view is 9 × 16 units
        // A smaller view cannot hold the largest platforms side by side; a much larger one fills with
        // hundreds of them.
        static constexpr TuningRange<float> orthographicSizeRange{4.0f, 32.0f};
    } camera;

    PlatformSpawnerSettings spawner;
    PlatformSettings platform;
    DifficultySettings difficulty;
    ComboSettings combo;
    RingSpawnerSettings ring;
    ComboSpawnerSettings comboRing;

    struct KillZone {
        float gapBelowView = 7.0f; // from the view's bottom edge to the zone's top
        // Closer, and the zone reaches the first platforms before the first run starts.
        static constexpr TuningRange<float> gapBelowViewRange{6.0f, 100.0f};
        // Taller than the view's largest jump (a landing lifts it to the reached platform at once), so
        // that nothing the zone passes over slips through between two physics steps.
        float height = 40.0f;
        static constexpr TuningRange<float> heightRange{20.0f, 400.0f};
    } killZone;

    struct Drops {
        float lifetime = 0.6f; // seconds
        static constexpr TuningRange<float> lifetimeRange{0.05f, 10.0f};
        float speed = 4.0f; // world units per second
        static constexpr TuningRange<float> speedRange{0.0f, 50.0f};
        float minSize = 0.08f;
        static constexpr TuningRange<float> minSizeRange{0.01f, 2.0f};
        float maxSize = 0.3f;
        static constexpr TuningRange<float> maxSizeRange{0.01f, 2.0f};
    } drops;
};

// One value of the file and the numbers it may hold.
struct TuningField {
    std::string section;
    std::string key;
    double min = 0.0;
    double max = 0.0;
    bool whole = false; // a whole number
    int count = 0;      // the numbers of its list, 0 for a single number

    std::string Name() const { return section + "." + key; }
};

// The tuning, or the reason the file cannot be used: the file, the field it stumbled on and why (a value
// outside its range names the value and the range).
struct TuningLoad {
    Tuning tuning;
    std::string error; // empty when the file was read whole

    bool Ok() const { return error.empty(); }

    static TuningLoad Load(const std::filesystem::path& file);
    // Checks the text of a file; fileName only names it in the error message.
    static TuningLoad Parse(std::string_view text, std::string_view fileName);
    // Every value the file may hold, in the order of the reader, with its range.
    static std::vector<TuningField> Fields();
};

} // namespace rimshot
