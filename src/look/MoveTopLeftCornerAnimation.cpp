/*
 * Shrinks an element while moving its anchors, then brings all three values back to what
 * CacheStart read. Size and anchors are separate tweens, started together with one duration.
 */
#include "look/MoveTopLeftCornerAnimation.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/InterfaceTweens.h"
#include "platform/ui/RectTransform.h"

namespace rimshot {

bool MoveTopLeftCornerAnimation::CacheStart() {
    rectTransform = GetComponent<RectTransform>();
    const RectTransform* rect = rectTransform.Get();
    if (rect != nullptr) {
        cachedSizeDelta = rect->SizeDelta();
        cachedAnchorMin = rect->AnchorMin();
        cachedAnchorMax = rect->AnchorMax();
    }
    return rect != nullptr;
}

// The three tweens keep the tween layer's default ease.
void MoveTopLeftCornerAnimation::Animate() {
    EnsureCached();
    if (RectTransform* rect = rectTransform.Get()) {
        // Scales the size at the time of the call, not the cached one, so a second Animate after a
        // finished first shrinks further: 100 becomes 60.4, then about 36.5.
        SizeDeltaTo(*rect, rect->SizeDelta() * scale, duration);
        AnchorMinTo(*rect, anchorMin, duration);
        AnchorMaxTo(*rect, anchorMax, duration);
    }
}

void MoveTopLeftCornerAnimation::AnimateBackwards() {
    EnsureCached();
    if (RectTransform* rect = rectTransform.Get()) {
        // The stored size is the target, so the return is exact however many times Animate ran
        // before.
        SizeDeltaTo(*rect, cachedSizeDelta, duration);
        AnchorMinTo(*rect, cachedAnchorMin, duration);
        AnchorMaxTo(*rect, cachedAnchorMax, duration);
    }
}

} // namespace rimshot
