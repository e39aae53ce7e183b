#pragma once

#include "platform/tween/RotationPath.h"
#include "platform/tween/Tweens.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace rimshot {

class CanvasGroup;
class Component;
class RectTransform;
class UiGraphic;
class UiText;

// Tweens of interface properties on the element's scene's tweens. Each belongs to the element's scene
// object (killed with it, never touching it afterwards); a tween whose component alone was destroyed
// runs on without effect. The start value is read when the tween starts, as for every tween.

Tween AnchoredPositionTo(RectTransform& rect, glm::vec2 position, float duration);
Tween SizeDeltaTo(RectTransform& rect, glm::vec2 sizeDelta, float duration);
Tween AnchorMinTo(RectTransform& rect, glm::vec2 anchor, float duration);
Tween AnchorMaxTo(RectTransform& rect, glm::vec2 anchor, float duration);
// The element's world position (screen pixels), held through the layout by its anchored position.
Tween PositionTo(RectTransform& rect, glm::vec3 position, float duration);

// An image's or a text's color, or its alpha alone.
Tween ColorTo(UiGraphic& graphic, glm::vec4 color, float duration);
Tween FadeTo(UiGraphic& graphic, float alpha, float duration);
Tween FadeTo(CanvasGroup& group, float alpha, float duration);
// A text's outline color; its width stays.
Tween OutlineColorTo(UiText& text, glm::vec4 color, float duration);

// The element's local scale, and its local rotation about z (degrees) the way the mode asks: the short
// way round, or the full angle from where it stands (0 to 360 is a whole roll).
Tween LocalScaleTo(Component& element, glm::vec3 scale, float duration);
Tween RotateZTo(Component& element, float degrees, float duration, RotateMode mode = RotateMode::Shortest);

} // namespace rimshot
