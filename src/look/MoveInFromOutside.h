#pragma once

#include "look/AnimationBase.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>

namespace rimshot {

class RectTransform;

// Slides its element from where it was placed at creation (outside the screen) to its anchors, and back.
class MoveInFromOutside : public AnimationBase {
public:
    Ref<RectTransform> rectTransform;
    // The anchored position at creation: where AnimateBackwards leads.
    glm::vec2 cachedAnchorPosition{0.0f};

    void Animate() override;
    void AnimateBackwards() override;

protected:
    bool CacheStart() override;
};

} // namespace rimshot
