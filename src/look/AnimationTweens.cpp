/*
 * Starts color and scale tweens on interface elements and passes each through the given ease.
 */
#include "look/AnimationTweens.h"

#include "platform/ui/InterfaceTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGraphic.h"

namespace rimshot {

Tween FadeGraphicTo(UiGraphic* graphic, glm::vec4 color, float duration, const AnimationEase& ease) {
    // This test has to come first, since the tween call below dereferences the pointer.
    if (graphic == nullptr) {
        return {};
    }
    return ease.ApplyTo(ColorTo(*graphic, color, duration));
}

Tween ScaleElementTo(RectTransform* rect, glm::vec3 scale, float duration, const AnimationEase& ease) {
    if (rect == nullptr) {
        return {};
    }
    return ease.ApplyTo(LocalScaleTo(*rect, scale, duration));
}

} // namespace rimshot
