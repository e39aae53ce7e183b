#pragma once

#include "look/AnimationBase.h"
#include "platform/core/Ref.h"

namespace rimshot {

class RectTransform;

// Rolls its element out to the left: one screen's width of pixels to the left with a whole turn. It keeps
// no tweens, so playing it backwards does nothing.
class RollLeftAnimation : public AnimationBase {
public:
    // Looked up again at each Animate.
    Ref<RectTransform> rectTransform;

    void Animate() override;
};

} // namespace rimshot
