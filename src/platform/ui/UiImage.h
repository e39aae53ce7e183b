#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/UiGraphic.h"

#include <memory>

namespace rimshot {

// An interface picture filling its element's rect: a sprite (or the plain color when it has none),
// drawn whole (Simple), 9-sliced from the sprite's border (Sliced), or cut from the left to a fraction
// of its width (Filled, for bars). Receives touches unless raycastTarget is off.
class UiImage : public UiGraphic {
public:
    enum class Type { Simple, Sliced, Filled };

    // Sprite pixels per reference pixel for slicing: a sprite of 100 pixels per unit keeps its border
    // pixels as reference pixels.
    static constexpr float kReferencePixelsPerUnit = 100.0f;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    float fillAmount = 1.0f; // Filled: 0..1 of the width, from the left
    // Simple and Filled: fit the sprite's shape inside the rect (placed by the pivot) instead of stretching.
    bool preserveAspect = false;

    void CollectInterface(DrawList& list, const DrawKey& key, float inheritedAlpha) const override;

private:
    void AppendQuad(DrawList& list, const Bounds& rect, const glm::vec4& uv,
                    const glm::vec4& drawColor) const;
    void AppendSliced(DrawList& list, const Bounds& rect, const glm::vec4& drawColor) const;
    Bounds FitToSprite(const Bounds& rect, glm::vec2 pivot) const;
};

} // namespace rimshot
