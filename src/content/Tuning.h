#pragma once

#include "field/Platform.h"
#include "field/PlatformSpawner.h"
#include "look/ComboSpawner.h"
#include "look/RingSpawner.h"
#include "progress/ComboManager.h"
#include "progress/DifficultyManager.h"

#include <filesystem>
#include <string>
#include <string_view>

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
    } camera;

    PlatformSpawnerSettings spawner;
    PlatformSettings platform;
    DifficultySettings difficulty;
    ComboSettings combo;
    RingSpawnerSettings ring;
    ComboSpawnerSettings comboRing;

    struct KillZone {
        float gapBelowView = 7.0f; // from the view's bottom edge to the zone's top
        // Taller than the view's largest jump (a landing lifts it to the reached platform at once), so
        // that nothing the zone passes over slips through between two physics steps.
        float height = 40.0f;
    } killZone;

    struct Drops {
        float lifetime = 0.6f; // seconds
        float speed = 4.0f;    // world units per second
        float minSize = 0.08f;
        float maxSize = 0.3f;
    } drops;
};

// The tuning, or the reason the file cannot be used: the file and the field it stumbled on.
struct TuningLoad {
    Tuning tuning;
    std::string error; // empty when the file was read whole

    bool Ok() const { return error.empty(); }

    static TuningLoad Load(const std::filesystem::path& file);
    // Checks the text of a file; fileName only names it in the error message.
    static TuningLoad Parse(std::string_view text, std::string_view fileName);
};

} // namespace rimshot
