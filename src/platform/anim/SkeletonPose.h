#pragma once

#include "platform/anim/AnimationEntry.h"
#include "platform/anim/SkeletonLook.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string_view>

namespace rimshot {

// The movements a look knows. Character and Shadow: Idle, Crouch, Hop, Flinch, Collapse; Grass: Sway;
// Title and Badge: PopIn, Bob, ShrinkOut, TiltLeft, TiltRight.
enum class SkeletonMotion : uint8_t {
    Idle,
    Crouch,
    Hop,
    Flinch,
    Collapse,
    Sway,
    PopIn,
    Bob,
    ShrinkOut,
    TiltLeft,
    TiltRight
};

// How a character's eyes are drawn in a pose.
enum class EyeShape : uint8_t { Open, Closed, Happy, Crossed };

// Where the parts of a look stand at one moment, in look units (a figure is about 1 unit tall). Scale
// and tilt turn about the look's pivot: the feet for figures and grass, the centre for title and badge.
struct SkeletonPose {
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
    float tilt = 0.0f; // radians, counter-clockwise
    float alpha = 1.0f;
    EyeShape eyes = EyeShape::Open;
    float eyeOpen = 1.0f;   // 1 open, 0 shut: blinks
    float sway = 0.0f;      // grass: how far the blade tips bend
    float swayPhase = 0.0f; // grass: 0..1 through one sway; each blade lags the one before
};

// The motion an animation name plays on a look. Only the end of the name counts, in any case, so that
// "1 idle" and "12 idle" both idle; a name the look does not know plays its resting motion.
SkeletonMotion MotionFor(SkeletonKind kind, std::string_view animationName);

// The pose of a look playing the named animation, progress 0..1 through the current pass.
SkeletonPose ComputePose(const SkeletonLook& look, std::string_view animationName, float progress,
                         int loopCount = 0);
// The pose for what an animation state shows; null: the look at rest.
SkeletonPose ComputePose(const SkeletonLook& look, const AnimationEntry* entry);

} // namespace rimshot
