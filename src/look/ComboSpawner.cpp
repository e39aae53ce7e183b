/*
 * Creates a ring sprite and leaves the rest of its life to two tweens. SpawnRing reads the combo
 * multiplier once, uses it for both the picture and the final size, then starts growth and fade
 * side by side. The spawner keeps no reference to the ring.
 */
#include "look/ComboSpawner.h"

#include "look/FadeThenRemove.h"
#include "look/MaterialManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "progress/ComboManager.h"

#include <algorithm>

namespace rimshot {

namespace {

constexpr float kGrowSeconds = 0.5f;
constexpr float kFadeSeconds = 1.0f;
constexpr int kSmallestMultiplier = 2;
constexpr float kFullSizeMultiplier = 5.0f;

int CurrentMultiplier() {
    const ComboManager* combo = ComboManager::instance.Get();
    return combo == nullptr ? 1 : combo->ComboMultiplier();
}

} // namespace

std::shared_ptr<Sprite> ComboSpawner::SpriteFor(int multiplier) const {
    if (ringSprites.empty()) {
        Log::Error("ComboSpawner on \"" + Owner().name +
                   "\": no ring pictures; the combo ring shows nothing");
        return nullptr;
    }
    // The pictures start at the smallest multiplier that shows a ring; a list shorter than the
    // multiplier range shows its last picture for the rest.
    const int last = static_cast<int>(ringSprites.size()) - 1;
    // With four pictures, multiplier 3 picks entry 1, multiplier 1 gives −1 and is raised to 0,
    // and 9 gives 7 and is lowered to 3.
    return ringSprites[static_cast<size_t>(std::clamp(multiplier - kSmallestMultiplier, 0, last))];
}

void ComboSpawner::SpawnRing() {
    const int multiplier = CurrentMultiplier();
    Scene& scene = GetScene();
    SceneObject& ring = scene.CreateObject("Ring");
    ring.transform.SetPosition(GetTransform().Position());
    ring.transform.SetLocalScale(glm::vec3(0.0f));
    auto& renderer = ring.AddComponent<SpriteRenderer>();
    renderer.sprite = SpriteFor(multiplier);
    if (MaterialManager* materials = materialManager.Get()) {
        renderer.SetSharedMaterial(materials->comboEmitterMat);
    }
    renderer.SetSortingLayer("Splatter");

    // Multiplier 2 gives a scale of 0.4 and 5 gives 1; larger ones go beyond 1.
    const float size = static_cast<float>(multiplier) / kFullSizeMultiplier;
    Tween grow = ScaleTo(scene.tweens, ring.transform, glm::vec3(size), kGrowSeconds, Ref<SceneObject>(ring));
    if (!curve.IsEmpty()) {
        grow.SetEase(curve);
    }
    // The end of the fade removes the ring, so a fade shorter than kGrowSeconds would cut the
    // growth off.
    FadeThenRemove(Ref<SpriteRenderer>(renderer), ring, colorTo, kFadeSeconds);
}

} // namespace rimshot
