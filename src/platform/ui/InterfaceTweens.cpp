/*
 * Builds tweens for interface properties on the Tweens of the element's own scene, passing each a
 * getter, a setter, an end value, a duration and the element's scene object as owner. Plain
 * properties share two templates, one for getter and setter pairs and one for public fields; world
 * position, outline color and rotation need lambdas of their own. Except for scale and rotation,
 * the lambdas hold the component through a Ref and test it on each call, because they run long
 * after the caller's reference was passed in.
 */
#include "platform/ui/InterfaceTweens.h"

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiText.h"

namespace rimshot {

namespace {

Tweens& TweensOf(const Component& element) {
    return element.GetScene().tweens;
}
Ref<Object> OwnerOf(const Component& element) {
    return Ref<Object>(&element.Owner());
}

// A tween of one value of a component, read and written through member functions; it does nothing once
// the component is gone.
template <class C, class T>
Tween ComponentTween(C& component, T (C::*get)() const, void (C::*set)(T), T end, float duration) {
    // The lambdas copy this Ref, not the reference parameter. Once the component is gone the
    // getter yields a default T and the setter writes nothing.
    const Ref<C> target(&component);
    return TweensOf(component).Create([target, get]() -> T { return target ? (target.Get()->*get)() : T{}; },
                                      [target, set](T value) {
                                          if (C* live = target.Get()) {
                                              (live->*set)(value);
                                          }
                                      },
                                      end, duration, OwnerOf(component));
}

// The same for a public field.
template <class C, class T>
Tween FieldTween(C& component, T C::*field, T end, float duration) {
    // The write runs no setter, so this fits only fields that need no recomputation when they
    // change.
    const Ref<C> target(&component);
    return TweensOf(component).Create([target, field]() -> T { return target ? target.Get()->*field : T{}; },
                                      [target, field](T value) {
                                          if (C* live = target.Get()) {
                                              live->*field = value;
                                          }
                                      },
                                      end, duration, OwnerOf(component));
}

} // namespace

Tween AnchoredPositionTo(RectTransform& rect, glm::vec2 position, float duration) {
    return ComponentTween(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                          position, duration);
}

Tween SizeDeltaTo(RectTransform& rect, glm::vec2 sizeDelta, float duration) {
    return ComponentTween(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, sizeDelta, duration);
}

// Moving one anchor alone also resizes the rect: in a parent 800 wide with anchorMax.x at 1,
// taking anchorMin.x from 0 to 0.5 shrinks the span from 800 to 400.
Tween AnchorMinTo(RectTransform& rect, glm::vec2 anchor, float duration) {
    return ComponentTween(rect, &RectTransform::AnchorMin, &RectTransform::SetAnchorMin, anchor, duration);
}

Tween AnchorMaxTo(RectTransform& rect, glm::vec2 anchor, float duration) {
    return ComponentTween(rect, &RectTransform::AnchorMax, &RectTransform::SetAnchorMax, anchor, duration);
}

Tween PositionTo(RectTransform& rect, glm::vec3 position, float duration) {
    const Ref<RectTransform> target(&rect);
    return TweensOf(rect).Create(
        [target] { return target ? target->GetTransform().Position() : glm::vec3(0.0f); },
        [target](glm::vec3 value) {
            RectTransform* live = target.Get();
            if (live == nullptr) {
                return;
            }
            // The layout places the element by its anchored position, so the move goes there too.
            Transform& transform = live->GetTransform();
            // Read before the move, so that the difference afterwards is the step in the parent's
            // units, which are also those of the anchored position. If local x goes from 10 to 25,
            // an anchored x of 40 becomes 55. Without this the next layout pass would put the
            // element back.
            const glm::vec3 before = transform.LocalPosition();
            transform.SetPosition(value);
            live->SetAnchoredPosition(live->AnchoredPosition() +
                                      glm::vec2(transform.LocalPosition() - before));
        },
        position, duration, OwnerOf(rect));
}

Tween ColorTo(UiGraphic& graphic, glm::vec4 color, float duration) {
    return FieldTween(graphic, &UiGraphic::color, color, duration);
}

// Only the alpha is written, so the rest of the color can change meanwhile. A ColorTo running on
// the same graphic writes alpha too, and the later write wins.
Tween FadeTo(UiGraphic& graphic, float alpha, float duration) {
    return ComponentTween(graphic, &UiGraphic::Alpha, &UiGraphic::SetAlpha, alpha, duration);
}

Tween FadeTo(CanvasGroup& group, float alpha, float duration) {
    return FieldTween(group, &CanvasGroup::alpha, alpha, duration);
}

Tween OutlineColorTo(UiText& text, glm::vec4 color, float duration) {
    const Ref<UiText> target(&text);
    return TweensOf(text).Create([target] { return target ? target->OutlineColor() : glm::vec4(0.0f); },
                                 [target](glm::vec4 value) {
                                     if (UiText* live = target.Get()) {
                                         // SetOutline takes both values, so the live width is
                                         // passed back in at each step.
                                         live->SetOutline(value, live->OutlineWidth());
                                     }
                                 },
                                 color, duration, OwnerOf(text));
}

Tween LocalScaleTo(Component& element, glm::vec3 scale, float duration) {
    return ScaleTo(TweensOf(element), element.GetTransform(), scale, duration, OwnerOf(element));
}

Tween RotateZTo(Component& element, float degrees, float duration, RotateMode mode) {
    // Held by plain reference, unlike the Refs above: this relies on the tween being killed with
    // the owning scene object.
    Transform& transform = element.GetTransform();
    return TweensOf(element).Create(
        [&transform, degrees, mode] {
            const float current = transform.LocalEulerAngles().z;
            // The end stays fixed at degrees, so the way round is chosen by shifting the start:
            // going from 350 to 10 the short way means starting at -10.
            return RotationTweenStart({0.0f, 0.0f, current}, {0.0f, 0.0f, degrees}, mode).z;
        },
        [&transform](float z) {
            // Read afresh at each step, so changes made to x and y elsewhere survive the tween.
            const glm::vec3 euler = transform.LocalEulerAngles();
            transform.SetLocalEulerAngles({euler.x, euler.y, z});
        },
        degrees, duration, OwnerOf(element));
}

} // namespace rimshot
