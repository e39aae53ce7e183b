/*
 * Maps an ease and a linear progress to an eased fraction. EvaluateEase settles both ends itself
 * and passes only progress strictly between 0 and 1 to EvaluateInside, whose switch picks the
 * formula. The helpers above the switch rely on that range and don't check it. Each in-out formula
 * squeezes two curves into the halves of the range, and they meet at 0.5.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace rimshot {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
// About 2.595: each half of the in-out curve is squeezed to half size, so it gets a larger
// overshoot than the one-sided eases.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// The power eases (Quad to Quint) differ only in their exponent.
float InPower(float t, float power) {
    return std::pow(t, power);
}
float OutPower(float t, float power) {
    return 1.0f - std::pow(1.0f - t, power);
}
float InOutPower(float t, float power) {
    return t < 0.5f ? std::pow(2.0f, power - 1.0f) * std::pow(t, power)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

// Starts at 2^-10, about 0.001, rather than 0; the cut at 0 in EvaluateEase hides that small step.
float InExpo(float t) {
    return std::pow(2.0f, 10.0f * t - 10.0f);
}
float OutExpo(float t) {
    return 1.0f - std::pow(2.0f, -10.0f * t);
}
float InOutExpo(float t) {
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                    : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
}

float InCirc(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}
float OutCirc(float t) {
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
float InOutCirc(float t) {
    const float u = 2.0f * t;
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - u * u)) / 2.0f
                    : (std::sqrt(1.0f - (2.0f - u) * (2.0f - u)) + 1.0f) / 2.0f;
}

// The offset 10.75 sets the phase so that the wave ends on a trough: at t = 1 the sine is sin(-pi
// / 2) = -1, and the leading minus turns it into 1.
float InElastic(float t) {
    constexpr float kPeriod = 2.0f * kPi / 3.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kPeriod);
}
float OutElastic(float t) {
    constexpr float kPeriod = 2.0f * kPi / 3.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kPeriod) + 1.0f;
}
// Both halves share one wave. At t = 0.5 its angle is -1.125 * 2 * pi / 4.5 = -pi / 2, so the wave
// is -1 and either branch gives 0.5; changing the offset or the period alone would leave a jump
// there.
float InOutElastic(float t) {
    constexpr float kPeriod = 2.0f * kPi / 4.5f;
    const float wave = std::sin((20.0f * t - 11.125f) * kPeriod);
    return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * wave) / 2.0f
                    : (std::pow(2.0f, -20.0f * t + 10.0f) * wave) / 2.0f + 1.0f;
}

// Dips to about -0.1 near t = 0.42 before rising to 1.
float InBack(float t) {
    return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
}
float OutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
}
float InOutBack(float t) {
    constexpr float c = kBackInOutOvershoot;
    const float u = 2.0f * t;
    return t < 0.5f ? (u * u * ((c + 1.0f) * u - c)) / 2.0f
                    : ((u - 2.0f) * (u - 2.0f) * ((c + 1.0f) * (u - 2.0f) + c) + 2.0f) / 2.0f;
}

// Four parabolas, each touching 1 where the next begins, with low points of 0.75, 0.9375 and
// 0.984375 after the first. At t = 0.5 the second applies: t becomes about -0.045, and the result
// is about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

// There is no default case; a value outside the enum falls through to the last return and acts as
// linear.
float EvaluateInside(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return InPower(t, 2.0f);
    case Ease::OutQuad:
        return OutPower(t, 2.0f);
    case Ease::InOutQuad:
        return InOutPower(t, 2.0f);
    case Ease::InCubic:
        return InPower(t, 3.0f);
    case Ease::OutCubic:
        return OutPower(t, 3.0f);
    case Ease::InOutCubic:
        return InOutPower(t, 3.0f);
    case Ease::InQuart:
        return InPower(t, 4.0f);
    case Ease::OutQuart:
        return OutPower(t, 4.0f);
    case Ease::InOutQuart:
        return InOutPower(t, 4.0f);
    case Ease::InQuint:
        return InPower(t, 5.0f);
    case Ease::OutQuint:
        return OutPower(t, 5.0f);
    case Ease::InOutQuint:
        return InOutPower(t, 5.0f);
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return OutExpo(t);
    case Ease::InOutExpo:
        return InOutExpo(t);
    case Ease::InCirc:
        return InCirc(t);
    case Ease::OutCirc:
        return OutCirc(t);
    case Ease::InOutCirc:
        return InOutCirc(t);
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return InOutElastic(t);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return OutBack(t);
    case Ease::InOutBack:
        return InOutBack(t);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOutBounce(t);
    }
    return t;
}

} // namespace

// The negated comparison also catches NaN, which gives 0 instead of spreading into the tweened
// value.
float EvaluateEase(Ease ease, float t) {
    // The formulas only come close to their ends (Expo never reaches 0); tweens need them exact.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return EvaluateInside(ease, t);
}

} // namespace rimshot
