/*
 * Scales an element to full size and back to the local scale that CacheStart read, with a separate
 * curve for each direction.
 */
#include "look/ExpandHeightAnimation.h"

#include "look/AnimationTweens.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace rimshot {

bool ExpandHeightAnimation::CacheStart() {
    rectTransform = GetComponent<RectTransform>();
    // Must be read before a tween changes the scale, or the way back would end at a half-grown
    // size.
    cachedScale = GetTransform().LocalScale();
    return static_cast<bool>(rectTransform);
}

void ExpandHeightAnimation::Animate() {
    EnsureCached();
    ScaleElementTo(rectTransform.Get(), glm::vec3(1.0f), duration, animationCurve);
}

void ExpandHeightAnimation::AnimateBackwards() {
    EnsureCached();
    ScaleElementTo(rectTransform.Get(), cachedScale, duration, reverseAnimationCurve);
}

} // namespace rimshot
