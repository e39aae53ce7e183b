#include "look/RingSpawner.h"

#include "look/MaterialManager.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"

namespace rimshot {

void RingSpawner::OnUpdate() {
    const float delta = GetScene().time.deltaTime;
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
    // Named, since a renderer's first layer is the back of the game's list rather than "Default".
    renderer.SetSortingLayer("Default");
    if (const MaterialManager* manager = materialManager.Get()) {
        renderer.SetSharedMaterial(manager->ringMat);
    }

    const Ref<SceneObject> ringRef(ring);
    const Ref<SpriteRenderer> rendererRef(renderer);
    ScaleTo(scene.tweens, ring.transform, scaleTo, kGrowSeconds, ringRef);
    scene.tweens
        .Create([rendererRef] { return rendererRef ? rendererRef->color : glm::vec4(0.0f); },
                [rendererRef](glm::vec4 color) {
                    if (rendererRef) {
                        rendererRef->color = color;
                    }
                },
                colorTo, kFadeSeconds, TweenTarget(ring))
        .OnComplete([ringRef] {
            if (SceneObject* faded = ringRef.Get()) {
                faded->GetScene().Destroy(*faded);
            }
        });
}

} // namespace rimshot
