/*
 * Builds sprites that cover a whole texture and converts a sprite's pixel rectangle into the two
 * forms drawing needs: a box in units about the pivot, and texture coordinates.
 */
#include "platform/render/Sprite.h"

namespace rimshot {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                            glm::vec2 pivot, glm::vec4 border) {
    auto sprite = std::make_shared<Sprite>();
    // The size is read before the pointer is moved away below; the texture must not be null.
    sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->texture = std::move(texture);
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pivot = pivot;
    sprite->border = border;
    return sprite;
}

Bounds Sprite::LocalBounds() const {
    const glm::vec2 size = SizeInUnits();
    // The pivot lands on the origin: 200 x 100 pixels at 100 per unit with pivot (0.5, 0) span
    // (-1, 0) to (1, 1).
    const glm::vec2 min = -pivot * size;
    return {min, min + size};
}

glm::vec4 Sprite::UvRect() const {
    // Avoids dividing by zero.
    if (!texture || texture->Width() == 0 || texture->Height() == 0) {
        return {0, 0, 1, 1};
    }
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
}

} // namespace rimshot
