#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

namespace rimshot {

class ParticleSystem;
class SceneObject;
struct Sprite;

// Shows a failed wire: a heart pops up over the target and breaks in two halves that fly apart.
class BrokenHeartSpawner : public Component {
public:
    std::shared_ptr<Sprite> leftPartSprite;
    std::shared_ptr<Sprite> rightPartSprite;
    std::shared_ptr<Sprite> heartSprite;
    Ref<ParticleSystem> blurEmitter;
    Ref<ParticleSystem> brokenHeartEmitter;

    // The heart rises from this object's position and breaks at the top of its rise.
    void Spawn();
    // Breaks the heart: hides it, bursts the emitters and sends its two halves apart.
    void SpawnParts(SceneObject& parent);
};

} // namespace rimshot
