#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace rimshot {

// Simple draws the sprite at its own size; Sliced stretches it to `size`, keeping its border unstretched.
enum class SpriteDrawMode { Simple, Sliced };

// Draws one sprite on its object: tinted by `color`, mirrored about the pivot by the flips, simple or
// 9-sliced. Without a sprite it draws nothing. Bounds are computed on each call from the transform as it
// is then, so a move, turn or scale shows at once.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    glm::vec4 color{1.0f}; // multiplies the sprite's pixels (and the material's "_Color")
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    glm::vec2 size{1.0f}; // the sliced size in world units (unscaled); Simple ignores it

    // The drawn box in the object's own units, about the pivot (empty at the origin without a sprite).
    Bounds LocalBounds() const;
    Bounds WorldBounds() const override;
    void Collect(DrawList& list) const override;
};

// The axis-aligned box around a local box carried through a matrix (all four corners).
Bounds TransformBounds(const glm::mat4& localToWorld, const Bounds& local);

// Appends the sprite's quad at its own size, about its pivot, carried through the matrix, to the draw
// list's current run.
void AppendSpriteQuad(DrawList& list, const Sprite& sprite, const glm::mat4& localToWorld, glm::vec4 color);

} // namespace rimshot
