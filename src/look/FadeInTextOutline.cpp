/*
 * Fades the outline color of a text, not its fill, to colorTo and back to the outline color
 * CacheStart read.
 */
#include "look/FadeInTextOutline.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/InterfaceTweens.h"
#include "platform/ui/UiText.h"

namespace rimshot {

bool FadeInTextOutline::CacheStart() {
    text = GetComponent<UiText>();
    const UiText* outlined = text.Get();
    if (outlined != nullptr) {
        cachedColor = outlined->OutlineColor();
    }
    return outlined != nullptr;
}

void FadeInTextOutline::Animate() {
    EnsureCached();
    // The text may never have been found or may be gone by now; then no tween is made.
    if (UiText* outlined = text.Get()) {
        animationCurve.ApplyTo(OutlineColorTo(*outlined, colorTo, duration));
    }
}

void FadeInTextOutline::AnimateBackwards() {
    EnsureCached();
    if (UiText* outlined = text.Get()) {
        animationCurve.ApplyTo(OutlineColorTo(*outlined, cachedColor, duration));
    }
}

} // namespace rimshot
