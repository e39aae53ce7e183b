// A booster chain driven through the real scene: one tap lands on the booster, and the wires to the chain
// platforms follow by themselves.

#include "Scenario.h"

#include "content/PlayRecord.h"
#include "field/HorizontalLine.h"
#include "field/HorizontalLineSpawner.h"
#include "field/Platform.h"
#include "field/PlatformManager.h"
#include "field/PlatformSpawner.h"
#include "field/Player.h"
#include "platform/core/Scene.h"
#include "progress/DifficultyManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace rimshot::testing {
namespace {

// A run whose first target is a booster with its chain behind it.
void StartRunOnABooster(Scenario& run) {
    run.Step(2);
    // The first platform of the field's first batch becomes the booster.
    run.Field().spawner->SpawnBooster();
    run.StartRun();
    ASSERT_EQ(run.Target().subCircleTransforms.size(), 3u);
    ASSERT_FALSE(run.Target().ShouldLinkToPrev());
    ASSERT_TRUE(run.Field().platforms[1]->ShouldLinkToPrev());
}

// A finish line across the way to the booster: the wire that breaks it lands on the booster, the level
// rises, and the chain links on while the level-up screen shows.
void PutFinishLineBeforeTheBooster(Scenario& run) {
    Scene& scene = run.GetScene();
    HorizontalLineSpawner* lines = scene.FindObjectOfType<HorizontalLineSpawner>();
    ASSERT_NE(lines, nullptr);
    const float from = run.Field().currentPlatform->GetTransform().Position().y;
    const float to = run.Target().GetTransform().Position().y;
    SceneObject& object = scene.CreateObject("Horizontal line");
    object.tag = "LevelEndLine";
    object.AddComponent<HorizontalLine>().SetupLine((from + to) * 0.5f, lines->materialManager,
                                                    lines->emitterOnDestroyPrefab, lines->lineSprite,
                                                    lines->lineBreakPrefab);
}

TEST(BoosterChain, AChainRightAfterAFinishLineKeepsTheLevelUpScreenAndResumesDrawing) {
    Scenario run;
    StartRunOnABooster(run);
    PutFinishLineBeforeTheBooster(run);
    const int level = run.State()["level"];
    ASSERT_TRUE(run.TapWhen(true).valid);
    PlatformManager& field = run.Field();
    ASSERT_TRUE(run.StepUntil([&] { return run.Mode() == GameMode::LevelUp; }, 300));
    EXPECT_EQ(run.State()["level"], level + 1);

    // The chain's wires keep landing behind the level-up screen; the screen's mode stays, and taps on
    // it shoot nothing.
    const long before = PlayRecord::landings;
    ASSERT_TRUE(run.StepUntil([&] { return field.IsWireDrawing(); }, 120)) << "the chain links on";
    for (int frame = 0; frame < 3; ++frame) {
        run.GetHarness().TapAndStep();
        EXPECT_EQ(run.Mode(), GameMode::LevelUp);
    }

    // Resumed while a chain wire is on its way: Drawing, not Playing, so a tap cannot shoot it again.
    ASSERT_TRUE(run.StepUntil([&] { return field.IsWireDrawing(); }, 120));
    ASSERT_TRUE(run.Press("Resume Button", 5));
    if (field.IsWireDrawing()) {
        EXPECT_EQ(run.Mode(), GameMode::Drawing);
    }
    for (int frame = 0; frame < 600 && field.IsWireDrawing(); ++frame) {
        run.GetHarness().TapAndStep();
    }
    ASSERT_TRUE(run.StepUntil([&] { return run.Mode() == GameMode::Playing; }, 300));
    EXPECT_GT(PlayRecord::landings, before);
    EXPECT_FALSE(run.Target().ShouldLinkToPrev()) << "the chain ran to its end";
    EXPECT_FALSE(field.platforms.empty());
    EXPECT_EQ(field.player->GetTransform().Position(), field.currentPlatform->GetTransform().Position());
    // The next tap lands normally.
    const long landings = PlayRecord::landings;
    run.Land();
    EXPECT_EQ(PlayRecord::landings, landings + 1);
}

TEST(BoosterChain, TheBoosterScoresOneEachChainPlatformThreeAndTheChainRunsByItself) {
    Scenario run;
    StartRunOnABooster(run);
    std::vector<int> scores;
    std::vector<int> combos;
    long landings = PlayRecord::landings;
    ASSERT_TRUE(run.TapWhen(true).valid);
    for (int frame = 0; frame < 300; ++frame) {
        run.Step();
        if (PlayRecord::landings > landings) {
            landings = PlayRecord::landings;
            scores.push_back(run.State()["score"]);
            combos.push_back(run.State()["combo"]);
        }
    }
    // One landing on the booster, then two to four on the chain, all from one tap.
    ASSERT_GE(scores.size(), 3u);
    ASSERT_LE(scores.size(), 5u);
    EXPECT_EQ(scores[0], 1);
    EXPECT_EQ(combos[0], 2) << "the booster's landing resets the combo, then counts its own step";
    for (size_t i = 1; i < scores.size(); ++i) {
        EXPECT_EQ(scores[i] - scores[i - 1], 3) << "chain landing " << i;
    }
    EXPECT_EQ(combos[1], 1) << "a landing that leads on along the chain resets the combo";
    EXPECT_FALSE(run.Target().ShouldLinkToPrev()) << "the chain stops at its last platform";
    EXPECT_EQ(run.Mode(), GameMode::Playing);
}

TEST(BoosterChain, TapsWhileAChainWireIsOnItsWayShootNothing) {
    Scenario run;
    StartRunOnABooster(run);
    PlatformManager& field = run.Field();
    const std::vector<Ref<Platform>> ahead(field.platforms.begin(), field.platforms.end());
    ASSERT_TRUE(run.TapWhen(true).valid);
    // A player hammering the screen: every frame begins a tap. Each landing still moves on by exactly
    // one platform, and the character stands where the field says.
    // Followed as far as the platforms queued at the start reach (the booster and its chain at least).
    const long wanted = std::min<long>(4, static_cast<long>(ahead.size()));
    ASSERT_GE(wanted, 3);
    const long first = PlayRecord::landings;
    long landings = first;
    for (int frame = 0; frame < 600 && landings - first < wanted; ++frame) {
        run.GetHarness().TapAndStep();
        if (PlayRecord::landings > landings) {
            landings = PlayRecord::landings;
            const size_t reached = static_cast<size_t>(landings - first);
            ASSERT_LT(reached, ahead.size() + 1);
            EXPECT_EQ(field.currentPlatform, ahead[reached - 1]) << "landing " << reached;
            EXPECT_EQ(field.player->GetTransform().Position(),
                      field.currentPlatform->GetTransform().Position());
        }
    }
    EXPECT_EQ(landings - first, wanted);
}

} // namespace
} // namespace rimshot::testing
