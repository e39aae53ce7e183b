/*
 * Picks the tween's ease by the type the variant holds; monostate matches neither branch.
 */
#include "look/AnimationEase.h"

namespace rimshot {

Tween AnimationEase::ApplyTo(Tween tween) const {
    if (const Ease* ease = std::get_if<Ease>(&shape)) {
        tween.SetEase(*ease);
    } else if (const KeyCurve* curve = std::get_if<KeyCurve>(&shape)) {
        tween.SetEase(*curve);
    }
    return tween;
}

} // namespace rimshot
