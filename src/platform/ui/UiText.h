#pragma once

#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/ui/UiGraphic.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace rimshot {

// Interface text laid out in its element's rect: a font (the default font when none is set), a size in
// reference pixels, alignment within the rect, and an optional outline drawn by the "Text" material's
// "_OutlineColor" and "_OutlineWidth". Lets touches through unless raycastTarget is turned on.
class UiText : public UiGraphic {
public:
    UiText() { raycastTarget = false; }

    std::string text;
    std::shared_ptr<Font> font; // null: Font::Default()
    float fontSize = 48.0f;     // reference pixels per em
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;

    glm::vec4 OutlineColor() const { return outlineColor; }
    float OutlineWidth() const { return outlineWidth; }
    // An outline of a width (em) and color; width 0 draws none. Texts with an outline draw with a
    // material of their own; the others share one.
    void SetOutline(glm::vec4 color, float width);

    // The font it draws with, or null when there is none at all (then it draws nothing).
    const Font* ActiveFont() const;

    void CollectInterface(DrawList& list, const DrawKey& key, float inheritedAlpha) const override;

private:
    const Material* TextMaterial() const;

    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;
    std::shared_ptr<Material> outlineMaterial;
};

} // namespace rimshot
