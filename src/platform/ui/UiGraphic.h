#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/ui/InterfaceDrawable.h"

#include <glm/vec4.hpp>

#include <memory>

namespace rimshot {

class RectTransform;

// Base of the interface components that draw a colored shape in their element's rect (images, texts):
// color, a tint a selectable drives, and whether touches stop on it.
class UiGraphic : public Component, public InterfaceDrawable {
public:
    glm::vec4 color{1.0f};
    // Multiplied into the color; a button sets it for its pressed and disabled looks.
    glm::vec4 tint{1.0f};
    bool raycastTarget = true;
    std::shared_ptr<Material> material; // null: the kind's default material

    bool IsRaycastTarget() const override { return raycastTarget && IsActiveAndEnabled(); }

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    // The color it draws with: color × tint, its alpha times the alpha inherited from canvas groups.
    glm::vec4 DrawColor(float inheritedAlpha) const;

protected:
    // The element's rect transform, or null on an object without one (then nothing is drawn).
    const RectTransform* ElementRect() const;
};

} // namespace rimshot
