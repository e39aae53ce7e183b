/*
 * Steps a scene that holds a TimeManager through simulated 60 Hz frames and checks when slow
 * motion begins, how long it lasts and what ends it. Tests call the static DoSlowMotion and
 * StopSlowMotion, run frames, then compare the scene's time scale and fixed step with the
 * isSlowMotionOn flag. The flag is static and so shared by all scenes in the process, while the
 * time values belong to one scene. The last two tests build their own scene, one to reload it and
 * one to go without a manager.
 */
#include "flow/TimeManager.h"

#include "platform/core/Frame.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A scene with only a TimeManager, stepped at 60 frames per real second.
class SlowMotion : public ::testing::Test {
protected:
    SlowMotion() {
        scene.CreateObject("Time Manager").AddComponent<TimeManager>();
        scene.OnFixedStep.Add([this](float) { ++fixedSteps; });
    }

    void Frame() { RunFrame(scene, kFrame); }
    // Steps until the slow motion is over (or a limit passes); returns the frames stepped.
    int FramesWhileSlowed() {
        // Returns 0 when the flag is already off. The limit of 600 frames is ten real seconds, so
        // a flag that is never cleared ends in a failed check and not in an endless loop.
        int frames = 0;
        while (TimeManager::isSlowMotionOn && frames < 600) {
            Frame();
            ++frames;
        }
        return frames;
    }
    bool IsNormalTime() const {
        // The floats are compared exactly and the flag must agree, so a half-finished change, such
        // as the scale back at 1 with the step still at 0.004, counts as neither normal nor
        // slowed.
        return scene.time.timeScale == 1.0f && scene.time.fixedDeltaTime == 0.02f &&
               !TimeManager::isSlowMotionOn;
    }
    bool IsSlowed() const {
        return scene.time.timeScale == 0.2f && scene.time.fixedDeltaTime == 0.2f * 0.02f &&
               TimeManager::isSlowMotionOn;
    }

    Scene scene;
    int fixedSteps = 0;
};

TEST_F(SlowMotion, BeginsTwoFramesAfterTheCall) {
    TimeManager::DoSlowMotion();
    EXPECT_TRUE(IsNormalTime());
    Frame();
    EXPECT_TRUE(IsNormalTime());
    Frame();
    EXPECT_TRUE(IsSlowed());
}

TEST_F(SlowMotion, LastsOneRealSecondThatIsAFifthOfASecondOfGameTime) {
    TimeManager::DoSlowMotion();
    Frame();
    Frame();
    ASSERT_TRUE(IsSlowed());
    const double gameStart = scene.time.time;
    const double realStart = scene.time.unscaledTime;
    FramesWhileSlowed();
    EXPECT_TRUE(IsNormalTime());
    EXPECT_NEAR(scene.time.unscaledTime - realStart, 1.0, kFrame + 1e-6);
    EXPECT_NEAR(scene.time.time - gameStart, 0.2, 0.2 * kFrame + 1e-6);
}

TEST_F(SlowMotion, PhysicsKeepsFiftyStepsPerRealSecond) {
    TimeManager::DoSlowMotion();
    for (int i = 0; i < 12; ++i) {
        Frame();
    }
    ASSERT_TRUE(IsSlowed());
    // Steps from the lead-in are dropped. Thirty frames are 0.5 s real or 0.1 s of game time, and
    // 0.1 / 0.004 gives 25 steps; with the step left at 0.02 there would be only 5.
    fixedSteps = 0;
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_NEAR(fixedSteps, 25, 1) << "half a real second";
}

TEST_F(SlowMotion, StopInTheFrameAfterTheCallNeverLowersTheTimeScale) {
    TimeManager::DoSlowMotion();
    Frame();
    TimeManager::StopSlowMotion();
    for (int i = 0; i < 90; ++i) {
        Frame();
        ASSERT_TRUE(IsNormalTime()) << "frame " << i;
    }
}

TEST_F(SlowMotion, StopWhileSlowedRestoresNormalTimeAtOnce) {
    TimeManager::DoSlowMotion();
    Frame();
    Frame();
    Frame();
    ASSERT_TRUE(IsSlowed());
    TimeManager::StopSlowMotion();
    EXPECT_TRUE(IsNormalTime());
    EXPECT_EQ(scene.routines.RunningCount(), 0);
}

TEST_F(SlowMotion, StopWithNoneRunningStillResetsTheTimeScaleAndStep) {
    scene.time.timeScale = 0.5f;
    scene.time.fixedDeltaTime = 0.1f;
    TimeManager::StopSlowMotion();
    EXPECT_TRUE(IsNormalTime());
}

TEST_F(SlowMotion, OverlappingOnesEachRestoreTimeByThemselves) {
    TimeManager::DoSlowMotion();
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    // The first one slowed time at frame 2 and ends near frame 62, so about 32 frames are left. If
    // this call extended it, the end would come near frame 92.
    TimeManager::DoSlowMotion();
    // The first to finish brings normal time back while the second keeps counting.
    const int firstFrames = FramesWhileSlowed();
    EXPECT_TRUE(IsNormalTime());
    EXPECT_EQ(scene.routines.RunningCount(), 2) << "both still running: the first waits one more frame";
    for (int i = 0; i < 60; ++i) {
        Frame();
        ASSERT_TRUE(IsNormalTime());
    }
    EXPECT_EQ(scene.routines.RunningCount(), 0);
    EXPECT_GT(firstFrames, 20);
}

TEST_F(SlowMotion, StopEndsEveryRunningSlowMotion) {
    TimeManager::DoSlowMotion();
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    TimeManager::DoSlowMotion();
    // After one frame the second slow motion is still waiting to begin while the first is active,
    // so the stop has to end one in each state.
    Frame();
    TimeManager::StopSlowMotion();
    EXPECT_EQ(scene.routines.RunningCount(), 0);
    for (int i = 0; i < 90; ++i) {
        Frame();
        ASSERT_TRUE(IsNormalTime());
    }
}

TEST(SlowMotionAcrossReload, ANewSceneStartsInNormalTime) {
    Scene scene;
    scene.Load([](Scene& s) { s.CreateObject("Time Manager").AddComponent<TimeManager>(); });
    TimeManager::DoSlowMotion();
    RunFrame(scene, kFrame);
    RunFrame(scene, kFrame);
    ASSERT_TRUE(TimeManager::isSlowMotionOn);
    scene.RequestReload();
    RunFrame(scene, kFrame);
    EXPECT_FALSE(TimeManager::isSlowMotionOn);
    EXPECT_EQ(scene.time.timeScale, 1.0f);
    EXPECT_EQ(scene.time.fixedDeltaTime, 0.02f);
}

TEST(SlowMotionWithoutManager, DoesNothingAndStopStillRestoresTime) {
    // The static flag outlives scenes, so a value left by an earlier test would otherwise reach
    // the check below.
    TimeManager::isSlowMotionOn = false;
    Scene scene;
    scene.time.timeScale = 0.2f;
    TimeManager::DoSlowMotion();
    RunFrame(scene, kFrame);
    RunFrame(scene, kFrame);
    EXPECT_FALSE(TimeManager::isSlowMotionOn);
    TimeManager::StopSlowMotion();
    EXPECT_EQ(scene.time.timeScale, 1.0f);
}

} // namespace
} // namespace rimshot
