/*
 * Presses the back key in different states of the interface and checks what closes, what stays and
 * which game mode is left. Together the tests fix an order: an open panel or popup goes first,
 * then the screen beneath it, and only with neither open does the key ask whether to quit. The
 * harness presses controls by name and steps the scene, and Seconds lets fades run on. A check
 * made soon after a press therefore sees a panel still fading.
 */
#include "ScreensFixture.h"
#include "platform/anim/SkeletonData.h"
#include "platform/ui/YesNoDialog.h"
#include "skins/SkinScriptableObject.h"

namespace rimshot::testing {
namespace {

using Names = std::vector<std::string>;
using BackKey = ScreensTest;

TEST_F(BackKey, WithTheSettingsPanelOverTheSkinsScreenClosesOnlyThePanel) {
    Seconds(0.6f);
    harness.PressAndStep("menuSkins");
    Seconds(1.1f);
    ASSERT_TRUE(Shows("canvasSkins"));
    // Opened by a direct call, which puts the panel over the skins screen. One back press may then
    // take away only the upper of the two.
    Ui().ToggleSettingsPanel(true);
    harness.Step();
    harness.BackAndStep();
    Seconds(0.6f);
    EXPECT_FALSE(Shows("settingsPanel"));
    EXPECT_TRUE(Shows("canvasSkins"));
}

TEST_F(BackKey, ClosesAPanelAgainWhileItFadesOut) {
    Seconds(0.6f);
    harness.PressAndStep("socialButtonRect");
    Seconds(0.3f);
    harness.PressAndStep("socialPanel");
    // Stops partway through the fade that pressing the panel started. A back press taken as having
    // nothing to close would bring up the exit dialog here.
    Seconds(0.1f);
    ASSERT_TRUE(Shows("socialPanel"));
    harness.BackAndStep();
    EXPECT_FALSE(Shows("exitDialog")) << "the fading panel is still up, so the back key closes it";
    Seconds(0.6f);
    EXPECT_EQ(Shown(), (Names{"canvasMenu", "canvasTitle"}));
}

// The challenge panel and the skins screen come with the skins; their flags stand in for them here.
TEST_F(BackKey, ClosesTheChallengePanelBeforeTheSkinsScreen) {
    Seconds(0.6f);
    Ui().canvasSkins->SetActive(true);
    Ui().isPopupOpen = true;
    EXPECT_TRUE(Shows("popupPanel"));
    // The flag drops within the step, while the skins screen needs a second press and about a
    // second to fade.
    harness.BackAndStep();
    EXPECT_FALSE(Ui().isPopupOpen);
    EXPECT_TRUE(Shows("canvasSkins"));
    harness.BackAndStep();
    Seconds(1.1f);
    EXPECT_EQ(Shown(), (Names{"canvasMenu", "canvasTitle"}));
}

TEST_F(BackKey, OnTheEndScreenOfAnUnlockClosesTheEndPopupAgainAndAgain) {
    SkinScriptableObject skin;
    skin.skeletonAsset = std::make_shared<SkeletonData>("Test Skin");
    skin.challenge.description = "Play 10 games";
    // Set up before the run, so that the popup appears when the run ends.
    Ui().SetupEndPopup(skin);
    StartRun();
    EndRun();
    ASSERT_TRUE(Shows("endPopupPanel"));
    // The first press closes the popup. The other two find it closed and must change nothing: no
    // exit dialog, and the mode stays End.
    for (int press = 0; press < 3; ++press) {
        harness.BackAndStep();
        EXPECT_FALSE(Shows("endPopupPanel")) << press;
        EXPECT_FALSE(Shows("exitDialog")) << press;
        EXPECT_EQ(GameState::Mode, GameMode::End);
    }
}

TEST_F(BackKey, OnTheLevelUpScreenClosesTheRateUsPanelBeforeResuming) {
    StartRun();
    // Set before the level is completed, so that the level-up brings up the rating panel.
    ProgressManager::ProgressData().MaxLevel = UIManager::kRateUsLevel;
    CompleteLevel();
    Seconds(0.4f);
    ASSERT_TRUE(Shows("rateUsCanvasGroup"));
    harness.BackAndStep();
    Seconds(0.4f);
    EXPECT_FALSE(Shows("rateUsCanvasGroup"));
    EXPECT_EQ(GameState::Mode, GameMode::LevelUp) << "play does not resume under the panel";
    // With the panel gone, the second press leaves the level-up screen and play goes on.
    harness.BackAndStep();
    EXPECT_NE(GameState::Mode, GameMode::LevelUp);
    Seconds(0.6f);
    EXPECT_EQ(Shown(), Names{"canvasInGame"});
}

TEST_F(BackKey, ElsewhereAsksWhetherToLeaveAndAnotherBackAnswersNo) {
    const char* where[] = {"menu", "play", "end screen"};
    for (const char* place : where) {
        SCOPED_TRACE(place);
        // Starts each place from a newly loaded scene, so the run or dialog of the place before
        // does not carry over.
        GetScene().RequestReload();
        harness.Step(2);
        Seconds(0.6f);
        // The end screen passes through both conditions, since a run has to start before it can
        // end; play takes only this one. Making a string compares the text and not the pointers.
        if (std::string(place) != "menu") {
            StartRun();
        }
        if (std::string(place) == "end screen") {
            EndRun();
        }
        const GameMode mode = GameState::Mode;
        harness.BackAndStep();
        EXPECT_TRUE(Shows("exitDialog"));
        Seconds(0.5f);
        EXPECT_EQ(GameState::Mode, mode) << "the question does not pause play";
        harness.BackAndStep();
        EXPECT_FALSE(Shows("exitDialog"));
        // Closing the dialog with the back key counts as no, so the quit flag must still be unset.
        EXPECT_FALSE(GetScene().screen.quitRequested);
    }
}

TEST_F(BackKey, YesToTheExitQuestionQuits) {
    Seconds(0.6f);
    harness.BackAndStep();
    ASSERT_TRUE(YesNoDialog::IsShownIn(GetScene()));
    harness.PressAndStep("dialogYes");
    // Quitting is only a flag on the scene's screen, which lets the test read it and carry on.
    EXPECT_TRUE(GetScene().screen.quitRequested);
}

} // namespace
} // namespace rimshot::testing
