/*
 * Slides an element to anchored position (0, 0) and back to the one CacheStart read, on the same
 * curve both ways.
 */
#include "look/MoveInFromOutside.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/InterfaceTweens.h"
#include "platform/ui/RectTransform.h"

namespace rimshot {

bool MoveInFromOutside::CacheStart() {
    rectTransform = GetComponent<RectTransform>();
    const RectTransform* rect = rectTransform.Get();
    if (rect != nullptr) {
        cachedAnchorPosition = rect->AnchoredPosition();
    }
    return rect != nullptr;
}

void MoveInFromOutside::Animate() {
    EnsureCached();
    if (RectTransform* rect = rectTransform.Get()) {
        // Zero is no offset from the anchors, so they decide where the element rests: one cached
        // at (-800, 0) slides to (0, 0).
        animationCurve.ApplyTo(AnchoredPositionTo(*rect, glm::vec2(0.0f), duration));
    }
}

void MoveInFromOutside::AnimateBackwards() {
    EnsureCached();
    if (RectTransform* rect = rectTransform.Get()) {
        animationCurve.ApplyTo(AnchoredPositionTo(*rect, cachedAnchorPosition, duration));
    }
}

} // namespace rimshot
