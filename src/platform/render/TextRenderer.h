#pragma once

#include "platform/render/Font.h"
#include "platform/render/Renderer.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace rimshot {

// Text drawn in the world on its object (UTF-8, '\n' breaks lines), aligned about the object's origin and
// carried by its transform. It draws with a "Text" material: the shared default one unless another is set.
// Bounds are computed on each call from the transform as it is then.
class TextRenderer : public Renderer {
public:
    TextRenderer();

    std::string text;
    std::shared_ptr<Font> font; // null: Font::Default()
    float size = 1.0f;          // an em's height in the object's units
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;

    // The "Text" material every text renderer starts with; it lives as long as the program.
    static const std::shared_ptr<Material>& DefaultMaterial();

    // The font it draws with (null when neither its own nor the default font could be loaded); valid while
    // the font is held.
    const Font* ActiveFont() const;
    // The block the text fills in the object's units, about its origin (empty there without text or font).
    Bounds LocalBounds() const;
    Bounds WorldBounds() const override;
    void Collect(DrawList& list) const override;

private:
    float MeasuredWidth(const Font& drawn) const;

    // The last measure, kept because the visibility check asks for the bounds every frame.
    mutable std::string measuredText;
    mutable const Font* measuredFont = nullptr;
    mutable float measuredWidth = 0.0f;
};

} // namespace rimshot
