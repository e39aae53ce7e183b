#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TuningRange.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace rimshot {

class MaterialManager;
struct Sprite;

// The authored tuning of the ring spawner, with its defaults.
struct RingSpawnerSettings {
    float spawnDeltaTime = 1.0f; // seconds between rings; each lives some seconds, so not too often
    static constexpr TuningRange<float> spawnDeltaTimeRange{0.25f, 60.0f};
    glm::vec3 scaleTo{5.0f, 5.0f, 1.0f};
    static constexpr TuningRange<float> scaleToRange{0.0f, 20.0f}; // each component
    glm::vec4 colorTo{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr TuningRange<float> colorToRange{0.0f, 1.0f}; // each component

    friend bool operator==(const RingSpawnerSettings&, const RingSpawnerSettings&) = default;
};

// A steady pulse of growing, fading rings at its own position (the target platform); the platform
// manager moves it and switches its object on and off.
class RingSpawner : public Component, public RingSpawnerSettings {
public:
    Ref<MaterialManager> materialManager;
    std::shared_ptr<Sprite> ringSprite;
    float timeTillSpawn = 0.0f; // countdown to the next ring

    // Game seconds a ring takes to grow to scaleTo and to fade to colorTo (it goes when faded).
    static constexpr float kGrowSeconds = 4.0f;
    static constexpr float kFadeSeconds = 1.0f;

    // The authored tuning as a whole, as the scene builder hands it over.
    RingSpawnerSettings& Settings() { return *this; }

    void OnUpdate() override;
    // Makes one ring at the spawner's position.
    void SpawnRing();
};

} // namespace rimshot
