#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <memory>

namespace rimshot {

// Writes a sprite's shape into the mask instead of drawing it; renderers with maskInteraction InsideMask
// then show only where a mask was written. The rule: the mask is cleared at the start of each pass, and a
// mask affects every InsideMask draw that comes after it in the draw order of its pass (a later sorting
// layer, a higher order in its layer, or the same order submitted later). Put a mask at an order below
// the sprites it limits. Bounds follow the transform at once.
class SpriteMask : public Renderer {
public:
    SpriteMask();

    std::shared_ptr<Sprite> sprite; // its pixels' alpha is the shape; none writes nothing

    Bounds WorldBounds() const override;
    void Collect(DrawList& list) const override;
};

} // namespace rimshot
