#pragma once

#include "platform/render/Bounds.h"
#include "platform/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace rimshot {

// A rectangle of a texture with a pivot, a size in world units (pixels ÷ pixelsPerUnit) and an optional
// border for 9-slicing. Shared, immutable once made.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    glm::vec4 rect{0.0f};  // x, y, width, height in texture pixels
    glm::vec2 pivot{0.5f}; // 0..1 within the rect; (0.5, 0) stands the sprite on its pivot
    float pixelsPerUnit = 100.0f;
    glm::vec4 border{0.0f}; // left, bottom, right, top in pixels: the parts a 9-sliced draw keeps unstretched

    // Covers the whole texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                               glm::vec2 pivot = glm::vec2(0.5f), glm::vec4 border = {});

    glm::vec2 SizeInUnits() const { return glm::vec2(rect.z, rect.w) / pixelsPerUnit; }
    // The sprite's own box in its units, relative to the pivot.
    Bounds LocalBounds() const;
    // The rect in texture coordinates: u0, v0, u1, v1.
    glm::vec4 UvRect() const;
};

} // namespace rimshot
