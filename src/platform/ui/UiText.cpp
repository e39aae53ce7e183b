/*
 * Draws a string inside its element's rect by choosing a font and a material, opening a batch on
 * the font's atlas, and handing the placement to AppendText. A material set on the component wins
 * over both the outline material and the shared plain one, so SetOutline has no effect on how such
 * a text is drawn.
 */
#include "platform/ui/UiText.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace rimshot {

namespace {

const std::shared_ptr<Material>& PlainTextMaterial() {
    // Made on first use and then shared by the plain texts, so a change to it would show in all of
    // them.
    static const std::shared_ptr<Material> plain = [] {
        auto made = std::make_shared<Material>("Text", "InterfaceText");
        made->SetFloat("_OutlineWidth", 0.0f);
        return made;
    }();
    return plain;
}

} // namespace

void UiText::SetOutline(glm::vec4 color, float width) {
    outlineColor = color;
    outlineWidth = width;
    // The outline material is kept for later use; TextMaterial passes it over while the width is
    // not positive.
    if (width <= 0.0f) {
        return;
    }
    if (!outlineMaterial) {
        outlineMaterial = std::make_shared<Material>("Text", "InterfaceTextOutline");
    }
    outlineMaterial->SetColor("_OutlineColor", color);
    outlineMaterial->SetFloat("_OutlineWidth", width);
}

const Font* UiText::ActiveFont() const {
    return font ? font.get() : Font::Default().get();
}

const Material* UiText::TextMaterial() const {
    if (material) {
        return material.get();
    }
    return outlineWidth > 0.0f && outlineMaterial ? outlineMaterial.get() : PlainTextMaterial().get();
}

void UiText::CollectInterface(DrawList& list, const DrawKey& key, float inheritedAlpha) const {
    const RectTransform* rect = ElementRect();
    const Font* drawn = ActiveFont();
    const glm::vec4 drawColor = DrawColor(inheritedAlpha);
    if (rect == nullptr || drawn == nullptr || text.empty() || drawColor.a <= 0.0f) {
        return;
    }
    DrawKey textKey = key;
    textKey.material = TextMaterial();
    textKey.texture = drawn->Atlas().get();
    list.Begin(textKey);

    const Bounds area = rect->Rect();
    TextPlacement placement;
    // The box is placed by its centre, while the transform stands at the pivot. A 200 × 100 rect
    // with its pivot at (0, 0) is therefore shifted by (100, 50).
    placement.transform = glm::translate(GetTransform().LocalToWorld(), glm::vec3(area.Center(), 0.0f));
    placement.size = fontSize;
    placement.align = align;
    placement.verticalAlign = verticalAlign;
    placement.boxSize = area.Size();
    placement.color = drawColor;
    AppendText(*drawn, text, placement, list);
}

} // namespace rimshot
