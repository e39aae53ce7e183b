#pragma once

#include "look/AnimationBase.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>

namespace rimshot {

class RectTransform;

// Shrinks its element into a corner: its size to a fixed fraction and its anchors to the authored ones;
// backwards, size and anchors return to those of creation.
class MoveTopLeftCornerAnimation : public AnimationBase {
public:
    // The fraction of the size at each Animate.
    static constexpr float scale = 0.604f;

    glm::vec2 anchorMin{0.0f, 1.0f};
    glm::vec2 anchorMax{0.0f, 1.0f};
    Ref<RectTransform> rectTransform;
    // Size and anchors at creation: where AnimateBackwards leads.
    glm::vec2 cachedSizeDelta{0.0f};
    glm::vec2 cachedAnchorMin{0.5f};
    glm::vec2 cachedAnchorMax{0.5f};

    void Animate() override;
    void AnimateBackwards() override;

protected:
    bool CacheStart() override;
};

} // namespace rimshot
