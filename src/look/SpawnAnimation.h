#pragma once

#include "look/AnimationBase.h"
#include "look/AnimationEase.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

namespace rimshot {

class RectTransform;

// Pops its element in by scaling it to full size and back to the scale it had at creation (for example
// zero), each way with its own ease.
class SpawnAnimation : public AnimationBase {
public:
    // The ease of the way back.
    AnimationEase reverseAnimationCurve;
    Ref<RectTransform> rectTransform;
    // The local scale at creation: where AnimateBackwards leads.
    glm::vec3 cachedScale{1.0f};

    void Animate() override;
    void AnimateBackwards() override;

protected:
    bool CacheStart() override;
};

} // namespace rimshot
