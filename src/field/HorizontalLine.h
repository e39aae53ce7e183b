#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>

namespace rimshot {

class MaterialManager;
class PlatformManager;
class PostProcessLayer;
class PostProcessVolume;
class Scene;
class SceneObject;
class SpriteRenderer;
struct Sprite;

// An end line across the field: the wire's straight path breaks it. Tagged "LevelEndLine" it is the
// level's finish line. For now it carries its bar, its place and its collider, and a break only logs and
// removes the line; the break's effects (sound, flash, shake, slow motion, halves, fragments) come later.
class HorizontalLine : public Component {
public:
    using Template = std::function<SceneObject&(Scene&)>;

    static constexpr float kBarHeight = 0.86f;
    static constexpr float kColliderHeight = 0.4f;

    Ref<SpriteRenderer> spriteRenderer;
    Template emitterOnDestroyPrefab;
    Template lineBreakPrefab;
    Ref<MaterialManager> materialManager;
    Ref<PlatformManager> platformManager;
    // The two halves-to-be, "Shrinking Left Line" and "Shrinking Right Line".
    Ref<SceneObject> leftLine;
    Ref<SceneObject> rightLine;
    Sequence leftSequence;
    Sequence rightSequence;
    Ref<PostProcessLayer> postProcessLayer;
    Ref<PostProcessVolume> postProcessVolume;

    // Puts the object on the "Horizontal Line" layer, adds the bar and finds the scene's helpers.
    void OnCreate() override;

    // Places the line at height posY across twice the view's width, with its trigger collider.
    void SetupLine(float posY, Ref<MaterialManager> materialManager, Template emitterOnDestroyPrefab,
                   std::shared_ptr<Sprite> sprite, Template lineBreakPrefab);
    // The wire's path crossed the line at point: the line breaks (once) and leaves the scene.
    void Trigger(glm::vec2 point);
    // Shows the two halves either side of the break.
    void SpawnLines(glm::vec2 point);
};

} // namespace rimshot
