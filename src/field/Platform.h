#pragma once

#include "field/RotationType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TuningRange.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace rimshot {

class CircleCollider;
class MaterialManager;
class Scene;
class SceneObject;
class SpriteRenderer;
struct Sprite;

// The authored look of a platform's shadow and highlight, with its defaults.
struct PlatformSettings {
    float shadowRotationAngle = 45.0f; // degrees
    static constexpr TuningRange<float> shadowRotationAngleRange{-360.0f, 360.0f};
    float shadowOffsetMultiplier = 0.5f;
    static constexpr TuningRange<float> shadowOffsetMultiplierRange{-4.0f, 4.0f};
    float specularityOpacity = 0.33f;
    static constexpr TuningRange<float> specularityOpacityRange{0.0f, 1.0f};
    glm::vec3 shadowScale{1.5f, 1.1f, 0.0f};
    static constexpr TuningRange<float> shadowScaleRange{0.0f, 4.0f}; // each component

    friend bool operator==(const PlatformSettings&, const PlatformSettings&) = default;
};

// One round platform of the play field: its turning sub-platform (the landing zone), the spikes on the
// rest of its rim, its shadow and highlight decorations, and the landing-zone test of a wire.
class Platform : public Component, public PlatformSettings {
public:
    // How far outside the rim a point still counts as on it.
    static constexpr float kRimTolerance = 0.001f;
    // A booster's sub-platforms are this many times smaller than the platform.
    static constexpr float kBoosterSubScaleDivisor = 1.5f;

    std::shared_ptr<Sprite> blurSprite;
    std::shared_ptr<Sprite> spikeSprite; // drawn pointing up, pivot at its base
    Ref<MaterialManager> materialManager;
    Ref<SceneObject> subCircle; // the last sub-platform made; empty before set-up and after clearing
    Ref<SpriteRenderer> lowerBlurRenderer;
    Ref<SpriteRenderer> upperBlurRenderer;
    Ref<SpriteRenderer> circleRenderer;
    Ref<CircleCollider> circleCollider;
    int rotationType = static_cast<int>(RotationType::None);
    std::vector<Ref<SceneObject>> subCircleTransforms; // every sub-platform's object
    Ref<SceneObject> spikeContainerTransform;

    // The authored look as a whole, as the template hands it over.
    PlatformSettings& Settings() { return *this; }

    // Part of a booster chain: the wire is shot to it at once after the one before it has landed.
    bool ShouldLinkToPrev() const { return linkedToPrev; }
    void SetShouldLinkToPrev(bool value) { linkedToPrev = value; }
    // Degrees counter-clockwise from +x toward the sub-platform; advanced by every turning step.
    float CurrentAngle() const { return angle; }
    void SetCurrentAngle(float value) { angle = value; }

    // The world diameter: the width of the circle collider's world bounds (follows the transform at once).
    float Width() const;
    // The platform's reach including its sub-platform: the least distance to the next platform.
    float TotalSize() const;

    void OnCreate() override;
    void OnUpdate() override;

    // Builds the sub-platform(s) toward `direction`, the spikes and the decorations. A tutorial platform's
    // landing zone has the starting size at any level.
    void SetupPlatform(Ref<MaterialManager> manager, glm::vec3 direction, RotationType rotation,
                       float startAngle, bool isBooster, bool shouldLinkToPrev, bool isTutorial = false);
    void AddSpikes();
    void AddPlatformVisuals();
    // True if the point (z = 0) lies on the platform and under one of its sub-platforms.
    bool IsPointInIntersection(glm::vec3 point) const;
    // The platform the character stands on: no longer a target, sub-platforms and spikes removed.
    void ClearPlatform();
    // A booster-chain platform: the whole platform is the landing zone, sub-platform hidden, no spikes.
    void ClearBooster();
    // The first platform after a finish line: the whole platform is the landing zone, no spikes.
    void RemoveObstacle();
    // Shows or hides every sprite of the platform, except the rings.
    void TogglePlatform(bool active);
    // Destroys the "Booster Wire" child, if any.
    void DeleteWire();

private:
    SceneObject& CreateSubPlatform(float worldScale, glm::vec3 direction, float radius, float platformScale);
    void TurnBy(float degrees);
    void MakeLandingZoneWhole();
    void DestroySpikes();

    bool linkedToPrev = false;
    float angle = 0.0f;
};

// The platform object template: builds a platform root (Platform, circle sprite, trigger circle collider,
// tag "Platform", layer "Platform") with the sprite mask that limits what its sub-platform shows.
struct PlatformTemplate : PlatformSettings {
    std::shared_ptr<Sprite> circleSprite; // 1 unit across at scale 1
    std::shared_ptr<Sprite> spikeSprite;
    std::shared_ptr<Sprite> blurSprite;
    glm::vec3 localScale{1.0f};
    int circleSortingOrder = 0;

    // The look every platform built from this template gets.
    PlatformSettings& Settings() { return *this; }
    const PlatformSettings& Settings() const { return *this; }

    // Builds one platform as a new root object; call inside a scene build (or use Instantiate).
    SceneObject& Build(Scene& scene) const;
    // Builds one platform as a whole tree: its components are created when it is complete.
    SceneObject& Instantiate(Scene& scene) const;
    // Half the width of the template's circle renderer bounds (at the template's own scale).
    float CircleHalfWidth() const;
};

} // namespace rimshot
