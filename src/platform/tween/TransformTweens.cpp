/*
 * Builds tweens on a Transform by handing Tweens::Create a getter for the start, a setter for each
 * new value, the end, the duration and the owner. The start comes from a function rather than a
 * value, so it can be read when the tween begins, which matters for tweens placed later in a
 * sequence. The lambdas hold the transform by reference, so it must outlive their use.
 */
#include "platform/tween/TransformTweens.h"

namespace rimshot {

Tween MoveTo(Tweens& tweens, Transform& transform, glm::vec3 position, float duration, Ref<Object> owner) {
    return tweens.Create([&transform] { return transform.Position(); },
                         [&transform](glm::vec3 value) { transform.SetPosition(value); }, position, duration,
                         owner);
}

// Works on the local position, so the end is given relative to the parent, unlike in MoveTo.
Tween MoveLocalTo(Tweens& tweens, Transform& transform, glm::vec3 position, float duration,
                  Ref<Object> owner) {
    return tweens.Create([&transform] { return transform.LocalPosition(); },
                         [&transform](glm::vec3 value) { transform.SetLocalPosition(value); }, position,
                         duration, owner);
}

// Tweens a single float. The setter reads the whole position afresh and replaces x alone, so y and
// z keep what others wrote meanwhile, and a MoveYTo can run at the same time: with y at 2, a value
// of 5 writes x = 5 and leaves 2.
Tween MoveXTo(Tweens& tweens, Transform& transform, float x, float duration, Ref<Object> owner) {
    return tweens.Create([&transform] { return transform.Position().x; },
                         [&transform](float value) {
                             glm::vec3 position = transform.Position();
                             position.x = value;
                             transform.SetPosition(position);
                         },
                         x, duration, owner);
}

// The counterpart of MoveXTo for y; both work in world space.
Tween MoveYTo(Tweens& tweens, Transform& transform, float y, float duration, Ref<Object> owner) {
    return tweens.Create([&transform] { return transform.Position().y; },
                         [&transform](float value) {
                             glm::vec3 position = transform.Position();
                             position.y = value;
                             transform.SetPosition(position);
                         },
                         y, duration, owner);
}

// Reads and writes the local position throughout; mixing it with the world position would make x
// jump under a moved parent.
Tween MoveLocalXTo(Tweens& tweens, Transform& transform, float x, float duration, Ref<Object> owner) {
    return tweens.Create([&transform] { return transform.LocalPosition().x; },
                         [&transform](float value) {
                             glm::vec3 position = transform.LocalPosition();
                             position.x = value;
                             transform.SetLocalPosition(position);
                         },
                         x, duration, owner);
}

// Can run beside MoveLocalXTo, since each setter keeps the other's axis.
Tween MoveLocalYTo(Tweens& tweens, Transform& transform, float y, float duration, Ref<Object> owner) {
    return tweens.Create([&transform] { return transform.LocalPosition().y; },
                         [&transform](float value) {
                             glm::vec3 position = transform.LocalPosition();
                             position.y = value;
                             transform.SetLocalPosition(position);
                         },
                         y, duration, owner);
}

// The end is a local scale, so a parent's scale still applies on top of it.
Tween ScaleTo(Tweens& tweens, Transform& transform, glm::vec3 scale, float duration, Ref<Object> owner) {
    return tweens.Create([&transform] { return transform.LocalScale(); },
                         [&transform](glm::vec3 value) { transform.SetLocalScale(value); }, scale, duration,
                         owner);
}

// The end angles and the mode are captured by value because the getter can run after this call has
// returned. The end itself is passed on unshifted, so the tween finishes on the angles given; on
// the way the setter may get angles outside 0 to 360, such as -10 when turning from 350 to 10.
Tween RotateTo(Tweens& tweens, Transform& transform, glm::vec3 eulerDegrees, float duration,
               Ref<Object> owner, RotateMode mode) {
    // The start is shifted by whole turns so that the straight run to the end turns the way asked.
    return tweens.Create([&transform, eulerDegrees,
                          mode] { return RotationTweenStart(transform.EulerAngles(), eulerDegrees, mode); },
                         [&transform](glm::vec3 value) { transform.SetEulerAngles(value); }, eulerDegrees,
                         duration, owner);
}

// Takes the short way between local angles, which can differ from the world-space turn when the
// parent is rotated.
Tween RotateLocalTo(Tweens& tweens, Transform& transform, glm::vec3 eulerDegrees, float duration,
                    Ref<Object> owner, RotateMode mode) {
    return tweens.Create(
        [&transform, eulerDegrees, mode] {
            return RotationTweenStart(transform.LocalEulerAngles(), eulerDegrees, mode);
        },
        [&transform](glm::vec3 value) { transform.SetLocalEulerAngles(value); }, eulerDegrees, duration,
        owner);
}

} // namespace rimshot
