/*
 * Checks the pure functions behind skeleton animation: MotionFor picks a motion from the
 * skeleton's kind and the animation's name, and ComputePose turns a look, a name, a progress from
 * 0 to 1 and a loop number into a pose. No scene or clock is involved, so the tests sample any
 * moment directly. They compare the ends of a motion with each other or with a default
 * SkeletonPose, which is the figure at rest, and scan the progress in between for extremes.
 */
#include "platform/anim/SkeletonPose.h"

#include "platform/anim/SkeletonLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace rimshot {
namespace {

struct MotionCase {
    SkeletonKind kind;
    const char* name;
    SkeletonMotion motion;
};

class Motions : public ::testing::TestWithParam<MotionCase> {};

TEST_P(Motions, FollowTheEndOfTheName) {
    EXPECT_EQ(MotionFor(GetParam().kind, GetParam().name), GetParam().motion) << GetParam().name;
}

// The same ending can mean different motions for different kinds: "12 move start" crouches a
// character, while "start" pops a title in. A leading number or "New Best" makes no difference.
// Names that match nothing, the empty one included, fall back to Idle for a character and to Bob
// for a badge.
INSTANTIATE_TEST_SUITE_P(
    Names, Motions,
    ::testing::Values(MotionCase{SkeletonKind::Character, "1 idle", SkeletonMotion::Idle},
                      MotionCase{SkeletonKind::Character, "12 move start", SkeletonMotion::Crouch},
                      MotionCase{SkeletonKind::Character, "3 right", SkeletonMotion::Hop},
                      MotionCase{SkeletonKind::Character, "2 wrong", SkeletonMotion::Flinch},
                      MotionCase{SkeletonKind::Character, "4 death", SkeletonMotion::Collapse},
                      MotionCase{SkeletonKind::Character, "1 dance", SkeletonMotion::Idle},
                      MotionCase{SkeletonKind::Character, "", SkeletonMotion::Idle},
                      MotionCase{SkeletonKind::Shadow, "2 right", SkeletonMotion::Hop},
                      MotionCase{SkeletonKind::Grass, "animation", SkeletonMotion::Sway},
                      MotionCase{SkeletonKind::Title, "start", SkeletonMotion::PopIn},
                      MotionCase{SkeletonKind::Title, "idle", SkeletonMotion::Bob},
                      MotionCase{SkeletonKind::Title, "end", SkeletonMotion::ShrinkOut},
                      MotionCase{SkeletonKind::Title, "Left", SkeletonMotion::TiltLeft},
                      MotionCase{SkeletonKind::Title, "Right", SkeletonMotion::TiltRight},
                      MotionCase{SkeletonKind::Badge, "Start", SkeletonMotion::PopIn},
                      MotionCase{SkeletonKind::Badge, "Idle", SkeletonMotion::Bob},
                      MotionCase{SkeletonKind::Badge, "New Best Start", SkeletonMotion::PopIn},
                      MotionCase{SkeletonKind::Badge, "New Best Idle", SkeletonMotion::Bob},
                      MotionCase{SkeletonKind::Badge, "sparkle", SkeletonMotion::Bob}));

// Compares the numbers with a small tolerance, because the curves end near their targets and not
// exactly on them, and the eye shape exactly. How far the eyes are open is not part of the
// comparison.
void ExpectSamePose(const SkeletonPose& a, const SkeletonPose& b) {
    EXPECT_NEAR(a.offset.x, b.offset.x, 1e-4f);
    EXPECT_NEAR(a.offset.y, b.offset.y, 1e-4f);
    EXPECT_NEAR(a.scale.x, b.scale.x, 1e-4f);
    EXPECT_NEAR(a.scale.y, b.scale.y, 1e-4f);
    EXPECT_NEAR(a.tilt, b.tilt, 1e-4f);
    EXPECT_NEAR(a.alpha, b.alpha, 1e-4f);
    EXPECT_EQ(a.eyes, b.eyes);
}

struct LoopCase {
    SkeletonLook look;
    const char* name;
};

class LoopingMotions : public ::testing::TestWithParam<LoopCase> {};

// A loop's end meets its start, or the figure would jump every loop.
TEST_P(LoopingMotions, EndWhereTheyBegin) {
    const LoopCase& c = GetParam();
    // Both ends are taken from loop 1, the one in which a character's idle blinks, so the
    // comparison stays within a single loop.
    ExpectSamePose(ComputePose(c.look, c.name, 0.0f, 1), ComputePose(c.look, c.name, 1.0f, 1));
}

INSTANTIATE_TEST_SUITE_P(Looks, LoopingMotions,
                         ::testing::Values(LoopCase{SkeletonLooks::Character({1, 0.5f, 0.2f}), "1 idle"},
                                           LoopCase{SkeletonLooks::Grass({0.3f, 0.8f, 0.3f}), "animation"},
                                           LoopCase{SkeletonLooks::Title({1, 1, 1}, {1, 0, 0}), "idle"},
                                           LoopCase{SkeletonLooks::Badge({1, 0.8f, 0}, {1, 0, 0}),
                                                    "New Best Idle"}));

// The character shared by the tests below. Its colour plays no part in what they check.
const SkeletonLook kFigure = SkeletonLooks::Character({0.4f, 0.7f, 1.0f});

TEST(SkeletonPose, JoyHopLeavesTheGroundAndLandsAtRest) {
    float highest = 0.0f;
    // 101 samples from 0.00 to 1.00, both ends included, so the take-off and the landing are
    // tested too.
    for (int i = 0; i <= 100; ++i) {
        const SkeletonPose pose = ComputePose(kFigure, "1 right", static_cast<float>(i) / 100.0f);
        highest = std::max(highest, pose.offset.y);
        EXPECT_GE(pose.offset.y, 0.0f) << "never sinks below its feet";
    }
    // The peak is tested apart from the floor, since a figure that never moved would pass the
    // check inside the loop.
    EXPECT_GT(highest, 0.2f);
    ExpectSamePose(ComputePose(kFigure, "1 right", 1.0f), SkeletonPose{});
}

TEST(SkeletonPose, FlinchShakesBothWaysWithEyesShutAndSettles) {
    // Both extremes start at 0, so a shake to one side only leaves the other at 0 and fails its
    // limit.
    float left = 0.0f;
    float right = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        const float x = ComputePose(kFigure, "1 wrong", static_cast<float>(i) / 100.0f).offset.x;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    EXPECT_LT(left, -0.03f);
    EXPECT_GT(right, 0.03f);
    EXPECT_EQ(ComputePose(kFigure, "1 wrong", 0.5f).eyes, EyeShape::Closed);
    EXPECT_NEAR(ComputePose(kFigure, "1 wrong", 1.0f).offset.x, 0.0f, 1e-4f);
}

TEST(SkeletonPose, CrouchAndCollapseHoldTheirLastPose) {
    // Progress 1 is where an animation that does not loop stays, so these poses remain on screen
    // until another one plays. The crouch is a squash: less than 0.9 of the height, but more than
    // 1.1 of the width.
    const SkeletonPose crouched = ComputePose(kFigure, "1 move start", 1.0f);
    EXPECT_LT(crouched.scale.y, 0.9f);
    EXPECT_GT(crouched.scale.x, 1.1f);
    const SkeletonPose dead = ComputePose(kFigure, "1 death", 1.0f);
    EXPECT_LT(dead.scale.y, 0.6f);
    EXPECT_NE(dead.tilt, 0.0f);
    EXPECT_EQ(dead.eyes, EyeShape::Crossed);
}

TEST(SkeletonPose, IdleBlinksEveryOtherBreath) {
    // The progress is the same 0.85 in both lines and only the loop number differs: in loop 0 the
    // eyes stay fully open, in loop 1 they are nearly shut.
    EXPECT_FLOAT_EQ(ComputePose(kFigure, "1 idle", 0.85f, 0).eyeOpen, 1.0f);
    EXPECT_LT(ComputePose(kFigure, "1 idle", 0.85f, 1).eyeOpen, 0.2f);
}

TEST(SkeletonPose, BadgesPopInFromNothingAndShrinkOutToNothing) {
    const SkeletonLook badge = SkeletonLooks::Badge({1, 0.8f, 0}, {1, 0, 0});
    // Size and opacity both have to reach zero, so neither a speck nor a faint full-size badge
    // shows before the entrance.
    EXPECT_NEAR(ComputePose(badge, "New Best Start", 0.0f).scale.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ComputePose(badge, "New Best Start", 0.0f).alpha, 0.0f, 1e-4f);
    ExpectSamePose(ComputePose(badge, "New Best Start", 1.0f), SkeletonPose{});
    // A badge has no ending of its own in the name table above; "end" has to shrink it as it does
    // a title.
    EXPECT_NEAR(ComputePose(badge, "end", 1.0f).scale.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ComputePose(badge, "end", 1.0f).alpha, 0.0f, 1e-4f);
}

TEST(SkeletonPose, TitleLeansTowardsItsMoveAndBack) {
    const SkeletonLook title = SkeletonLooks::Title({1, 1, 1}, {1, 0, 0});
    // Left is a positive tilt and Right a negative one. Halfway through is sampled because the
    // lean has gone again by the end.
    EXPECT_GT(ComputePose(title, "Left", 0.5f).tilt, 0.0f);
    EXPECT_LT(ComputePose(title, "Right", 0.5f).tilt, 0.0f);
    EXPECT_NEAR(ComputePose(title, "Left", 1.0f).tilt, 0.0f, 1e-4f);
}

} // namespace
} // namespace rimshot
