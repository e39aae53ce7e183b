/*
 * Uses one countdown for both stages: its starting value sets the length of the drift, and its end
 * starts the fade that removes the object.
 */
#include "look/TextMeshAnimator.h"

#include "look/FadeThenRemove.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextRenderer.h"
#include "platform/tween/TransformTweens.h"

namespace rimshot {

namespace {

// Long enough that no second fade starts while the first runs.
constexpr float kAfterFadeSeconds = 5.0f;

} // namespace

void TextMeshAnimator::OnCreate() {
    // Without a particle system duration keeps its value, 0 by default, and the fade starts on the
    // first update.
    if (const ParticleSystem* particles = Owner().GetComponent<ParticleSystem>()) {
        duration = particles->duration;
    }
    textMesh = Owner().GetComponent<TextRenderer>();
}

// Call it after OnCreate has read duration and before updates run it down, so that the drift ends
// about when the fade begins.
void TextMeshAnimator::SetupDirection(float sign) {
    direction = sign;
    Transform& transform = GetTransform();
    const glm::vec3 target = transform.Position() - transform.Right() * direction * kDriftDistance;
    MoveLocalTo(GetScene().tweens, transform, target, duration, Owner()).SetEase(Ease::OutQuad);
}

void TextMeshAnimator::OnUpdate() {
    if (duration > 0.0f) {
        duration -= GetScene().time.deltaTime;
        return;
    }
    StartFade();
    duration = kAfterFadeSeconds;
}

void TextMeshAnimator::StartFade() {
    FadeThenRemove(textMesh, Owner(), glm::vec4(0.0f), kFadeSeconds);
}

} // namespace rimshot
