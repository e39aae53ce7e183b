/*
 * Throws the pieces of a broken line as separate scene objects. SpawnParts makes one piece per
 * index and then destroys its own object; SpawnPart gives each piece its sprite, shrink tween,
 * place and random flight. The pieces outlive the thrower because none is parented to it.
 */
#include "field/LineBreak.h"

#include "look/ObjectRotationOverTime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"

#include <glm/trigonometric.hpp>

#include <cmath>
#include <string>

namespace rimshot {

namespace {

constexpr float kMiddleSpeedMin = 3.0f;
constexpr float kMiddleSpeedMax = 5.0f;
constexpr float kOuterSpeedMin = 5.0f;
constexpr float kOuterSpeedMax = 7.0f;

// Index 0 leans 30 to 60 degrees left of up, index 1 0 to 30, index 2 0 to 30 right of up.
float RandomLean(Random& random, int index) {
    const float offset = 30.0f * static_cast<float>(index);
    // Index 2 gives an offset of 60, so the range is -30 to 0, where negative means right of up.
    return random.Range(30.0f - offset, 60.0f - offset);
}

float RandomSpinSpeed(Random& random, int index) {
    return index == 1 ? random.Range(kMiddleSpeedMin, kMiddleSpeedMax)
                      : random.Range(kOuterSpeedMin, kOuterSpeedMax);
}

// Straight up, turned counter-clockwise by the given degrees.
glm::vec3 UpTurnedBy(float degrees) {
    const float radians = glm::radians(degrees);
    // For 30 degrees this is (-0.5, 0.87, 0), so a positive angle leans left.
    return {-std::sin(radians), std::cos(radians), 0.0f};
}

SpriteRenderer& AddFragmentRenderer(SceneObject& part, std::shared_ptr<Sprite> sprite,
                                    std::shared_ptr<Material> material) {
    auto& renderer = part.AddComponent<SpriteRenderer>();
    renderer.SetSharedMaterial(std::move(material));
    renderer.drawMode = SpriteDrawMode::Sliced;
    if (sprite) {
        // A sliced fragment is drawn at its sprite's own size.
        renderer.size = sprite->SizeInUnits();
    }
    // Moved last, because the size above is read through the same pointer.
    renderer.sprite = std::move(sprite);
    return renderer;
}

void ShrinkAndRemove(Scene& scene, SceneObject& part) {
    const Ref<SceneObject> partRef(part);
    ScaleTo(scene.tweens, part.transform, glm::vec3(0.0f), LineBreak::kShrinkSeconds, partRef)
        .OnComplete([partRef] {
            // The Ref is asked again when the tween ends, so a fragment already destroyed by then
            // is skipped.
            if (SceneObject* shrunk = partRef.Get()) {
                shrunk->GetScene().Destroy(*shrunk);
            }
        });
}

} // namespace

void LineBreak::SpawnParts(std::shared_ptr<Material> material) {
    for (int index = 0; index < kPartCount; ++index) {
        // The pointer is copied for each call, since SpawnPart moves its argument on to the
        // renderer.
        SpawnPart(index, material);
    }
    // The fragments are objects of their own; the thrower is done.
    GetScene().Destroy(Owner());
}

void LineBreak::SpawnPart(int index, std::shared_ptr<Material> material) {
    if (index < 0 || index >= kPartCount) {
        Log::Error("LineBreak: no fragment " + std::to_string(index) + "; the fragments are 0, 1 and 2");
        return;
    }
    Scene& scene = GetScene();
    SceneObject& part = scene.CreateObject("Line Part");
    const SpriteRenderer& renderer = AddFragmentRenderer(part, linePartSprite, std::move(material));
    ShrinkAndRemove(scene, part);

    // Side by side: left, middle and right of where the line broke.
    const float width = renderer.size.x;
    // A width of 1 gives offsets of -0.5, 0 and 0.5.
    const float offset = width * static_cast<float>(index - 1) / 2.0f;
    part.transform.SetPosition(GetTransform().Position() + glm::vec3(offset, 0.0f, 0.0f));
    part.transform.SetLocalScale(index == 1 ? glm::vec3(kMiddleWidthScale, 1.0f, 1.0f) : glm::vec3(1.0f));

    Random& random = scene.random;
    const float lean = RandomLean(random, index);
    const float speed = RandomSpinSpeed(random, index);
    // The spin takes the sign of the lean, so pieces leaning left and right get spins of opposite
    // sign; a lean of 0 counts as left.
    const float spin = lean >= 0.0f ? speed : -speed;
    part.AddComponent<ObjectRotationOverTime>().StartRotating(spin, UpTurnedBy(lean));
}

} // namespace rimshot
