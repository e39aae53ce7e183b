#pragma once

#include "look/AnimationEase.h"
#include "platform/tween/Tween.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace rimshot {

class RectTransform;
class UiGraphic;

// Tweens the animation components share, with the component's ease. Each does nothing (and hands back an
// empty handle) when the element's part is missing.

Tween FadeGraphicTo(UiGraphic* graphic, glm::vec4 color, float duration, const AnimationEase& ease);
Tween ScaleElementTo(RectTransform* rect, glm::vec3 scale, float duration, const AnimationEase& ease);

// The red, green and blue of `source` with the alpha of `color`: how SetColor recolors a fade's targets.
inline glm::vec4 WithColorOf(glm::vec4 color, glm::vec4 source) {
    return {source.r, source.g, source.b, color.a};
}

} // namespace rimshot
