#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/RotationPath.h"
#include "platform/tween/Tweens.h"

#include <glm/vec3.hpp>

namespace rimshot {

// Tweens of a Transform's position, scale and rotation. Each belongs to `owner`, the transform's scene
// object: it is killed with it, so it never touches the Transform after the object is freed. The start
// is read when the tween starts, as for every tween.

Tween MoveTo(Tweens& tweens, Transform& transform, glm::vec3 position, float duration, Ref<Object> owner);
Tween MoveLocalTo(Tweens& tweens, Transform& transform, glm::vec3 position, float duration,
                  Ref<Object> owner);
// One coordinate of the world or local position; the others stay as they are at each step.
Tween MoveXTo(Tweens& tweens, Transform& transform, float x, float duration, Ref<Object> owner);
Tween MoveYTo(Tweens& tweens, Transform& transform, float y, float duration, Ref<Object> owner);
Tween MoveLocalXTo(Tweens& tweens, Transform& transform, float x, float duration, Ref<Object> owner);
Tween MoveLocalYTo(Tweens& tweens, Transform& transform, float y, float duration, Ref<Object> owner);

Tween ScaleTo(Tweens& tweens, Transform& transform, glm::vec3 scale, float duration, Ref<Object> owner);

// To Euler angles in degrees (world or local), the way the mode asks.
Tween RotateTo(Tweens& tweens, Transform& transform, glm::vec3 eulerDegrees, float duration,
               Ref<Object> owner, RotateMode mode = RotateMode::Shortest);
Tween RotateLocalTo(Tweens& tweens, Transform& transform, glm::vec3 eulerDegrees, float duration,
                    Ref<Object> owner, RotateMode mode = RotateMode::Shortest);

} // namespace rimshot
