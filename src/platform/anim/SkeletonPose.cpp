/*
 * Computes a pose from a look's kind, an animation name, the progress through it and the loop
 * count. MotionFor picks a motion by how the name ends, and ComputePose passes the clamped
 * progress to that motion's function. Nothing is remembered between calls, so the same input gives
 * the same pose and any moment can be asked for directly.
 */
#include "platform/anim/SkeletonPose.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace rimshot {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTau = 2.0f * kPi;

struct SuffixMotion {
    std::string_view suffix;
    SkeletonMotion motion;
};

// Checked in order: "move start" before anything shorter that it ends with.
constexpr SuffixMotion kFigureMotions[] = {{"move start", SkeletonMotion::Crouch},
                                           {"idle", SkeletonMotion::Idle},
                                           {"right", SkeletonMotion::Hop},
                                           {"wrong", SkeletonMotion::Flinch},
                                           {"death", SkeletonMotion::Collapse}};
// The same ending can mean something else here: "right" tilts a plaque but makes a figure hop.
constexpr SuffixMotion kPlaqueMotions[] = {{"start", SkeletonMotion::PopIn},
                                           {"idle", SkeletonMotion::Bob},
                                           {"end", SkeletonMotion::ShrinkOut},
                                           {"left", SkeletonMotion::TiltLeft},
                                           {"right", SkeletonMotion::TiltRight}};

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    // Has to come first, as the unsigned subtraction below would wrap for a suffix longer than the
    // text.
    if (suffix.size() > text.size()) {
        return false;
    }
    const std::string_view tail = text.substr(text.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
        // tolower is undefined for negative values other than EOF, which a plain char can hold,
        // hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

template <size_t N>
SkeletonMotion MatchSuffix(const SuffixMotion (&table)[N], std::string_view name, SkeletonMotion fallback) {
    for (const SuffixMotion& entry : table) {
        if (EndsWithIgnoringCase(name, entry.suffix)) {
            return entry.motion;
        }
    }
    return fallback;
}

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
// Starts and ends with no speed, so neighbouring phases join smoothly.
float EaseInOut(float t) {
    return t * t * (3.0f - 2.0f * t);
}
// Fast at first, then slowing: halfway through it has already reached 0.875.
float EaseOutCubic(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
}

// Overshoots a little past 1 before settling: a pop.
float EaseOutBack(float t) {
    constexpr float c1 = 1.70158f;
    const float u = t - 1.0f;
    return 1.0f + (c1 + 1.0f) * u * u * u + c1 * u * u;
}

// Draws back a little below 0 before leaving.
float EaseInBack(float t) {
    constexpr float c1 = 1.70158f;
    return (c1 + 1.0f) * t * t * t - c1 * t * t;
}

// 0 outside [start, start + width], rising to 1 in its middle.
float Bump(float t, float start, float width) {
    const float u = (t - start) / width;
    return u <= 0.0f || u >= 1.0f ? 0.0f : std::sin(kPi * u);
}

// Breathing: a little wider as it breathes out, a little taller as it breathes in. Blinks every other
// breath.
SkeletonPose IdlePose(float p, int loopCount) {
    SkeletonPose pose;
    // The sine is 0 at both ends, so loops join without a jump. At p = 0.25 the scale is (0.965,
    // 1.045).
    const float breath = std::sin(kTau * p);
    pose.scale = {1.0f - 0.035f * breath, 1.0f + 0.045f * breath};
    if (loopCount % 2 == 1) {
        // The eyes start to close at 0.78, are shut at 0.85 and open again by 0.92.
        pose.eyeOpen = 1.0f - Bump(p, 0.78f, 0.14f);
    }
    return pose;
}

// Crouches quickly, then holds the crouch, ready to jump.
SkeletonPose CrouchPose(float p) {
    SkeletonPose pose;
    // Reaches the full crouch at two thirds of the progress and holds the scale of (1.16, 0.8)
    // from there.
    const float e = EaseOutCubic(Clamp01(p * 1.5f));
    pose.scale = {1.0f + 0.16f * e, 1.0f - 0.2f * e};
    pose.eyeOpen = 1.0f - 0.4f * e;
    return pose;
}

// Springs up out of the crouch, flies in an arc, squashes on landing and settles.
SkeletonPose HopPose(float p) {
    // Close to the end of CrouchPose, so a hop played after a crouch starts without a visible
    // jump.
    constexpr glm::vec2 kCrouched{1.14f, 0.82f};
    constexpr glm::vec2 kStretched{0.9f, 1.14f};
    SkeletonPose pose;
    if (p < 0.15f) {
        pose.scale = glm::mix(kCrouched, kStretched, EaseInOut(p / 0.15f));
    } else if (p < 0.65f) {
        // The flight peaks at p = 0.4 with an offset of 0.3. It ends with no offset and a scale of
        // 1, which is where the landing squash begins; each later phase likewise starts and ends
        // at rest size.
        const float u = (p - 0.15f) / 0.5f;
        pose.offset.y = 0.3f * std::sin(kPi * u);
        pose.scale = glm::mix(kStretched, glm::vec2(1.0f), u);
    } else if (p < 0.82f) {
        const float squash = Bump(p, 0.65f, 0.17f);
        pose.scale = {1.0f + 0.14f * squash, 1.0f - 0.16f * squash};
    } else {
        const float u = Clamp01((p - 0.82f) / 0.18f);
        const float wobble = 0.04f * std::sin(kPi * u) * (1.0f - u);
        pose.scale = {1.0f - wobble, 1.0f + wobble};
    }
    if (p >= 0.1f && p <= 0.9f) {
        pose.eyes = EyeShape::Happy;
    }
    return pose;
}

// Shakes from side to side with its eyes shut, the shake dying away.
SkeletonPose FlinchPose(float p) {
    SkeletonPose pose;
    // Falls to 0 at the end, so after four shakes the figure stands centred and upright. The tilt
    // runs 0.6 radians ahead of the shift, so the two do not move in lockstep.
    const float fade = 1.0f - p;
    pose.offset.x = 0.07f * std::sin(kTau * 4.0f * p) * fade;
    pose.tilt = 0.07f * std::sin(kTau * 4.0f * p + 0.6f) * fade;
    pose.scale = {0.94f + 0.06f * p, 1.05f - 0.05f * p};
    if (p < 0.85f) {
        pose.eyes = EyeShape::Closed;
    }
    return pose;
}

// Flattens and tips over with crossed eyes, and stays down.
SkeletonPose CollapsePose(float p) {
    SkeletonPose pose;
    // Complete at p = 0.8; the clamp then holds the final pose, 1.3 wide and 0.45 high.
    const float e = EaseInOut(Clamp01(p * 1.25f));
    pose.scale = {1.0f + 0.3f * e, 1.0f - 0.55f * e};
    pose.tilt = -0.2f * e;
    pose.offset.x = 0.06f * e;
    pose.eyes = EyeShape::Crossed;
    return pose;
}

// Gives only strength and phase; PaintGrass works out the bend of each blade.
SkeletonPose SwayPose(float p) {
    SkeletonPose pose;
    pose.sway = 0.09f;
    pose.swayPhase = p;
    return pose;
}

SkeletonPose PopInPose(float p) {
    SkeletonPose pose;
    // Grows from 0 to about 1.1 near p = 0.58 and settles at 1, while the alpha is already full at
    // a quarter of the way.
    pose.scale = glm::vec2(EaseOutBack(Clamp01(p)));
    pose.alpha = Clamp01(p * 4.0f);
    return pose;
}

SkeletonPose BobPose(float p) {
    SkeletonPose pose;
    pose.offset.y = 0.025f * std::sin(kTau * p);
    // Pulses twice for each rise and fall, and both are back at their start when the loop ends.
    pose.scale = glm::vec2(1.0f + 0.015f * std::sin(2.0f * kTau * p));
    return pose;
}

SkeletonPose ShrinkOutPose(float p) {
    SkeletonPose pose;
    // EaseInBack dips below 0 first, so the plaque swells to about 1.1 before it shrinks away. The
    // lower bound keeps a rounding error from turning the scale negative and mirroring it.
    pose.scale = glm::vec2(std::max(0.0f, 1.0f - EaseInBack(Clamp01(p))));
    pose.alpha = 1.0f - EaseInOut(Clamp01(p));
    return pose;
}

// Leans into a sideways move and back upright; direction +1 leans left, −1 right.
SkeletonPose TiltPose(float p, float direction) {
    SkeletonPose pose;
    const float lean = std::sin(kPi * Clamp01(p));
    pose.tilt = direction * 0.12f * lean;
    pose.offset.x = -direction * 0.04f * lean;
    return pose;
}

} // namespace

// Shadows share the figures' table, so one animation name moves a figure and its shadow alike.
// Grass sways whatever the name, and an unknown ending falls back to the resting motion of its
// kind.
SkeletonMotion MotionFor(SkeletonKind kind, std::string_view animationName) {
    switch (kind) {
    case SkeletonKind::Character:
    case SkeletonKind::Shadow:
        return MatchSuffix(kFigureMotions, animationName, SkeletonMotion::Idle);
    case SkeletonKind::Grass:
        return SkeletonMotion::Sway;
    case SkeletonKind::Title:
    case SkeletonKind::Badge:
        return MatchSuffix(kPlaqueMotions, animationName, SkeletonMotion::Bob);
    }
    return SkeletonMotion::Idle;
}

SkeletonPose ComputePose(const SkeletonLook& look, std::string_view animationName, float progress,
                         int loopCount) {
    // Progress outside 0 to 1 holds the first or last moment of the motion.
    const float p = Clamp01(progress);
    switch (MotionFor(look.kind, animationName)) {
    case SkeletonMotion::Idle:
        return IdlePose(p, loopCount);
    case SkeletonMotion::Crouch:
        return CrouchPose(p);
    case SkeletonMotion::Hop:
        return HopPose(p);
    case SkeletonMotion::Flinch:
        return FlinchPose(p);
    case SkeletonMotion::Collapse:
        return CollapsePose(p);
    case SkeletonMotion::Sway:
        return SwayPose(p);
    case SkeletonMotion::PopIn:
        return PopInPose(p);
    case SkeletonMotion::Bob:
        return BobPose(p);
    case SkeletonMotion::ShrinkOut:
        return ShrinkOutPose(p);
    case SkeletonMotion::TiltLeft:
        return TiltPose(p, 1.0f);
    case SkeletonMotion::TiltRight:
        return TiltPose(p, -1.0f);
    }
    return {};
}

// With no entry playing, the default pose stands for the look at rest.
SkeletonPose ComputePose(const SkeletonLook& look, const AnimationEntry* entry) {
    if (entry == nullptr) {
        return {};
    }
    return ComputePose(look, entry->Name(), entry->Progress(), entry->LoopCount());
}

} // namespace rimshot
