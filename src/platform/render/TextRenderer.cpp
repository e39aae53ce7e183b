/*
 * Measures a block of text and submits it for drawing, using the renderer's own font or the
 * default one. LocalBounds works in em units and scales by the text size at the end, WorldBounds
 * carries that box through the transform, and Collect passes the same alignment and size to
 * AppendText. The measured width is cached across these calls, and changing the text or the font
 * renews it.
 */
#include "platform/render/TextRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace rimshot {

namespace {

int LineCount(const std::string& text) {
    // A trailing newline counts as a further, empty line: "a\n" gives 2.
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Where a span of the given length lies about the origin: starting there, centred on it, or ending there.
glm::vec2 AlignedSpan(float length, bool startsAtOrigin, bool endsAtOrigin) {
    if (startsAtOrigin) {
        return {0.0f, length};
    }
    if (endsAtOrigin) {
        return {-length, 0.0f};
    }
    // A length of 4 gives -2 to 2 here, 0 to 4 when starting at the origin and -4 to 0 when ending
    // there.
    return {-length * 0.5f, length * 0.5f};
}

} // namespace

TextRenderer::TextRenderer() {
    sharedMaterial = DefaultMaterial();
}

const std::shared_ptr<Material>& TextRenderer::DefaultMaterial() {
    // Created on the first call and shared from then on, so a change to it reaches each renderer
    // that still uses it.
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Text", "Default Text");
    return material;
}

const Font* TextRenderer::ActiveFont() const {
    return font ? font.get() : Font::Default().get();
}

// The same block AppendText fills: the widest line across, and from the first line's ascent to the last
// line's descent down.
Bounds TextRenderer::LocalBounds() const {
    const Font* drawn = ActiveFont();
    if (drawn == nullptr || text.empty()) {
        return {};
    }
    const float width = MeasuredWidth(*drawn);
    // Descent is subtracted, so a negative value adds height. With ascent 0.8, descent -0.2 and
    // line height 1.2, three lines take 1.0 + 2 * 1.2 = 3.4 em.
    const float height = drawn->Ascent() - drawn->Descent() + (LineCount(text) - 1) * drawn->LineHeight();
    const glm::vec2 across = AlignedSpan(width, align == TextAlign::Left, align == TextAlign::Right);
    // The y axis points up, so bottom-aligned text starts at the origin and rises from it, while
    // top-aligned text ends there.
    const glm::vec2 down = AlignedSpan(height, verticalAlign == TextVerticalAlign::Bottom,
                                       verticalAlign == TextVerticalAlign::Top);
    return {glm::vec2(across.x, down.x) * size, glm::vec2(across.y, down.y) * size};
}

float TextRenderer::MeasuredWidth(const Font& drawn) const {
    // The font is compared by address and the text by content. The size is no part of the check
    // because the cached width is unscaled; LocalBounds multiplies by it afterwards.
    if (measuredFont != &drawn || measuredText != text) {
        measuredWidth = drawn.MeasureWidth(text);
        measuredText = text;
        measuredFont = &drawn;
    }
    return measuredWidth;
}

Bounds TextRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    if (ActiveFont() == nullptr || text.empty()) {
        // With nothing to draw, the bounds still follow the object, as a box around its position.
        return Bounds::Around(glm::vec2(transform.Position()));
    }
    return TransformBounds(transform.LocalToWorld(), LocalBounds());
}

void TextRenderer::Collect(DrawList& list) const {
    const Font* drawn = ActiveFont();
    if (drawn == nullptr || text.empty()) {
        return;
    }
    DrawKey key = KeyFor(drawn->Atlas().get());
    // The constructor sets a material, but it can be replaced by null later; text then goes back
    // to the default text material instead of the sprite one.
    if (key.material == nullptr) {
        key.material = DefaultMaterial().get();
    }
    // The run must be opened before AppendText adds its geometry, so that the glyphs are drawn
    // with this key's atlas and material.
    list.Begin(key);
    TextPlacement placement;
    placement.transform = GetTransform().LocalToWorld();
    placement.size = size;
    placement.align = align;
    placement.verticalAlign = verticalAlign;
    placement.color = color;
    AppendText(*drawn, text, placement, list);
}

} // namespace rimshot
