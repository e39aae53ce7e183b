#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/vec4.hpp>

#include <memory>

namespace rimshot {

class SpriteRenderer;
struct Sprite;

// One of the two halves a broken end line leaves behind: a 9-sliced bar on the "Horizontal Line" sorting
// layer that keeps the width it is given until it leaves the camera's view, then removes its object.
class ShrinkingLine : public Component {
public:
    Ref<SpriteRenderer> spriteRenderer;

    // Adds the bar's renderer.
    void OnCreate() override;
    // Dresses the half: sprite, color and width (the height stays the renderer's). A width of 0 or less,
    // from a break right at the border, leaves nothing to draw.
    void SetupLine(glm::vec4 col, float width, std::shared_ptr<Sprite> sprite);
    // The half was in view and is no longer: it is gone for good.
    void OnBecameInvisible() override;
};

} // namespace rimshot
