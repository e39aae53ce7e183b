// The core loop driven through the real scene: the start sequence, landed and failed taps, the two ways
// a run ends, and the restart.

#include "Scenario.h"

#include "content/PlayRecord.h"
#include "field/Platform.h"
#include "field/PlatformManager.h"
#include "field/Player.h"
#include "flow/ScreenManager.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rimshot::testing {
namespace {

glm::vec3 PositionOf(const Component& component) {
    return component.GetTransform().Position();
}

TEST(StartSequence, PlacesTheCharacterThenShootsTheFirstWireByItselfAndEndsInStart) {
    Scenario run;
    run.Step();
    PlatformManager& field = run.Field();
    ASSERT_EQ(field.platforms.size(), 1u);
    Platform& start = run.Target();
    Platform& launch = *field.currentPlatform;
    // The start platform 0.66 of its diameter below the view's centre, the launch platform three of its
    // radii below the view's bottom.
    EXPECT_NEAR(PositionOf(start).y, ScreenManager::ScreenStartCenter().y - 0.66f * start.Width(), 1e-4f);
    EXPECT_NEAR(PositionOf(launch).y, ScreenManager::BottomBorder() - 1.5f * launch.Width(), 1e-4f);
    EXPECT_EQ(PositionOf(*field.player), PositionOf(start));
    EXPECT_EQ(run.Mode(), GameMode::Menu);

    const long runs = PlayRecord::runs;
    const long landings = PlayRecord::landings;
    ASSERT_TRUE(run.Press("Play Button"));
    // Taps are not accepted until the second wire's stub has formed.
    ASSERT_TRUE(run.StepUntil([&] { return field.currentPlatform.Get() == &start; }, 600));
    EXPECT_EQ(run.Mode(), GameMode::Menu);
    ASSERT_TRUE(run.StepUntil([&] { return run.Mode() == GameMode::Start; }, 10));

    EXPECT_EQ(PlayRecord::runs, runs + 1);
    EXPECT_EQ(PlayRecord::landings, landings) << "the automatic wire is not the player's";
    EXPECT_GE(field.platforms.size(), 2u);
    EXPECT_EQ(run.State()["score"], 0);
    // The first tap of the run: the field stands still until then.
    const float anchorY = PositionOf(field).y;
    run.Step(120);
    EXPECT_EQ(PositionOf(field).y, anchorY);
}

TEST(LandedTap, DrawsThenMovesTheCharacterRaisesTheViewAndScores) {
    Scenario run;
    run.StartRun();
    PlatformManager& field = run.Field();
    Platform& target = run.Target();
    const long landings = PlayRecord::landings;

    const LandingForecast forecast = run.TapWhen(true);
    ASSERT_TRUE(forecast.valid);
    EXPECT_EQ(run.Mode(), GameMode::Drawing);
    // The forecast names the frame in which the wire touches the target.
    run.Step(forecast.frames - 1);
    EXPECT_EQ(PlayRecord::landings, landings);
    run.Step();
    ASSERT_EQ(PlayRecord::landings, landings + 1);

    EXPECT_EQ(field.currentPlatform.Get(), &target);
    EXPECT_EQ(PositionOf(*field.player), PositionOf(target));
    EXPECT_FLOAT_EQ(PositionOf(field).y, PositionOf(target).y);
    EXPECT_EQ(run.State()["score"], 1);
    EXPECT_EQ(run.State()["combo"], 2);
    EXPECT_EQ(run.Mode(), GameMode::Drawing) << "until the next wire's stub has formed";
    ASSERT_TRUE(run.StepUntil([&] { return run.Mode() == GameMode::Playing; }, 4));
    // From now on the field scrolls while it waits.
    const float anchorY = PositionOf(field).y;
    run.Step(10);
    EXPECT_GT(PositionOf(field).y, anchorY);
}

TEST(FailedTap, CostsALifeShakesShowsABrokenHeartRetractsAndTheSameTargetCanBeTriedAgain) {
    Scenario run;
    run.StartRun();
    PlatformManager& field = run.Field();
    Platform& target = run.Target();
    const long failures = PlayRecord::failures;

    ASSERT_TRUE(run.TapWhen(false).valid);
    ASSERT_TRUE(run.StepUntil([&] { return PlayRecord::failures > failures; }, 60));
    EXPECT_EQ(run.State()["health"], 1);
    EXPECT_EQ(run.State()["combo"], 1);
    EXPECT_NE(run.GetScene().Find("Broken Heart"), nullptr);

    // The shake: 0.1 s of real time with an amplitude of 0.4, then the view stands centred again.
    float widest = 0.0f;
    for (int frame = 0; frame < 8; ++frame) {
        run.Step();
        widest = std::max(widest, std::abs(PositionOf(field).x));
    }
    EXPECT_GT(widest, 0.15f);
    EXPECT_LE(widest, 0.4f);
    EXPECT_EQ(PositionOf(field).x, 0.0f);

    // The wire retracts and forms its stub again; then the same target waits.
    ASSERT_TRUE(run.StepUntil([&] { return run.Mode() == GameMode::Playing; }, 120));
    EXPECT_EQ(&run.Target(), &target);
    run.Land();
    EXPECT_EQ(field.currentPlatform.Get(), &target);
}

TEST(LandedTap, OnTheLastPlatformAheadScoresNothingYetLeavesATargetForTheNextWire) {
    Scenario run;
    run.StartRun();
    PlatformManager& field = run.Field();
    field.platforms.resize(1);
    Platform& last = run.Target();
    run.Land();
    EXPECT_EQ(field.currentPlatform.Get(), &last);
    EXPECT_EQ(run.State()["score"], 0) << "with one platform in the queue a landing does not score";
    EXPECT_EQ(run.State()["combo"], 1);
    ASSERT_FALSE(field.platforms.empty());
    EXPECT_NE(field.platforms.front().Get(), nullptr);
    EXPECT_EQ(run.Mode(), GameMode::Playing) << "the next wire formed its stub toward the new target";
}

TEST(RunEnd, TheLastLifeEndsTheRunAtOnce) {
    Scenario run;
    run.StartRun();
    run.Fail();
    ASSERT_TRUE(run.StepUntil([&] { return run.Mode() == GameMode::Playing; }, 120));
    run.Fail();
    EXPECT_EQ(run.Mode(), GameMode::End);
    EXPECT_EQ(run.State()["health"], 0);
}

TEST(RunEnd, ThePlatformSinkingOutOfViewEndsTheRun) {
    Scenario run;
    run.StartRun();
    run.Land();
    ASSERT_TRUE(run.StepUntil([&] { return run.Mode() != GameMode::Playing; }, 3000));
    EXPECT_EQ(run.Mode(), GameMode::End);
    EXPECT_EQ(run.State()["health"], 2);
    // Nothing moves any more.
    const float anchorY = PositionOf(run.Field()).y;
    run.Step(30);
    EXPECT_EQ(PositionOf(run.Field()).y, anchorY);
}

TEST(Restart, TheEndScreensControlReloadsTheSceneIntoTheMenu) {
    Scenario run;
    run.StartRun();
    run.Fail();
    ASSERT_TRUE(run.StepUntil([&] { return run.Mode() == GameMode::Playing; }, 120));
    run.Fail();
    ASSERT_EQ(run.Mode(), GameMode::End);
    const int loads = run.GetScene().LoadCount();

    ASSERT_TRUE(run.Press("Restart Button"));
    run.Step();
    EXPECT_EQ(run.GetScene().LoadCount(), loads + 1);
    EXPECT_EQ(run.Mode(), GameMode::Menu);
    run.Step();
    EXPECT_EQ(run.State()["health"], 2);
    EXPECT_EQ(run.State()["score"], 0);
    EXPECT_EQ(run.State()["playerData"]["LossCount"], 1);
    // And the next run starts as the first did.
    run.StartRun();
}

} // namespace
} // namespace rimshot::testing
