#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/KeyCurve.h"
#include "platform/tween/Tween.h"

#include <utility>
#include <variant>

namespace rimshot {

// An authored ease for an animation component: none set (the tween keeps the tween layer's default), one
// of the standard eases, or a key curve over normalised time.
class AnimationEase {
public:
    AnimationEase() = default;
    AnimationEase(Ease ease) : shape(ease) {}
    AnimationEase(KeyCurve curve) : shape(std::move(curve)) {}

    bool IsSet() const { return !std::holds_alternative<std::monostate>(shape); }
    // Gives the tween this ease (one with none set leaves it as it is) and hands it back.
    Tween ApplyTo(Tween tween) const;

private:
    std::variant<std::monostate, Ease, KeyCurve> shape;
};

} // namespace rimshot
