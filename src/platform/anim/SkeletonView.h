#pragma once

#include "platform/anim/SkeletonPlayback.h"
#include "platform/render/Renderer.h"

#include <glm/vec4.hpp>

#include <memory>

namespace rimshot {

// Shows a skeleton in the world (the character, grass tufts) and plays its animations in game time. The
// figure is about one unit tall at scale 1, standing on the transform's position.
class SkeletonView : public Renderer, public SkeletonPlayback {
public:
    explicit SkeletonView(std::shared_ptr<SkeletonData> data = nullptr);

    glm::vec4 color{1.0f}; // multiplies the look's colors

    void OnUpdate() override;
    // Holds the figure in every pose of its motions.
    Bounds WorldBounds() const override;
    // Draws with the renderer's material, else the data's; the white texture and vertex colors.
    void Collect(DrawList& list) const override;
};

} // namespace rimshot
