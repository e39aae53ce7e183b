#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TuningRange.h"
#include "platform/tween/KeyCurve.h"

#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace rimshot {

class MaterialManager;
struct Sprite;

// The authored tuning of the combo spawner, with its defaults.
struct ComboSpawnerSettings {
    glm::vec4 colorTo{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr TuningRange<float> colorToRange{0.0f, 1.0f}; // each component

    friend bool operator==(const ComboSpawnerSettings&, const ComboSpawnerSettings&) = default;
};

// Makes the combo ring on a reached platform: its picture and size show the combo multiplier.
class ComboSpawner : public Component, public ComboSpawnerSettings {
public:
    Ref<MaterialManager> materialManager;
    // One picture per multiplier: entry k for multiplier k + 2.
    std::vector<std::shared_ptr<Sprite>> ringSprites;
    // Eases the ring's growth.
    KeyCurve curve;

    // The authored tuning as a whole, as the scene builder hands it over.
    ComboSpawnerSettings& Settings() { return *this; }

    // One ring at this object's position, sized by the current multiplier; it removes itself.
    void SpawnRing();

private:
    // The picture for a multiplier (null, after a message, when there are none).
    std::shared_ptr<Sprite> SpriteFor(int multiplier) const;
};

} // namespace rimshot
