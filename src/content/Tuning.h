#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace rimshot {

// Every authored value of the game scene, read from data/tuning.json. Each member starts at its
// documented default, which a key missing from the file keeps.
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

    // The documented default scale range (1.5 to 2.2) makes platforms the wire cannot always reach:
    // the file must raise minScale above 1.8, or it is refused.
    struct Spawner {
        float rightAngle = 60.0f;
        float leftAngle = 60.0f;
        float rightAngleLimit = 30.0f;
        float leftAngleLimit = 150.0f;
        float minDistance = 3.0f;
        float maxDistanceDelta = 1.5f;
        float minScale = 1.5f;
        float maxScale = 2.2f;
    } spawner;

    struct Platform {
        float shadowRotationAngle = 45.0f;
        float shadowOffsetMultiplier = 0.5f;
        float specularityOpacity = 0.33f;
        glm::vec3 shadowScale{1.5f, 1.1f, 0.0f};
    } platform;

    struct Difficulty {
        float StartingVerticalSpeed = 0.01f;
        float VerticalSpeedDelta = 0.001f;
        float MaxVerticalSpeed = 0.05f;
        float StartingAngularSpeed = 2.0f;
        float MaxAngularSpeed = 7.0f;
        float AngularSpeedDelta = 0.06f;
        float StartingSubPlatformScale = 1.5f;
        float SubPlatformScaleDelta = 0.02f;
        float MinSubPlatformScale = 0.5f;
        float UpperScalePercent = 30.0f;
        float BottomScalePercent = 15.0f;
        int BaseScoreForLevelUp = 10;
        int ScoreDeltaForLevelUpUntilBracket = 5;
    } difficulty;

    struct Combo {
        int MaxComboMultiplier = 5;
        float timeDeltaForCombo = 0.8f;
    } combo;

    struct Ring {
        float spawnDeltaTime = 1.0f;
        glm::vec3 scaleTo{5.0f, 5.0f, 1.0f};
        glm::vec4 colorTo{1.0f, 1.0f, 1.0f, 0.0f};
    } ring;

    struct ComboRing {
        glm::vec4 colorTo{1.0f, 1.0f, 1.0f, 0.0f};
    } comboRing;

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
