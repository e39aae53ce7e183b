#pragma once

#include "platform/core/Component.h"

#include <memory>

namespace rimshot {

class Material;
struct Sprite;

// A short-lived object that throws the three fragments of a broken end line from where it stands, then
// removes itself. The fragments fly up, spin, shrink to nothing in kShrinkSeconds and are removed.
class LineBreak : public Component {
public:
    static constexpr int kPartCount = 3;
    static constexpr float kShrinkSeconds = 2.0f;
    // The middle fragment is this much narrower than the outer two.
    static constexpr float kMiddleWidthScale = 0.5f;

    // The sprite of one fragment.
    std::shared_ptr<Sprite> linePartSprite;

    // Throws fragments 0, 1 and 2, then destroys this object.
    void SpawnParts(std::shared_ptr<Material> material);
    // One fragment: left (0), middle (1) or right (2).
    void SpawnPart(int index, std::shared_ptr<Material> material);
};

} // namespace rimshot
