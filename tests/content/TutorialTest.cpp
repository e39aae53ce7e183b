// The tutorial of a first run, driven through the real scene.

#include "Scenario.h"

#include "content/PlayRecord.h"
#include "field/Platform.h"
#include "field/PlatformManager.h"
#include "field/PlatformSpawner.h"
#include "field/RotationType.h"
#include "platform/core/Scene.h"
#include "progress/DifficultyManager.h"
#include "progress/PlayerData.h"
#include "progress/StateSerializer.h"

#include <gtest/gtest.h>

#include <string>

namespace rimshot::testing {
namespace {

TEST(Tutorial, TwoFixedPlatformsNoScrollAndItEndsAtTheFifthLanding) {
    Scenario run(/*tutorialPlayed=*/false);
    run.StartRun();
    PlatformManager& field = run.Field();
    ASSERT_TRUE(field.isTutorial);
    // Both platforms are indexed below, so a shorter list has to stop the test here.
    ASSERT_GE(field.platforms.size(), 2u);
    const PlatformSpawner& spawner = *field.spawner;
    Platform& right = *field.platforms[0];
    Platform& left = *field.platforms[1];
    EXPECT_FLOAT_EQ(right.GetTransform().Position().x, spawner.rightBorder);
    // The second platform mirrors the first, at the same distance left of the middle.
    EXPECT_FLOAT_EQ(left.GetTransform().Position().x, -spawner.rightBorder);
    EXPECT_EQ(right.rotationType, static_cast<int>(RotationType::None));
    EXPECT_EQ(left.rotationType, static_cast<int>(RotationType::None));
    ASSERT_TRUE(field.tutorialGameobject->ActiveSelf());

    // Read before the landing, so that a turn during the wire's flight or at its landing would
    // show.
    const float angle = right.CurrentAngle();
    run.Land();
    EXPECT_EQ(right.CurrentAngle(), angle) << "a tutorial platform does not turn";
    // However long the player waits, the view stands still.
    const float anchorY = field.GetTransform().Position().y;
    run.Step(600);
    EXPECT_EQ(field.GetTransform().Position().y, anchorY);
    // Waiting costs nothing: after 600 idle frames the run still goes on.
    EXPECT_EQ(run.Mode(), GameMode::Playing);

    run.Land();
    EXPECT_FALSE(field.tutorialGameobject->ActiveSelf()) << "the hand goes after the second landing";
    run.Land();
    run.Land();
    // Four landings are not enough, and the preference is written only with the fifth.
    EXPECT_TRUE(field.isTutorial);
    EXPECT_EQ(run.GetScene().prefs.GetInt("TutorialPlayed"), 0);
    run.Land();
    EXPECT_FALSE(field.isTutorial);
    EXPECT_EQ(run.GetScene().prefs.GetInt("TutorialPlayed"), 1);
    EXPECT_EQ(run.State()["tutorial"], false);

    // Taken after the fifth landing, so only scrolling that follows the end of the tutorial
    // counts.
    const float afterTutorial = field.GetTransform().Position().y;
    run.Step(30);
    EXPECT_GT(field.GetTransform().Position().y, afterTutorial) << "the field scrolls again";
}

TEST(Tutorial, ARunLostBeforeItsEndLeavesItForTheNextRun) {
    Scenario run(/*tutorialPlayed=*/false);
    run.StartRun();
    // Past the two fixed platforms, whose landing zones face the wire.
    run.Land();
    run.Land();
    run.Fail();
    // The first failure takes one of the two lives; the second tap has to wait until play resumes.
    ASSERT_TRUE(run.StepUntil([&] { return run.Mode() == GameMode::Playing; }, 120));
    run.Fail();
    ASSERT_EQ(run.Mode(), GameMode::End);
    ASSERT_TRUE(run.Press("Restart Button"));
    // Gives the scene frames to load and its components to start before the field is looked up
    // again.
    run.Step(2);
    // Two landings and a lost run leave the preference unset, which is why the new scene begins
    // with the tutorial.
    EXPECT_EQ(run.GetScene().prefs.GetInt("TutorialPlayed"), 0);
    EXPECT_TRUE(run.Field().isTutorial);
}

// Saves at a high level with the tutorial not yet played (a lost preferences file does it): the two fixed
// platforms never turn, so each is reached from one direction only, and at a high level's landing-zone
// size the second one could not be landed on at all.
TEST(Tutorial, IsPassedWithoutAFailureAtAnyLevel) {
    for (const int level : {1, 30, 40, 60, 100}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Scenario run(/*tutorialPlayed=*/false);
        PlayerData record;
        record.currentLevel = level;
        StateSerializer::SaveData(record, DifficultyManager::saveFileName);
        run.GetScene().RequestReload();
        run.Step(2);
        ASSERT_EQ(run.State()["level"], level);
        ASSERT_TRUE(run.Field().isTutorial);

        const long failures = PlayRecord::failures;
        const long landings = PlayRecord::landings;
        for (long frame = 0; frame < 1800 && run.Field().isTutorial; frame += 30) {
            run.PlayWithBot(30);
        }
        EXPECT_FALSE(run.Field().isTutorial);
        EXPECT_EQ(run.GetScene().prefs.GetInt("TutorialPlayed"), 1);
        EXPECT_GE(PlayRecord::landings - landings, 5);
        EXPECT_EQ(PlayRecord::failures, failures);
    }
}

} // namespace
} // namespace rimshot::testing
