/*
 * Grows an element to scale 1 and takes it back to the local scale CacheStart read, each way on
 * its own curve.
 */
#include "look/SpawnAnimation.h"

#include "look/AnimationTweens.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace rimshot {

bool SpawnAnimation::CacheStart() {
    rectTransform = GetComponent<RectTransform>();
    cachedScale = GetTransform().LocalScale();
    // False when the object has no RectTransform; cachedScale is filled even then, since it comes
    // from the object's transform.
    return static_cast<bool>(rectTransform);
}

void SpawnAnimation::Animate() {
    EnsureCached();
    ScaleElementTo(rectTransform.Get(), glm::vec3(1.0f), duration, animationCurve);
}

void SpawnAnimation::AnimateBackwards() {
    EnsureCached();
    ScaleElementTo(rectTransform.Get(), cachedScale, duration, reverseAnimationCurve);
}

} // namespace rimshot
