#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>

namespace rimshot {

class Material;
class MaterialManager;
class PlatformManager;
class PostProcessLayer;
class PostProcessVolume;
class Scene;
class SceneObject;
class SpriteRenderer;
struct Sprite;

// An end line across the field: the wire's straight path breaks it. Tagged "LevelEndLine" it is the
// level's finish line. A break plays the big moment (sound, flash, shake, vibration, slow motion, burst),
// leaves two halves and three flying fragments, moves the world to the next colors and removes the line.
class HorizontalLine : public Component {
public:
    using Template = std::function<SceneObject&(Scene&)>;

    static constexpr float kBarHeight = 0.86f;
    static constexpr float kColliderHeight = 0.4f;
    // Each half stops this far short of the break point.
    static constexpr float kBreakGap = 1.5f;
    // The half that tips turns this far (degrees) over kTiltSeconds.
    static constexpr float kTiltDegrees = 5.0f;
    static constexpr float kTiltSeconds = 0.5f;
    // The flash: each effect rises to its peak and falls back, each way in kFlashStepSeconds of game time.
    static constexpr float kBloomPeak = 0.4f;
    static constexpr float kAberrationPeak = 2.0f;
    static constexpr float kFlashStepSeconds = 0.2f;
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kShakeStrength = 1.0f;

    Ref<SpriteRenderer> spriteRenderer;
    Template emitterOnDestroyPrefab;
    Template lineBreakPrefab;
    Ref<MaterialManager> materialManager;
    Ref<PlatformManager> platformManager;
    // The two halves-to-be, "Shrinking Left Line" and "Shrinking Right Line": empty root objects until the
    // line breaks.
    Ref<SceneObject> leftLine;
    Ref<SceneObject> rightLine;
    // Each tips its half; made by SetupLine and played (one of them) only by SpawnLines.
    Sequence leftSequence;
    Sequence rightSequence;
    Ref<PostProcessLayer> postProcessLayer;
    Ref<PostProcessVolume> postProcessVolume;

    // Puts the object on the "Horizontal Line" layer, adds the bar and finds the scene's helpers.
    void OnCreate() override;
    // A line removed unbroken takes its empty halves with it.
    void OnDestroy() override;

    // Places the line at height posY across twice the view's width, with its trigger collider, and makes
    // the two halves-to-be with their tilts.
    void SetupLine(float posY, Ref<MaterialManager> materialManager, Template emitterOnDestroyPrefab,
                   std::shared_ptr<Sprite> sprite, Template lineBreakPrefab);
    // The wire's path crossed the line at point: the line breaks (once) and leaves the scene at the end
    // of the frame.
    void Trigger(glm::vec2 point);
    // Shows the two halves either side of the break and tips the one on the far side of the centre.
    void SpawnLines(glm::vec2 point);

    bool IsBroken() const { return broken; }

private:
    void MakeHalves();
    Sequence MakeTilt(SceneObject& half, float degrees);
    void PlaceHalf(const Ref<SceneObject>& half, float x, float y, float width);
    void Flash();
    void ShakeView();
    void Vibrate();
    void SpawnBurst(glm::vec2 point);
    void ThrowFragments(glm::vec2 point);
    // The color of the bar's material: the color the world takes from this break.
    glm::vec4 BarColor() const;
    std::shared_ptr<Material> LineEmitterMaterial() const;

    bool broken = false;
};

} // namespace rimshot
