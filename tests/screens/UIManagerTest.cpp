/*
 * Plays through the screens of the real game scene: the tests press controls by name, let a
 * measured time pass, then compare the list of shown screens and the fields of the managers. A
 * restart or reset rebuilds the scene, so a Ref to the old UIManager goes empty while Ui() finds
 * the new one; tests use that to tell a reload from a change of screen. What must outlive the
 * reload travels in UIManager's statics and in the saved records. Waits are chosen to fall just
 * before or after an animation's end, so changing a duration in the screens can break them.
 */
#include "screens/UIManager.h"

#include "ScreensFixture.h"
#include "field/Heart.h"
#include "field/Life.h"
#include "field/Player.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiText.h"
#include "progress/SaveRecords.h"
#include "progress/StateSerializer.h"
#include "skins/SkinScriptableObject.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace rimshot::testing {
namespace {

using Names = std::vector<std::string>;

// The hearts row: each heart's halves as 'F' (full), 'E' (empty) or '-' (not shown), hearts apart.
std::string Row(const UIManager& ui) {
    // A life that is not shown is marked before its emptiness is looked at, so a half heart reads
    // "F-" or "E-" whatever its hidden half holds. Three lives give "FF F-".
    std::string row;
    for (const Ref<Heart>& heart : ui.hearts) {
        row += row.empty() ? "" : " ";
        for (const Ref<Life>& life : heart->lives) {
            row += !life->Owner().ActiveSelf() ? '-' : life->IsEmpty() ? 'E' : 'F';
        }
    }
    return row;
}

SkinScriptableObject UnlockedSkin() {
    // The skeleton is made anew on each call, and the tests compare it by pointer, so two of these
    // skins stay distinct even with the same id and name.
    SkinScriptableObject skin;
    skin.id = 7;
    skin.challenge = {Challenges::ResetCount, 1, "Reset once"};
    skin.skeletonAsset = std::make_shared<SkeletonData>("Test Skin");
    return skin;
}

// The panel must carry a Button, as the result of the lookup is used directly.
bool IsInteractable(const Ref<SceneObject>& panel) {
    return panel->GetComponent<Button>()->Interactable();
}

using ScreenFlow = ScreensTest;

TEST_F(ScreenFlow, MenuRunLevelUpResumeEndAndRestart) {
    Seconds(0.6f);
    EXPECT_EQ(Shown(), (Names{"canvasMenu", "canvasTitle"}));
    EXPECT_EQ(GameState::Mode, GameMode::Menu);

    StartRun();
    EXPECT_EQ(Shown(), Names{"canvasInGame"});
    EXPECT_FLOAT_EQ(Ui().inGameScoreCanvasGroup->alpha, 1.0f);

    CompleteLevel();
    EXPECT_EQ(GameState::Mode, GameMode::LevelUp);
    Seconds(0.6f);
    EXPECT_EQ(Shown(), Names{"canvasLevelUp"});

    harness.PressAndStep("levelUpResume");
    // Play may go on in either mode after a resume, so both are accepted.
    EXPECT_TRUE(GameState::Mode == GameMode::Playing || GameState::Mode == GameMode::Drawing);
    Seconds(0.6f);
    EXPECT_EQ(Shown(), Names{"canvasInGame"});

    EndRun();
    EXPECT_EQ(GameState::Mode, GameMode::End);
    EXPECT_EQ(Shown(), Names{"canvasEndGame"});
    // The end panel takes a tap about 1.5 s after the run ended: 0.5 s for the in-game screen to leave,
    // 1 s for the end screen.
    Seconds(0.85f);
    // EndRun has already let 0.6 s pass, so this is 1.45 s after the end, just short of the 1.5 s
    // at which the panel opens for taps.
    EXPECT_FALSE(IsInteractable(Ui().panelEnd));
    const Ref<UIManager> ended = &Ui();
    harness.PressAndStep("panelEnd");
    // The extra frame gives a wrongly accepted tap time to reload the scene; without it the Ref
    // could still be set and hide the mistake.
    harness.Step();
    EXPECT_TRUE(ended) << "a tap too early does nothing";
    Seconds(0.1f);
    // Two frames and 0.1 s later the run ended about 1.58 s ago, past the limit.
    EXPECT_TRUE(IsInteractable(Ui().panelEnd));
    harness.PressAndStep("panelEnd");
    harness.Step(2);
    EXPECT_FALSE(ended) << "the restart reloads the scene";
    Seconds(0.6f);
    EXPECT_EQ(GameState::Mode, GameMode::Menu);
    EXPECT_EQ(Shown(), (Names{"canvasMenu", "canvasTitle"}));
}

TEST_F(ScreenFlow, TheMenuTitleIgnoresTouchesAndItsFiguresPlayTheirNames) {
    // The two figures spell their animations differently, "start" here and "Start" below, and the
    // names must match in case.
    EXPECT_EQ(Ui().titleAnimation->state.GetCurrent(0)->Name(), "start");
    for (const Ref<SceneObject>& element : Ui().titleElements) {
        std::vector<UiGraphic*> graphics;
        element->GetComponentsInChildren(graphics, true);
        for (const UiGraphic* graphic : graphics) {
            EXPECT_FALSE(graphic->raycastTarget) << graphic->Owner().name;
        }
    }
    EXPECT_EQ(Ui().bestScoreAnimation->state.GetCurrent(0)->Name(), "Start");
    // Five seconds outlast both opening animations, after which the idle ones must have taken
    // over.
    Seconds(5.0f);
    EXPECT_EQ(Ui().titleAnimation->state.GetCurrent(0)->Name(), "idle");
    EXPECT_EQ(Ui().bestScoreAnimation->state.GetCurrent(0)->Name(), "Idle");
}

TEST_F(ScreenFlow, TheEndPopupsSkinsControlReloadsStraightIntoTheSkinsScreen) {
    StartRun();
    EndRun();
    // Taken before the press, so that its emptying proves that this scene was torn down.
    const Ref<UIManager> ended = &Ui();
    harness.PressAndStep("endPopupSkins");
    harness.Step(2);
    ASSERT_FALSE(ended);
    // The static flag is what tells the rebuilt scene to come up on the skins. It stays set while
    // they are open and is cleared on the way back to the menu, or the next reload would land here
    // again.
    EXPECT_TRUE(UIManager::skinsAreOpen);
    Seconds(0.6f);
    EXPECT_EQ(Shown(), (Names{"canvasTitle", "canvasSkins"}));
    EXPECT_FALSE(Ui().canvasMenu->ActiveSelf()) << "the menu comes only when the skins screen is left";

    harness.BackAndStep();
    Seconds(1.1f);
    EXPECT_EQ(Shown(), (Names{"canvasMenu", "canvasTitle"}));
    EXPECT_FALSE(UIManager::skinsAreOpen);
}

TEST_F(ScreenFlow, AResetThatUnlockedASkinReloadsIntoTheMenuWithTheEndPopup) {
    // The level is written straight into the player's data, past the code that would normally
    // raise it, so the button has to be brought up to date by hand before it can be pressed.
    Difficulty().playerData.currentLevel = 30;
    Ui().ToggleResetButton();
    // The first reset meets the challenge of the catalogue's first reset skin.
    const SkinScriptableObject skin = FirstSkinOf(Challenges::ResetCount);
    // The test stands on one reset being enough. If the catalogue changes, it stops here and not
    // at a puzzling screen list further down.
    ASSERT_EQ(skin.challenge.count, 1);
    OpenSettings();
    harness.PressAndStep("resetButton");
    EXPECT_TRUE(Shows("resetPopup"));
    const Ref<UIManager> before = &Ui();
    harness.PressAndStep("resetConfirm");
    harness.Step(2);
    ASSERT_FALSE(before);

    EXPECT_EQ(ProgressManager::ProgressData().ResetCount, 1);
    EXPECT_EQ(Difficulty().CurrentLevel(), 1);
    // The new UIManager has already used up the announcement: both the flag and the static are
    // clear, yet the popup below still shows the skin. A static left set would bring the popup
    // back on the next reload.
    EXPECT_FALSE(Ui().DidUnlockNewSkin);
    EXPECT_EQ(UIManager::lastUnlockedSkinAsset, nullptr) << "cleared before the new scene's first frame";
    Seconds(0.6f);
    EXPECT_EQ(Shown(), (Names{"canvasMenu", "canvasTitle", "canvasEndGame", "endPopupPanel"}));
    // The popup lives under the end screen's canvas, so that canvas is up over the menu; its
    // restart panel must stay hidden.
    EXPECT_FALSE(Ui().panelEnd->ActiveSelf());
    EXPECT_EQ(Ui().unlockedSkin->skeletonData, skin.skeletonAsset);
    EXPECT_EQ(Ui().unlockedSkinDescription->text, skin.challenge.description);

    StartRun();
    EXPECT_EQ(Shown(), Names{"canvasInGame"}) << "the popup is gone once the next run starts";
}

TEST_F(ScreenFlow, TheEndPopupsSkinsControlOverTheMenuOpensTheSkinsWithoutAReload) {
    SkinScriptableObject skin = UnlockedSkin();
    // Announcing the skin fills the statics and the reset then reloads, which gives the popup over
    // the menu without playing a run or depending on the catalogue.
    Ui().SetupEndPopup(skin);
    Difficulty().ResetPlayerData();
    harness.Step(2);
    Seconds(0.6f);
    ASSERT_TRUE(Shows("endPopupPanel"));
    // Taken after the reset's reload, so it watches the scene that the press below must leave
    // standing. From the end screen the same control does reload.
    const Ref<UIManager> menu = &Ui();
    harness.PressAndStep("endPopupSkins");
    EXPECT_FALSE(Shows("endPopupPanel"));
    Seconds(1.1f);
    EXPECT_TRUE(menu) << "no reload";
    EXPECT_TRUE(Shows("canvasSkins"));
    EXPECT_FALSE(Shows("canvasMenu"));
}

TEST_F(ScreenFlow, TheSkinsControlSwapsTheMenuForTheSkinsScreenAndTheBackButtonSwapsBack) {
    Seconds(0.6f);
    harness.PressAndStep("menuSkins");
    Seconds(0.5f);
    EXPECT_FALSE(Shows("canvasMenu")) << "the menu leaves first";
    EXPECT_TRUE(Shows("canvasSkins"));
    // Now 1.05 s after the press: half a second for the menu to leave and about as long for the
    // skins screen to settle.
    Seconds(0.55f);
    ASSERT_TRUE(Ui().backButton->Interactable()) << "the back button takes taps once the screen is in";
    harness.PressAndStep("backButton");
    // The button locks on the first tap, so a second one can't start another swap while this one
    // runs. It must be open again at the end, or the next visit to the skins would have no way
    // back.
    EXPECT_FALSE(Ui().backButton->Interactable()) << "further taps wait for the screen change";
    Seconds(1.1f);
    EXPECT_EQ(Shown(), (Names{"canvasMenu", "canvasTitle"}));
    EXPECT_TRUE(Ui().backButton->Interactable());
}

TEST_F(ScreenFlow, AResetWithoutAnUnlockReloadsIntoThePlainMenu) {
    // One reset done, its skin unlocked already: the second reset meets no new challenge.
    ProgressManager::ProgressData().ResetCount = 1;
    // This check uses up the unlock that belongs to the first reset. The assertion makes sure that
    // it did happen here, since otherwise the reset below would announce it and show the popup.
    ASSERT_TRUE(Skins().CheckForChallengeComplete(false));
    Difficulty().playerData.currentLevel = 30;
    Difficulty().ResetPlayerData();
    harness.Step(2);
    Seconds(0.6f);
    EXPECT_EQ(Shown(), (Names{"canvasMenu", "canvasTitle"}));
    EXPECT_EQ(ProgressManager::ProgressData().ResetCount, 2);
}

// The reward is on disk before the player record goes: a stop between the two loses no reset.
TEST_F(ScreenFlow, TheResetSavesItsRewardBeforeItRemovesThePlayerRecord) {
    Difficulty().playerData.currentLevel = 30;
    Difficulty().ResetPlayerData();
    const std::filesystem::path folder = harness.DataFolder();
    // The file is read before any wait for pending writes, so the reward has to be on disk when
    // ResetPlayerData returns. Moving the wait above this line would let a late write pass
    // unnoticed.
    std::ifstream in(folder / "ProgressData.sav", std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const SaveRecords::Record stored = SaveRecords::Decode(bytes.str());
    // Checked first because std::get throws when the record holds another type.
    ASSERT_TRUE(std::holds_alternative<ProgressData>(stored));
    // The removal of the player record may still be queued, so it is looked for only after the
    // queue has drained.
    StateSerializer::WaitForPendingWrites();
    EXPECT_FALSE(std::filesystem::exists(folder / "PlayerData.sav"));
    EXPECT_EQ(std::get<ProgressData>(stored).ResetCount, 1);
}

using EndScreen = ScreensTest;

TEST_F(EndScreen, OnlyAScoreAboveTheStoredBestShowsTheNewBestBlock) {
    const struct {
        int storedBest;
        bool newBest;
    } cases[] = {{5, true}, {6, false}, {7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "best " << c.storedBest);
        // The stored best is set before the run ends, as that is when the score is compared with
        // it. A score of 6 beats 5, while an equal 6 is no new best.
        ProgressManager::LastMaxScore = c.storedBest;
        // The mode is set by hand, which skips the menu and the wait for the in-game screen.
        GameState::Mode = GameMode::Playing;
        ScoreUpTo(6);
        EndRun();
        EXPECT_EQ(Ui().endNewBestScoreVisual->ActiveSelf(), c.newBest);
        EXPECT_EQ(Ui().endBestScoreVisual->ActiveSelf(), !c.newBest);
        EXPECT_EQ(Ui().scoreEndGameText->text, "6");
        if (c.newBest) {
            EXPECT_EQ(Ui().newBestScoreAnimation->state.GetCurrent(0)->Name(), "New Best Start");
        } else {
            EXPECT_EQ(Ui().lastBestScore->text, std::to_string(c.storedBest));
        }
        // The next row needs a scene whose end screen has not been shown yet.
        GetScene().RequestReload();
        harness.Step(2);
    }
}

TEST_F(EndScreen, ThePercentLineShowsFromSixtyPercent) {
    // Level 1 takes 50 hits: 30 of 50 is the 60% limit itself, and 29 of 50 is 58%, which stays
    // hidden.
    const struct {
        int hitsAfterBracket;
        bool shown;
        const char* percent;
    } cases[] = {{29, false, nullptr}, {30, true, "60% COMPLETED"}, {50, true, "100% COMPLETED"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hitsAfterBracket << " hits after the bracket");
        // Read from each row's fresh scene, because below the limit the text must be left as it
        // was authored.
        const std::string authored = Ui().levelEndPercentText->text;
        Difficulty().platformsHitAfterLevelBracket = c.hitsAfterBracket;
        GameState::Mode = GameMode::Playing;
        EndRun();
        EXPECT_EQ(Ui().levelEndPercentText->Owner().ActiveSelf(), c.shown);
        EXPECT_EQ(Ui().levelEndPercentText->text, c.percent != nullptr ? c.percent : authored);
        EXPECT_FLOAT_EQ(Ui().levelEndSlider->Value(), Difficulty().LevelProgress());
        EXPECT_EQ(Ui().levelEndCurrentText->text, "1");
        EXPECT_EQ(Ui().levelEndNextText->text, "2");
        GetScene().RequestReload();
        harness.Step(2);
    }
}

TEST_F(EndScreen, AnAnnouncedUnlockShowsTheEndPopupOverTheEndScreen) {
    SkinScriptableObject skin = UnlockedSkin();
    Ui().SetupEndPopup(skin);
    // The static is filled on the announcement and not at the end of the run, so it is there if a
    // reload comes in between.
    EXPECT_EQ(UIManager::lastUnlockedSkinAsset, skin.skeletonAsset);
    Seconds(0.1f);
    EXPECT_TRUE(Shows("inGamePopup")) << "the unlock popup plays";
    GameState::Mode = GameMode::Playing;
    EndRun();
    EXPECT_TRUE(Shows("endPopupPanel"));
    harness.PressAndStep("endPopupClose");
    // Closing takes away the popup alone; the end screen beneath it stays.
    EXPECT_FALSE(Shows("endPopupPanel"));
    EXPECT_TRUE(Shows("canvasEndGame"));
}

TEST_F(EndScreen, UnlockPopupsPlayOneAtATimeInTheOrderOfTheUnlocks) {
    SkinScriptableObject first = UnlockedSkin();
    SkinScriptableObject second = UnlockedSkin();
    second.skeletonAsset = std::make_shared<SkeletonData>("Second Skin");
    second.challenge.description = "Play 10 games";
    Ui().SetupEndPopup(first);
    Ui().SetupEndPopup(second);
    harness.Step();
    EXPECT_EQ(Ui().inGamePopupSkin->skeletonData, first.skeletonAsset);
    // A popup is done within 3.1 s, and the second one starts only then. Had the second call
    // replaced the first, the check above would have found the wrong skin.
    Seconds(3.1f);
    EXPECT_EQ(Ui().inGamePopupSkin->skeletonData, second.skeletonAsset);
    EXPECT_EQ(Ui().unlockedSkinDescription->text, "Play 10 games") << "the end popup shows the last one";
    Seconds(3.1f);
    EXPECT_FALSE(Shows("inGamePopup"));
    // The popup is back at its stored position, so the next one starts its move from the same
    // place.
    EXPECT_EQ(Ui().inGamePopup->AnchoredPosition(), Ui().cachedPosition);
}

using InGame = ScreensTest;

TEST_F(InGame, AHeartHoldsTwoLivesAndAnOddLifeMakesAHalfHeartLast) {
    const struct {
        int health;
        const char* row;
    } cases[] = {{1, "F-"}, {2, "FF"}, {3, "FF F-"}, {5, "FF FF F-"}};
    for (const auto& c : cases) {
        Ui().player->SetHealth(c.health);
        // The list is emptied first, so that the row read back holds this row's hearts and none
        // from the scene's start or the row before.
        Ui().hearts.clear();
        Ui().GenerateLives();
        EXPECT_EQ(Row(Ui()), c.row) << "Health " << c.health;
        for (const Ref<Heart>& heart : Ui().hearts) {
            EXPECT_EQ(heart->GetTransform().Parent(), &Ui().livesGrid->GetTransform());
        }
    }
}

TEST_F(InGame, LivesGoFromTheEndOfTheRowWithABurstWhereEachWasLost) {
    Ui().player->SetHealth(5);
    Ui().hearts.clear();
    Ui().GenerateLives();
    ParticleSystem& burst = *Ui().lostHeartParticleSystem;
    Ui().LoseLife();
    // Five lives are the row "FF FF F-". The single life of the last heart goes first, then the
    // second half of the heart before it.
    EXPECT_EQ(Row(Ui()), "FF FF E-");
    // The burst is moved under the heart that lost the life, here the third.
    EXPECT_EQ(burst.GetTransform().Parent(), &Ui().hearts[2]->GetTransform());
    Ui().LoseLife();
    EXPECT_EQ(Row(Ui()), "FF FE E-");
    // Three lives are left, so the last two of these calls find none and must leave the row alone.
    for (int i = 0; i < 5; ++i) {
        Ui().LoseLife();
    }
    EXPECT_EQ(Row(Ui()), "EE EE E-") << "nothing left to lose changes nothing";
}

TEST_F(InGame, TheBestProgressFlagNeverStandsBeyondTheRequiredScore) {
    // 0.95 is cut to 0.82, while 0.3 lies below that limit and passes unchanged.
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

TEST_F(InGame, ScoreChangesGlideTheLevelBarFromWhereItStands) {
    StartRun();
    Difficulty().AddScore();
    EXPECT_EQ(Ui().scoreInGameText->text, std::to_string(Difficulty().CurrentScore()));
    EXPECT_EQ(Ui().scoreInGameShadowText->text, Ui().scoreInGameText->text);
    // Short enough to catch the bar on its way, so the two comparisons below prove that it glides
    // and does not jump.
    Seconds(0.1f);
    const float midway = Ui().levelSlider->Value();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, Difficulty().LevelProgress());
    // A second score during the glide starts a new one. It must set out from the bar's present
    // value, as a start from zero would show as a jump back.
    Difficulty().AddScore();
    harness.Step();
    EXPECT_GE(Ui().levelSlider->Value(), midway) << "the bar goes on from where it stood";
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(Ui().levelSlider->Value(), Difficulty().LevelProgress());
    EXPECT_TRUE(Ui().tweener.IsActive()) << "the bar's tween outlives its completion";
}

TEST_F(InGame, TheLevelUpScreenShowsTheLevelJustPassedAndItsScore) {
    StartRun();
    CompleteLevel();
    // The level has already gone up when this is read, so the screen shows the level before the
    // current one, while the in-game labels have moved on to 2 and 3.
    EXPECT_EQ(Ui().passedLevelText->text, "1");
    EXPECT_EQ(Ui().passedLevelScoreText->text, "12");
    EXPECT_TRUE(Ui().backgroundGameobject->ActiveSelf());
    EXPECT_EQ(Ui().levelCurrentText->text, "2");
    EXPECT_EQ(Ui().levelNextText->text, "3");
}

TEST_F(InGame, ResumingHalfwayThroughTheLeavingBringsTheInGameScreenBack) {
    const char* ways[] = {"resume control", "back key"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        GetScene().RequestReload();
        harness.Step(2);
        StartRun();
        // The flag is put up so that the check for its absence after the resume has something to
        // find.
        Ui().SetMaxProgressFlag(0.4f);
        CompleteLevel();
        Seconds(0.25f);
        // Makes sure that the in-game screen is already fading out; a resume before or after the
        // fade would not test the reversal.
        ASSERT_LT(Ui().inGameScoreCanvasGroup->alpha, 1.0f);
        if (std::string(way) == "back key") {
            harness.BackAndStep();
        } else {
            harness.PressAndStep("levelUpResume");
        }
        EXPECT_TRUE(GameState::Mode == GameMode::Playing || GameState::Mode == GameMode::Drawing);
        EXPECT_FALSE(Ui().canvasLevelUp->ActiveSelf());
        EXPECT_FALSE(Ui().backgroundGameobject->ActiveSelf());
        EXPECT_FALSE(Ui().maxProgressSlider->Owner().ActiveSelf());
        // Long enough for the interrupted fade to have run its course. If the resume did not stop
        // it, it would hide the in-game screen about now.
        Seconds(1.0f);
        EXPECT_TRUE(Ui().canvasInGame->ActiveSelf());
        EXPECT_FLOAT_EQ(Ui().inGameScoreCanvasGroup->alpha, 1.0f);
    }
}

TEST_F(InGame, ALevelUpOffersTheRateUsPanelWhileTheBestLevelIsFive) {
    const struct {
        int maxLevel;
        int rated;
        bool offered;
    } cases[] = {{4, 0, false}, {5, 0, true}, {5, 1, false}, {6, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "best level " << c.maxLevel << ", rated " << c.rated);
        GetScene().RequestReload();
        harness.Step(2);
        // Preferences and records outlast a reload, so each row sets both of its values again and
        // does not inherit those of the row before.
        GetScene().prefs.SetInt(PrefsKeys::Rated, c.rated);
        StartRun();
        // Written just before the level ends, as the offer is decided at the level-up. Only a best
        // level of exactly five qualifies, so 4 and 6 frame it from both sides.
        ProgressManager::ProgressData().MaxLevel = c.maxLevel;
        CompleteLevel();
        Seconds(0.4f);
        EXPECT_EQ(Shows("rateUsCanvasGroup"), c.offered);
        EXPECT_TRUE(Shows("canvasLevelUp"));
    }
}

} // namespace
} // namespace rimshot::testing
