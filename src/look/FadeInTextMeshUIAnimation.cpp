/*
 * Fades a text to colorTo and back to the color CacheStart read, on the same curve both ways.
 */
#include "look/FadeInTextMeshUIAnimation.h"

#include "look/AnimationTweens.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiText.h"

namespace rimshot {

bool FadeInTextMeshUIAnimation::CacheStart() {
    textMesh = GetComponent<UiText>();
    const UiText* graphic = textMesh.Get();
    // Without a text there is no color to read: cachedColor keeps its default and the result is
    // false.
    if (graphic != nullptr) {
        cachedColor = graphic->color;
    }
    return graphic != nullptr;
}

void FadeInTextMeshUIAnimation::Animate() {
    EnsureCached();
    FadeGraphicTo(textMesh.Get(), colorTo, duration, animationCurve);
}

void FadeInTextMeshUIAnimation::AnimateBackwards() {
    EnsureCached();
    FadeGraphicTo(textMesh.Get(), cachedColor, duration, animationCurve);
}

} // namespace rimshot
