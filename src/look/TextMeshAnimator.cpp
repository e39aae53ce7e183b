#include "look/TextMeshAnimator.h"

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
    if (const ParticleSystem* particles = Owner().GetComponent<ParticleSystem>()) {
        duration = particles->duration;
    }
    textMesh = Owner().GetComponent<TextRenderer>();
}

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
    Scene& scene = GetScene();
    Ref<TextRenderer> text = textMesh;
    Ref<SceneObject> label = &Owner();
    scene.tweens
        .Create([text] { return text ? text->color : glm::vec4(0.0f); },
                [text](glm::vec4 color) {
                    if (TextRenderer* t = text.Get()) {
                        t->color = color;
                    }
                },
                glm::vec4(0.0f), kFadeSeconds, Owner())
        .OnComplete([label, &scene] {
            if (SceneObject* done = label.Get()) {
                scene.Destroy(*done);
            }
        });
}

} // namespace rimshot
