/*
 * Fades an image to colorTo and back to the color CacheStart read, with one curve and duration for
 * both directions.
 */
#include "look/FadeInImageAnimation.h"

#include "look/AnimationTweens.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"

namespace rimshot {

bool FadeInImageAnimation::CacheStart() {
    image = GetComponent<UiImage>();
    const UiImage* graphic = image.Get();
    if (graphic != nullptr) {
        cachedColor = graphic->color;
    }
    return graphic != nullptr;
}

void FadeInImageAnimation::Animate() {
    EnsureCached();
    FadeGraphicTo(image.Get(), colorTo, duration, animationCurve);
}

void FadeInImageAnimation::AnimateBackwards() {
    EnsureCached();
    FadeGraphicTo(image.Get(), cachedColor, duration, animationCurve);
}

void FadeInImageAnimation::SetColor(glm::vec4 newColor) {
    EnsureCached(); // a later first caching would undo the new color
    colorTo = WithColorOf(colorTo, newColor);
    // Both ends take the same red, green and blue, so once the image has them too, a fade in
    // either direction changes only its alpha.
    cachedColor = WithColorOf(cachedColor, newColor);
}

} // namespace rimshot
