#pragma once

namespace rimshot {

// How a tween's progress is shaped over its duration: the standard Penner eases. Tweens that set none
// use kDefaultEase.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased fraction at linear progress t (clamped to [0, 1]). Every ease gives exactly 0 at 0 and 1 at 1;
// Back and Elastic leave [0, 1] in between.
float EvaluateEase(Ease ease, float t);

} // namespace rimshot
