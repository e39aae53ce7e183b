#pragma once

#include "field/Platform.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TuningRange.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace rimshot {

class MaterialManager;
struct Sprite;

// The authored tuning of the platform spawner, with its defaults.
struct PlatformSpawnerSettings {
    // Direction parameters, degrees (see GetSpawnDirection).
    float rightAngle = 60.0f;
    static constexpr TuningRange<float> rightAngleRange{0.0f, 180.0f};
    float leftAngle = 60.0f;
    static constexpr TuningRange<float> leftAngleRange{0.0f, 180.0f};
    float rightAngleLimit = 30.0f; // least lower end of the range from the left half
    static constexpr TuningRange<float> rightAngleLimitRange{0.0f, 180.0f};
    float leftAngleLimit = 150.0f; // least upper end of the range from the right half
    static constexpr TuningRange<float> leftAngleLimitRange{0.0f, 180.0f};
    float minDistance = 3.0f; // least distance between platforms (raised to TotalSize)
    static constexpr TuningRange<float> minDistanceRange{0.0f, 12.0f};
    float maxDistanceDelta = 1.5f; // random extra distance, 0 to this
    static constexpr TuningRange<float> maxDistanceDeltaRange{0.0f, 10.0f};
    // These defaults make platforms the wire cannot always reach: the game's tuning file must raise
    // minScale above 1.8, or it is refused. Platforms above 4 leave a 9:16 view of the default size
    // too narrow to place them.
    float minScale = 1.5f;
    static constexpr TuningRange<float> minScaleRange{1.81f, 3.0f};
    float maxScale = 2.2f;
    static constexpr TuningRange<float> maxScaleRange{1.9f, 4.0f};

    friend bool operator==(const PlatformSpawnerSettings&, const PlatformSpawnerSettings&) = default;
};

// Makes every platform of the run: places each new one above the last, leaning toward the middle of the
// view and inside its borders, picks how its landing zone starts and turns, and lays out booster chains
// with their decorative wires.
class PlatformSpawner : public Component, public PlatformSpawnerSettings {
public:
    // The authored tuning as a whole, as the scene builder hands it over.
    PlatformSpawnerSettings& Settings() { return *this; }

    float leftBorder = 0.0f; // the view's edges moved inward by the largest platform radius
    float rightBorder = 0.0f;
    float lastVertical = 0.0f; // y of the last platform made
    static constexpr float heightDelta = 3.0f;
    PlatformTemplate platformPrefab;
    Ref<MaterialManager> materialManager;
    std::shared_ptr<Sprite> ringSprite;
    glm::vec3 lastSpawnPosition{0.0f}; // reference point of the next placement
    Ref<Platform> lastSpawnedPlatform;
    float cachedLastAngle = 0.0f; // CurrentAngle of the newest platform when the batch began
    int spawnCounter = 0;         // place of the next platform in the batch (1 for the first)
    int tutorialSpawnCounter = 0; // tutorial platforms still to place
    bool spawnBooster = false;
    int boosterPlatformCount = 0; // booster-chain platforms still to place
    bool finishLineJustSpawned = false;

    // Platforms made since the scene loaded.
    int SpawnedCount() const { return spawnedCount; }
    // The height for a new end line above the newest platform; raises the reference height to it.
    float NextMinSpawnY();

    void OnCreate() override;

    // Makes and places one platform.
    Platform& SpawnPlatform();
    // Fills the field up to half a view above its top; empty when nothing was needed.
    std::vector<Ref<Platform>> SpawnPlatforms();
    // The tutorial's first platforms: fixed at the borders, not turning.
    std::vector<Ref<Platform>> SpawnTutorialPlatforms(int count);
    // The next platform made is a booster, followed by a chain of 2 to 4.
    void SpawnBooster();
    // A finish line was placed: the next platform gets no obstacle.
    void FinishLineSpawned();

    // A unit vector from the last placement toward the next, leaning toward the view's middle.
    glm::vec3 GetSpawnDirection() const;
    void SpawnRing(Platform& platform);
    void SpawnBoosterWire(Platform& newPlatform);
    void CalculateBorders();

private:
    RotationType ChooseLandingZone(glm::vec3& direction, float& angle);
    glm::vec3 ChoosePlacement(const Platform& platform, glm::vec3 dir);

    int spawnedCount = 0;
};

} // namespace rimshot
