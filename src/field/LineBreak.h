#pragma once

#include "platform/core/Component.h"

#include <memory>

namespace rimshot {

class Material;
struct Sprite;

// A short-lived object that throws the three fragments of a broken end line, then removes itself. For
// now it only logs and removes itself.
class LineBreak : public Component {
public:
    // The sprite of one fragment.
    std::shared_ptr<Sprite> linePartSprite;

    // Throws fragments 0, 1 and 2, then destroys this object.
    void SpawnParts(std::shared_ptr<Material> material);
    // One fragment: left (0), middle (1) or right (2).
    void SpawnPart(int index, std::shared_ptr<Material> material);
};

} // namespace rimshot
