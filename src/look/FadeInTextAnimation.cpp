/*
 * Fades a text to colorTo and back to the color CacheStart read; SetColor retints both ends for
 * the fades that follow.
 */
#include "look/FadeInTextAnimation.h"

#include "look/AnimationTweens.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiText.h"

namespace rimshot {

bool FadeInTextAnimation::CacheStart() {
    text = GetComponent<UiText>();
    const UiText* graphic = text.Get();
    if (graphic != nullptr) {
        cachedColor = graphic->color;
    }
    return graphic != nullptr;
}

void FadeInTextAnimation::Animate() {
    EnsureCached();
    FadeGraphicTo(text.Get(), colorTo, duration, animationCurve);
}

void FadeInTextAnimation::AnimateBackwards() {
    EnsureCached();
    FadeGraphicTo(text.Get(), cachedColor, duration, animationCurve);
}

void FadeInTextAnimation::SetColor(glm::vec4 newColor) {
    EnsureCached(); // a later first caching would undo the new color
    // Only the alpha of newColor is ignored: a colorTo of (1, 1, 1, 1) given (1, 0, 0, 0.5)
    // becomes (1, 0, 0, 1).
    colorTo = WithColorOf(colorTo, newColor);
    cachedColor = WithColorOf(cachedColor, newColor);
}

} // namespace rimshot
