/*
 * Counts game time down and, each time it runs out, builds a new ring object and hands its growth
 * and fade to tweens, so the spawner keeps no reference to the rings it made.
 */
#include "look/RingSpawner.h"

#include "look/FadeThenRemove.h"
#include "look/MaterialManager.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"

namespace rimshot {

void RingSpawner::OnUpdate() {
    const float delta = GetScene().time.deltaTime;
    // Strictly less, so a frame with zero delta spawns nothing even when the countdown starts at
    // 0.
    if (timeTillSpawn < delta) {
        timeTillSpawn = spawnDeltaTime;
        SpawnRing();
    } else {
        timeTillSpawn -= delta;
    }
}

void RingSpawner::SpawnRing() {
    Scene& scene = GetScene();
    SceneObject& ring = scene.CreateObject("Ring");
    ring.transform.SetPosition(GetTransform().Position());
    ring.transform.SetLocalScale(glm::vec3(0.0f));
    auto& renderer = ring.AddComponent<SpriteRenderer>();
    renderer.sprite = ringSprite;
    if (const MaterialManager* manager = materialManager.Get()) {
        renderer.SetSharedMaterial(manager->ringMat);
    }

    ScaleTo(scene.tweens, ring.transform, scaleTo, kGrowSeconds, Ref<SceneObject>(ring));
    // With a 1 second fade and 4 seconds of growth, the ring goes before it reaches scaleTo.
    FadeThenRemove(Ref<SpriteRenderer>(renderer), ring, colorTo, kFadeSeconds);
}

} // namespace rimshot
