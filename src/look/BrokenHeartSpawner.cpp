/*
 * Plays a short heart animation made of tweens and two particle bursts. Spawn creates the heart
 * small, starts its rise and growth together and places both emitters at the top in advance. The
 * end of the rise calls SpawnParts, which hides the heart and lets two child sprites take over.
 * The heart object has to outlast those children, so its removal waits for the longest of their
 * tweens.
 */
#include "look/BrokenHeartSpawner.h"

#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"

namespace rimshot {

namespace {

constexpr float kRise = 2.5f;
constexpr float kStartScale = 0.5f;
constexpr float kRiseSeconds = 0.2f;
constexpr float kFlySeconds = 0.4f;
constexpr float kFadeSeconds = 0.6f;
constexpr float kFlyX = 2.14f;
constexpr float kDropY = -1.5f;
constexpr float kTurnDegrees = 45.0f;
constexpr int kBlurBurst = 10;
constexpr int kHeartBurst = 20;

void MoveEmitter(const Ref<ParticleSystem>& emitter, glm::vec3 position) {
    if (ParticleSystem* system = emitter.Get()) {
        system->GetTransform().SetPosition(position);
    }
}

void Burst(const Ref<ParticleSystem>& emitter, int count) {
    if (ParticleSystem* system = emitter.Get()) {
        system->Emit(count);
    }
}

// One half of the heart: flies sideways (side −1 left, +1 right), drops, turns outward and fades.
void FlyApart(Scene& scene, SceneObject& part, float side) {
    Transform& transform = part.transform;
    // The sideways motion slows down while the drop speeds up, which bends the path into an arc
    // like that of a thrown object.
    MoveLocalXTo(scene.tweens, transform, kFlyX * side, kFlySeconds, part).SetEase(Ease::OutQuad);
    MoveLocalYTo(scene.tweens, transform, kDropY, kFlySeconds, part).SetEase(Ease::InQuad);
    // The left half (side −1) ends at −45 × −1 = +45 degrees, the right half at −45.
    RotateLocalTo(scene.tweens, transform, {0.0f, 0.0f, -kTurnDegrees * side}, kFlySeconds, part);
    SpriteRenderer* renderer = part.GetComponent<SpriteRenderer>();
    // The lambdas use the bare renderer pointer unchecked, so the part must have a SpriteRenderer,
    // as MakePart gives it, and the tween must belong to the part.
    scene.tweens
        .Create([renderer] { return renderer->color.a; },
                [renderer](float alpha) { renderer->color.a = alpha; }, 0.0f, kFadeSeconds, part)
        .SetEase(Ease::InQuad);
}

SceneObject& MakePart(Scene& scene, SceneObject& parent, const char* name,
                      const std::shared_ptr<Sprite>& sprite, float localX) {
    SceneObject& part = scene.CreateObject(name, &parent.transform);
    part.transform.SetLocalPosition({localX, 0.0f, 0.0f});
    auto& renderer = part.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.SetSortingLayer("Vfx");
    return part;
}

} // namespace

void BrokenHeartSpawner::Spawn() {
    Scene& scene = GetScene();
    const glm::vec3 origin = GetTransform().Position();
    SceneObject& heart = scene.CreateObject("Broken Heart");
    heart.transform.SetPosition(origin);
    heart.transform.SetLocalScale(glm::vec3(kStartScale));
    auto& renderer = heart.AddComponent<SpriteRenderer>();
    renderer.sprite = heartSprite;
    renderer.SetSortingLayer("Vfx");

    const glm::vec3 top = origin + glm::vec3(0.0f, kRise, 0.0f);
    // The emitters go to the breaking point now but burst only in SpawnParts, when the heart has
    // arrived there.
    MoveEmitter(blurEmitter, top);
    MoveEmitter(brokenHeartEmitter, top);

    ScaleTo(scene.tweens, heart.transform, glm::vec3(1.0f), kRiseSeconds, heart);
    // The spawner or the heart may be removed during the rise, so the callback holds Refs and goes
    // on only if both still exist.
    Ref<BrokenHeartSpawner> self = this;
    Ref<SceneObject> heartRef = &heart;
    MoveYTo(scene.tweens, heart.transform, top.y, kRiseSeconds, heart)
        .SetEase(Ease::OutQuad)
        .OnComplete([self, heartRef] {
            BrokenHeartSpawner* spawner = self.Get();
            SceneObject* risen = heartRef.Get();
            if (spawner != nullptr && risen != nullptr) {
                spawner->SpawnParts(*risen);
            }
        });
}

void BrokenHeartSpawner::SpawnParts(SceneObject& parent) {
    Scene& scene = GetScene();
    // Only the renderer is switched off: the object stays as the parent of the two halves, whose
    // positions are local to it.
    if (auto* renderer = parent.GetComponent<SpriteRenderer>()) {
        renderer->SetEnabled(false);
    }
    Burst(blurEmitter, kBlurBurst);
    Burst(brokenHeartEmitter, kHeartBurst);
    FlyApart(scene, MakePart(scene, parent, "Left Part", leftPartSprite, -0.25f), -1.0f);
    FlyApart(scene, MakePart(scene, parent, "Right Part", rightPartSprite, 0.24f), 1.0f);
    // The 0.6 second fade outlasts the 0.4 second flight; a shorter wait would remove the parent
    // before its halves have faded.
    scene.Destroy(parent, kFadeSeconds);
}

} // namespace rimshot
