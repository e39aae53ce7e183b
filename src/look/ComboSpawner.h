#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/KeyCurve.h"

#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace rimshot {

class MaterialManager;
struct Sprite;

// Makes the combo ring on a reached platform: its picture and size show the combo multiplier.
class ComboSpawner : public Component {
public:
    Ref<MaterialManager> materialManager;
    // One picture per multiplier: entry k for multiplier k + 2.
    std::vector<std::shared_ptr<Sprite>> ringSprites;
    glm::vec4 colorTo{1.0f, 1.0f, 1.0f, 0.0f};
    // Eases the ring's growth.
    KeyCurve curve;

    // One ring at this object's position, sized by the current multiplier; it removes itself.
    void SpawnRing();

private:
    // The picture for a multiplier (null, after a message, when there are none).
    std::shared_ptr<Sprite> SpriteFor(int multiplier) const;
};

} // namespace rimshot
