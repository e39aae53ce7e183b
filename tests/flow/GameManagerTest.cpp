#include "flow/GameManager.h"

#include "flow/GameState.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "screens/UIManager.h"
#include "services/AdsManager.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace rimshot {
namespace {

using testing::Harness;
using testing::LogCapture;

constexpr float kFrame = 1.0f / 60.0f;

// A scene of a game manager with its start panel and an ads manager, nothing else: every call into a
// missing manager must pass quietly.
void BuildBareGame(Scene& scene) {
    SceneObject& panel = scene.CreateObject("Panel Start");
    AdsManager& ads = scene.CreateObject("Ads Manager").AddComponent<AdsManager>();
    GameManager& game = scene.CreateObject("Game Manager").AddComponent<GameManager>();
    game.panelStart = panel;
    game.adsManager = ads;
}

TEST(GameManagerCreation, SetsMenuAndSixtyFramesAtEveryLoad) {
    GameState::Mode = GameMode::End;
    Scene scene;
    scene.time.targetFrameRate = 30;
    scene.Load(BuildBareGame);
    EXPECT_EQ(GameState::Mode, GameMode::Menu);
    EXPECT_EQ(scene.time.targetFrameRate, 60);
    EXPECT_EQ(GameManager::instance.Get(), scene.FindObjectOfType<GameManager>());

    GameState::Mode = GameMode::Playing;
    GameManager::instance->Restart();
    EXPECT_EQ(GameState::Mode, GameMode::Playing) << "the reload waits for the frame's end";
    RunFrame(scene, kFrame);
    EXPECT_EQ(scene.LoadCount(), 2);
    EXPECT_EQ(GameState::Mode, GameMode::Menu);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance.Get(), scene.FindObjectOfType<GameManager>())
        << "the new scene's manager";
}

TEST(GameManagerStart, HidesTheStartPanelAndKeepsTheMenuModeWithoutOtherManagers) {
    Scene scene;
    scene.Load(BuildBareGame);
    GameManager::instance->StartGame();
    RunFrame(scene, kFrame);
    EXPECT_FALSE(scene.Find("Panel Start")) << "hidden";
    EXPECT_EQ(GameState::Mode, GameMode::Menu);
    EXPECT_EQ(scene.routines.RunningCount(), 0) << "the start sequence has run through";
}

TEST(GameManagerEnd, SetsEndAndGivesTheAdsTheirChance) {
    Scene scene;
    scene.Load(BuildBareGame);
    GameState::Mode = GameMode::Playing;
    LogCapture log;
    GameManager::instance->EndGame();
    EXPECT_EQ(GameState::Mode, GameMode::End);
    EXPECT_TRUE(log.Contains("OnGameOver"));
    EXPECT_TRUE(log.Errors().empty());
}

// The real game scene. The start and end sequences run as routines of the game manager: the level-up
// screen stops every routine of the interface manager when it closes, and that must not cut them short.
class GameRun : public ::testing::Test {
protected:
    Scene& GetScene() { return harness.GetScene(); }
    UIManager& Interface() { return *UIManager::instance; }
    // Steps until the mode is reached; false when it is not within the frames.
    bool StepUntil(GameMode mode, int frames = 1200) {
        for (int frame = 0; frame < frames && GameState::Mode != mode; ++frame) {
            harness.Step();
        }
        return GameState::Mode == mode;
    }

    Harness harness;
};

TEST_F(GameRun, TheStartSequenceOutlivesTheInterfacesRoutines) {
    ASSERT_TRUE(GameManager::instance && UIManager::instance);
    GameManager::instance->StartGame();
    harness.Step();
    Interface().StopAllRoutines();
    for (int frame = 0; frame < 1200 && GameState::Mode == GameMode::Menu; ++frame) {
        harness.Step();
    }
    EXPECT_EQ(GameState::Mode, GameMode::Start) << "the mode stays Menu until the next wire is ready";
}

TEST_F(GameRun, TheEndSequenceOutlivesTheInterfacesRoutines) {
    ASSERT_TRUE(GameManager::instance && UIManager::instance);
    GameManager::instance->StartGame();
    ASSERT_TRUE(StepUntil(GameMode::Start));
    GameManager::instance->EndGame();
    EXPECT_EQ(GameState::Mode, GameMode::End);
    harness.Step();
    Interface().StopAllRoutines();
    harness.Step(180);
    ASSERT_TRUE(Interface().canvasEndGame);
    EXPECT_TRUE(Interface().canvasEndGame->ActiveSelf()) << "the end screen came up";
    EXPECT_EQ(GameState::Mode, GameMode::End);
}

} // namespace
} // namespace rimshot
