#pragma once

#include "platform/anim/SkeletonPlayback.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/ui/InterfaceDrawable.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace rimshot {

// Shows a skeleton as part of an interface canvas (skin pictures, the title, score badges) and plays its
// animations in game time. The figure at rest fits inside size pixels, centred on the transform.
class SkeletonGraphic : public Component, public InterfaceDrawable, public SkeletonPlayback {
public:
    explicit SkeletonGraphic(std::shared_ptr<SkeletonData> data = nullptr);

    std::shared_ptr<Material> material; // null: the data's material, else the canvas's
    glm::vec2 size{100.0f, 100.0f};     // pixels
    glm::vec4 color{1.0f};              // multiplies the look's colors
    // Whether touches stop on its element (a skin picture that carries a button turns it on).
    bool raycastTarget = false;

    bool IsRaycastTarget() const override { return raycastTarget && IsActiveAndEnabled(); }

    void OnUpdate() override;
    // Draws in the key's pass and place, with the white texture, its alpha times the inherited alpha.
    void CollectInterface(DrawList& list, const DrawKey& key, float inheritedAlpha) const override;
};

} // namespace rimshot
