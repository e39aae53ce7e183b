#include "screens/UIManager.h"

#include "field/Heart.h"
#include "field/Life.h"
#include "field/Player.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiText.h"
#include "progress/ComboManager.h"
#include "progress/DifficultyManager.h"
#include "progress/ProgressManager.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The hearts row: each heart's halves as 'F' (full), 'E' (empty) or '-' (not shown), hearts apart.
std::string Row(const UIManager& ui) {
    std::string row;
    for (const Ref<Heart>& heart : ui.hearts) {
        row += row.empty() ? "" : " ";
        for (const Ref<Life>& life : heart->lives) {
            row += !life->Owner().ActiveSelf() ? '-' : life->IsEmpty() ? 'E' : 'F';
        }
    }
    return row;
}

// The interface with every element the core loop shows, the managers it reads, the character whose
// lives it shows and the game manager that starts and ends runs. The record is kept across reloads.
class Screens : public ::testing::Test {
protected:
    Screens() {
        GameState::Mode = GameMode::Menu;
        ProgressManager::LastMaxScore = 0;
        scene.storage.SetDataFolder(folder.Path());
        scene.Load([](Scene& built) { Build(built); });
    }
    ~Screens() override { ProgressManager::LastMaxScore = 0; }

    static Ref<SceneObject> Element(Scene& built, const char* name, bool active = true) {
        SceneObject& element = built.CreateObject(name);
        element.SetActive(active);
        return element;
    }
    static Ref<UiText> Text(Scene& built, const char* name, bool active = true) {
        return &Element(built, name, active)->AddComponent<UiText>();
    }
    static Ref<Slider> Bar(Scene& built, const char* name, bool active = true) {
        return &Element(built, name, active)->AddComponent<Slider>();
    }

    static void Build(Scene& built) {
        SceneObject& managers = built.CreateObject("Managers");
        managers.AddComponent<ComboManager>();
        DifficultyManager& difficulty = managers.AddComponent<DifficultyManager>();
        UIManager& ui = built.CreateObject("Interface").AddComponent<UIManager>();
        difficulty.uiManager = ui;
        built.CreateObject("Game").AddComponent<GameManager>().uiManager = ui;

        Player& player = built.CreateObject("Player").AddComponent<Player>();
        player.uiManager = ui;
        ui.player = player;
        ui.livesGrid = &Element(built, "Lives")->AddComponent<RectTransform>();
        ui.heartPrefab = [](Scene& into) -> SceneObject& { return HeartTemplate{}.Build(into); };
        ui.lostHeartParticleSystem = &Element(built, "Lost Heart")->AddComponent<ParticleSystem>();

        ui.canvasMenu = Element(built, "Menu");
        ui.canvasTitle = Element(built, "Title");
        ui.canvasInGame = Element(built, "In Game", false);
        ui.canvasEndGame = Element(built, "End Game", false);
        ui.canvasLevelUp = Element(built, "Level Up", false);
        ui.panelPlay = Element(built, "Play");
        ui.panelPlay->AddComponent<Button>();
        ui.inGameScoreCanvasGroup = &ui.canvasInGame->AddComponent<CanvasGroup>();
        ui.inGameScoreCanvasGroup->alpha = 0.0f;
        ui.scoreInGameText = Text(built, "Score");
        ui.scoreInGameShadowText = Text(built, "Score Shadow");
        ui.levelCurrentText = Text(built, "Level");
        ui.levelNextText = Text(built, "Next Level");
        ui.levelSlider = Bar(built, "Level Bar");
        ui.maxProgressSlider = Bar(built, "Best Progress", false);

        ui.passedLevelText = Text(built, "Passed Level");
        ui.passedLevelScoreText = Text(built, "Passed Level Score");
        ui.backgroundGameobject = Element(built, "Level Up Background", false);

        ui.endCanvasGroup = &ui.canvasEndGame->AddComponent<CanvasGroup>();
        ui.panelEnd = Element(built, "End Panel", false);
        ui.panelEnd->AddComponent<Button>().SetInteractable(false);
        ui.endNewBestScoreVisual = Element(built, "New Best", false);
        ui.endBestScoreVisual = Element(built, "Best", false);
        ui.lastBestScore = Text(built, "Last Best");
        ui.levelEndSlider = Bar(built, "End Level Bar");
        ui.levelEndCurrentText = Text(built, "End Level");
        ui.levelEndNextText = Text(built, "End Next Level");
        ui.levelEndPercentText = Text(built, "Percent", false);
        ui.levelEndPercentText->text = "authored";
        ui.scoreEndGameText = Text(built, "End Score");
    }

    UIManager& Ui() { return *UIManager::instance; }
    DifficultyManager& Difficulty() { return *DifficultyManager::instance; }
    GameManager& Game() { return *GameManager::instance; }
    Player& Character() { return *Ui().player; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrame(scene, kFrame);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // The reload happens after a frame; the new scene's components start in the next.
    void Reload() {
        scene.RequestReload();
        Frames(2);
    }
    // Booster-chain landings score 3 each.
    void ScoreUpTo(int score) {
        while (Difficulty().CurrentScore() < score) {
            Difficulty().AddScore();
        }
    }
    static bool IsActive(const Ref<SceneObject>& element) { return element->ActiveSelf(); }

    // The scene's helpers log what this small scene lacks (a camera, sorting layers).
    testing::LogCapture log;
    testing::TempFolder folder;
    Scene scene;
};

TEST(Lives, AHeartHoldsTwoLivesAndAnOddLifeMakesAHalfHeartLast) {
    const struct {
        int health;
        const char* row;
    } cases[] = {{0, ""}, {1, "F-"}, {2, "FF"}, {3, "FF F-"}, {5, "FF FF F-"}};
    for (const auto& c : cases) {
        Scene scene;
        Player& player = scene.CreateObject("Player").AddComponent<Player>();
        UIManager& ui = scene.CreateObject("Interface").AddComponent<UIManager>();
        RectTransform& grid = scene.CreateObject("Lives").AddComponent<RectTransform>();
        ui.player = player;
        ui.livesGrid = grid;
        ui.heartPrefab = [](Scene& into) -> SceneObject& { return HeartTemplate{}.Build(into); };
        player.SetHealth(c.health);
        ui.GenerateLives();
        EXPECT_EQ(Row(ui), c.row) << "Health " << c.health;
        for (const Ref<Heart>& heart : ui.hearts) {
            EXPECT_EQ(heart->GetTransform().Parent(), &grid.GetTransform());
        }
    }
}

TEST_F(Screens, LivesGoFromTheEndOfTheRowWithABurstWhereEachWasLost) {
    Frames(1);
    Character().SetHealth(5);
    Ui().hearts.clear();
    Ui().GenerateLives();
    ParticleSystem& burst = *Ui().lostHeartParticleSystem;

    Ui().LoseLife();
    EXPECT_EQ(Row(Ui()), "FF FF E-");
    EXPECT_EQ(burst.GetTransform().Parent(), &Ui().hearts[2]->GetTransform());
    EXPECT_EQ(burst.ParticleCount(), 1);
    Ui().LoseLife();
    EXPECT_EQ(Row(Ui()), "FF FE E-");
    EXPECT_EQ(burst.GetTransform().Parent(), &Ui().hearts[1]->GetTransform());
    for (int i = 0; i < 5; ++i) {
        Ui().LoseLife();
    }
    EXPECT_EQ(Row(Ui()), "EE EE E-") << "nothing left to lose changes nothing";
}

TEST_F(Screens, TheBestProgressFlagNeverStandsBeyondTheRequiredScore) {
    const struct {
        float progress;
        float flag;
    } cases[] = {{0.95f, 0.82f}, {0.3f, 0.3f}};
    for (const auto& c : cases) {
        Ui().SetMaxProgressFlag(c.progress);
        EXPECT_TRUE(Ui().maxProgressSlider->Owner().ActiveSelf());
        EXPECT_FLOAT_EQ(Ui().maxProgressSlider->Value(), c.flag);
    }
}

TEST_F(Screens, ALostRunLeavesTheFlagAtItsProgressOnTheNextRun) {
    Frames(1);
    ScoreUpTo(6);
    const float progress = Difficulty().LevelProgress();
    Game().EndGame();
    Reload();
    EXPECT_TRUE(Ui().maxProgressSlider->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(Ui().maxProgressSlider->Value(), progress);
}

TEST_F(Screens, ScoreChangesGlideTheLevelBarFromWhereItStands) {
    Frames(1);
    Difficulty().AddScore();
    EXPECT_EQ(Ui().scoreInGameText->text, "3");
    EXPECT_EQ(Ui().scoreInGameShadowText->text, "3");
    Seconds(0.1f);
    const float midway = Ui().levelSlider->Value();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.82f * 0.3f);

    Difficulty().AddScore();
    Frames(1);
    EXPECT_GE(Ui().levelSlider->Value(), midway) << "the bar goes on from where it stood";
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(Ui().levelSlider->Value(), Difficulty().LevelProgress());
    EXPECT_TRUE(Ui().tweener.IsActive()) << "the bar's tween outlives its completion";
}

TEST_F(Screens, TheLevelUpScreenShowsTheLevelJustPassedAndItsScore) {
    Frames(1);
    GameState::Mode = GameMode::Playing;
    ScoreUpTo(12);
    Difficulty().LevelEnd();
    Difficulty().LevelUp();
    EXPECT_EQ(GameState::Mode, GameMode::LevelUp);
    EXPECT_EQ(Ui().passedLevelText->text, "1");
    EXPECT_EQ(Ui().passedLevelScoreText->text, "12");
    EXPECT_TRUE(IsActive(Ui().canvasLevelUp));
    EXPECT_TRUE(IsActive(Ui().backgroundGameobject));
    EXPECT_EQ(Ui().levelCurrentText->text, "2");
    EXPECT_EQ(Ui().levelNextText->text, "3");
    EXPECT_EQ(Ui().scoreInGameText->text, "0");
}

TEST_F(Screens, ResumingHalfwayThroughTheLeavingBringsTheInGameScreenBack) {
    const struct {
        const char* how;
        void (UIManager::*resume)();
    } ways[] = {{"resume control", &UIManager::ResumeFromLevelUp},
                {"back key", &UIManager::EscapeButtonPressed}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        Reload();
        Ui().SetMaxProgressFlag(0.4f);
        Ui().canvasInGame->SetActive(true);
        Ui().inGameScoreCanvasGroup->alpha = 1.0f;
        Ui().ShowLevelUpUI();
        Seconds(0.25f);
        ASSERT_LT(Ui().inGameScoreCanvasGroup->alpha, 1.0f);

        (Ui().*way.resume)();
        EXPECT_EQ(GameState::Mode, GameMode::Playing);
        EXPECT_FALSE(IsActive(Ui().canvasLevelUp));
        EXPECT_FALSE(IsActive(Ui().backgroundGameobject));
        EXPECT_FALSE(Ui().maxProgressSlider->Owner().ActiveSelf());
        Seconds(1.0f);
        EXPECT_TRUE(IsActive(Ui().canvasInGame));
        EXPECT_FLOAT_EQ(Ui().inGameScoreCanvasGroup->alpha, 1.0f);
    }
}

// Until the exit dialog comes, the back key leaves the game from the menu, and only there.
TEST_F(Screens, TheBackKeyQuitsFromTheMenuOnly) {
    const struct {
        GameMode mode;
        bool quits;
    } cases[] = {{GameMode::Menu, true},
                 {GameMode::Start, false},
                 {GameMode::Playing, false},
                 {GameMode::Drawing, false},
                 {GameMode::End, false}};
    for (const auto& back : cases) {
        SCOPED_TRACE(static_cast<int>(back.mode));
        Reload();
        scene.screen.quitRequested = false;
        GameState::Mode = back.mode;
        Ui().EscapeButtonPressed();
        EXPECT_EQ(scene.screen.quitRequested, back.quits);
        EXPECT_EQ(GameState::Mode, back.mode);
    }
}

TEST_F(Screens, TheStartHandsOverFromTheMenuToTheInGameScreen) {
    Frames(1);
    Game().StartGame();
    EXPECT_FALSE(Ui().panelPlay->GetComponent<Button>()->Interactable());
    Seconds(0.55f);
    EXPECT_FALSE(IsActive(Ui().canvasMenu));
    EXPECT_FALSE(IsActive(Ui().canvasTitle));
    EXPECT_TRUE(IsActive(Ui().canvasInGame));
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(Ui().inGameScoreCanvasGroup->alpha, 1.0f);
}

TEST_F(Screens, TheEndPanelTakesATapOnlyAfterTheScreensHaveChanged) {
    Frames(1);
    GameState::Mode = GameMode::Playing;
    Ui().canvasInGame->SetActive(true);
    Game().EndGame();
    const Button& restart = *Ui().panelEnd->GetComponent<Button>();
    Seconds(0.55f);
    EXPECT_TRUE(IsActive(Ui().canvasEndGame));
    EXPECT_TRUE(IsActive(Ui().panelEnd));
    EXPECT_FALSE(IsActive(Ui().canvasInGame));
    Seconds(0.9f);
    EXPECT_FALSE(restart.Interactable());
    Seconds(0.15f);
    EXPECT_TRUE(restart.Interactable());
}

TEST_F(Screens, TheEndScreenShowsTheScoreTheLevelAndFromSixtyPercentTheProgress) {
    const struct {
        int hitsAfterBracket;
        bool shown;
        const char* percent;
    } cases[] = {{29, false, "authored"},
                 {30, true, "60% COMPLETED"},
                 {50, true, "100% COMPLETED"},
                 {60, true, "100% COMPLETED"}};
    for (const auto& c : cases) {
        Reload();
        Difficulty().platformsHitAfterLevelBracket = c.hitsAfterBracket;
        Game().EndGame();
        Seconds(0.55f);
        SCOPED_TRACE(::testing::Message() << c.hitsAfterBracket << " hits after the bracket");
        EXPECT_EQ(Ui().levelEndPercentText->Owner().ActiveSelf(), c.shown);
        EXPECT_EQ(Ui().levelEndPercentText->text, c.percent);
        EXPECT_FLOAT_EQ(Ui().levelEndSlider->Value(), Difficulty().LevelProgress());
        EXPECT_EQ(Ui().levelEndCurrentText->text, "1");
        EXPECT_EQ(Ui().levelEndNextText->text, "2");
    }
}

TEST_F(Screens, OnlyAScoreAboveTheStoredBestShowsTheNewBestBlock) {
    const struct {
        int storedBest;
        bool newBest;
    } cases[] = {{5, true}, {6, false}, {7, false}};
    for (const auto& c : cases) {
        ProgressManager::LastMaxScore = c.storedBest;
        Reload();
        ScoreUpTo(6);
        Game().EndGame();
        Seconds(0.55f);
        SCOPED_TRACE(::testing::Message() << "best " << c.storedBest);
        EXPECT_EQ(IsActive(Ui().endNewBestScoreVisual), c.newBest);
        EXPECT_EQ(IsActive(Ui().endBestScoreVisual), !c.newBest);
        EXPECT_EQ(Ui().scoreEndGameText->text, "6");
        if (!c.newBest) {
            EXPECT_EQ(Ui().lastBestScore->text, std::to_string(c.storedBest));
        }
    }
}

} // namespace
} // namespace rimshot
