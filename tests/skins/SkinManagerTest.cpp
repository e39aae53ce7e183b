// The skins on the real game scene: unlocks by figures and by videos, the selection at start, the grid's
// cells and the progress record's skin maps.

#include "skins/SkinManager.h"

#include "field/Player.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/SkeletonView.h"
#include "platform/core/Transform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiText.h"
#include "progress/StateSerializer.h"
#include "screens/ScreensFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

// The catalogue's skins the cases use (data/skins.json).
constexpr int kScore20 = 1;
constexpr int kWires2000 = 2;
constexpr int kLevel10 = 3;
constexpr int kVideosOnly = 5;
constexpr int kScore160 = 6;

// Unlocks and the selection are read from the harness's state, while cells and the worn skin are
// read from the scene's objects, so a case can catch the two disagreeing.
class SkinsOnTheScene : public ScreensTest {
protected:
    SkinManager& Manager() { return ScreensTest::Skins(); }
    // Takes a place in the catalogue, as the constants above are; the record's maps are keyed by
    // the skin's id instead. A place out of range throws.
    const SkinScriptableObject& Skin(int index) { return Manager().skinAssets.at(index); }
    std::vector<int> Unlocked() const { return harness.State()["skins"]["unlocked"].get<std::vector<int>>(); }
    int Selected() const { return harness.State()["skins"]["selected"].get<int>(); }
    int OpenedCount() { return GetScene().prefs.GetInt(PrefsKeys::IngameOpenedSkinsCount, 0); }

    // Stores the record, then loads the scene again as a restart of the game does.
    void RestartWith(const ProgressData& progress) {
        // The write runs in the background, so it must be waited for before the reload, or the new
        // scene could read the old record. The reload is only requested here; the steps carry it
        // out.
        StateSerializer::SaveData(progress, ProgressManager::saveFileName);
        StateSerializer::WaitForPendingWrites();
        GetScene().RequestReload();
        harness.Step(2);
    }

    // The skeleton data the cell at this place among the grid's children shows; null for a locked cell.
    const SkeletonData* CellSkin(size_t place) {
        const Transform* picture = Ui().skinsGrid->GetTransform().Children().at(place)->Find("UnlockedSkin");
        return picture == nullptr ? nullptr
                                  : picture->Owner().GetComponent<SkeletonGraphic>()->skeletonData.get();
    }

    // Looks at the first of the player's character animations only.
    const SkeletonData* Worn() { return Manager().player->characterAnimations[0]->skeletonData.get(); }
};

TEST_F(SkinsOnTheScene, AFreshGameHasTheDefaultSkinOnAndTheOthersLocked) {
    const auto skins = harness.State()["skins"];
    EXPECT_EQ(skins["count"], 12);
    EXPECT_EQ(Unlocked(), std::vector<int>{0});
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Worn(), Skin(0).skeletonAsset.get());
    EXPECT_EQ(Ui().skinsGrid->GetTransform().Children().size(), 12u) << "the grid holds one cell a skin";
}

TEST_F(SkinsOnTheScene, BeatingAScoreTargetDuringPlayUnlocksAndAnnouncesTheSkin) {
    StartRun();
    ScoreUpTo(Skin(kScore20).challenge.count);
    EXPECT_EQ(Unlocked(), (std::vector<int>{0, Skin(kScore20).id}));
    EXPECT_TRUE(Ui().DidUnlockNewSkin);
    EXPECT_EQ(UIManager::lastUnlockedSkinAsset, Skin(kScore20).skeletonAsset);
    EXPECT_EQ(OpenedCount(), 1);
    // The unlock is known at once, but the popup and the new cell are checked after two frames.
    harness.Step(2);
    EXPECT_TRUE(Shows("inGamePopup"));
    EXPECT_EQ(CellSkin(kScore20), Skin(kScore20).skeletonAsset.get());
    EXPECT_EQ(Selected(), 0) << "an unlock does not change the selection";
}

// Both unlocks come in one frame, lower skin first, while the first locked cell still stands among the
// grid's children: each new cell must go to its skin's place.
TEST_F(SkinsOnTheScene, TwoUnlocksInOneRunPlayTwoPopupsInOrderAndTheEndPopupShowsTheSecond) {
    StartRun();
    // Writing to the record directly runs no check, so both figures are met before the first call
    // below.
    ProgressData& record = ProgressManager::ProgressData();
    record.MaxScore = Skin(kScore20).challenge.count;
    record.AccumulativeWires = Skin(kWires2000).challenge.count;
    // One check after each of the two changes, as the progress store makes them.
    ASSERT_TRUE(Manager().CheckForChallengeComplete(true));
    ASSERT_TRUE(Manager().CheckForChallengeComplete(true));
    // Each call unlocks one skin even though both targets are already met, so two calls answer
    // true and the third finds nothing left.
    EXPECT_FALSE(Manager().CheckForChallengeComplete(true));
    EXPECT_EQ(Unlocked(), (std::vector<int>{0, Skin(kScore20).id, Skin(kWires2000).id}));
    EXPECT_EQ(OpenedCount(), 2);
    harness.Step();
    EXPECT_EQ(CellSkin(kScore20), Skin(kScore20).skeletonAsset.get());
    EXPECT_EQ(CellSkin(kWires2000), Skin(kWires2000).skeletonAsset.get());
    // The next skin's cell is still a locked one, and the total of 12 shows that the new cells
    // replaced locked ones instead of adding to them.
    EXPECT_EQ(CellSkin(kLevel10), nullptr);
    EXPECT_EQ(Ui().skinsGrid->GetTransform().Children().size(), 12u);

    harness.Step();
    EXPECT_EQ(Ui().inGamePopupSkin->skeletonData, Skin(kScore20).skeletonAsset);
    // Just over three seconds takes the first popup through its turn, so the queued second one is
    // showing.
    Seconds(3.1f);
    EXPECT_EQ(Ui().inGamePopupSkin->skeletonData, Skin(kWires2000).skeletonAsset);
    // The end popup has room for one skin and keeps the latest unlock.
    EXPECT_EQ(Ui().unlockedSkin->skeletonData, Skin(kWires2000).skeletonAsset);
    EXPECT_EQ(Ui().unlockedSkinDescription->text, Skin(kWires2000).challenge.description);
}

TEST_F(SkinsOnTheScene, TheLastVideoUnlocksClosesThePanelAndSelectsTheSkinAFrameLaterWithoutAnnouncement) {
    ProgressData progress;
    // One video short of the requirement, so the panel must show 1 left and the next video unlocks
    // the skin.
    progress.skinVideosWatched = {{Skin(kVideosOnly).id, Skin(kVideosOnly).requiredRewardedVideoCount - 1}};
    RestartWith(progress);
    SkinScriptableObject skin = Skin(kVideosOnly);
    Ui().TurnOnChallengePanel(skin);
    EXPECT_TRUE(Shows("popupPanel"));
    EXPECT_EQ(Ui().popupVideosLeftToUnlock->text, "1");

    Manager().RecordVideoAdWatched(skin);
    EXPECT_FALSE(Shows("popupPanel"));
    // The selection has not moved yet at this point; it is checked again after two frames.
    EXPECT_EQ(Selected(), 0);
    harness.Step(2);
    EXPECT_EQ(Selected(), kVideosOnly);
    EXPECT_EQ(GetScene().prefs.GetInt(PrefsKeys::SelectedSkinIndex), kVideosOnly);
    EXPECT_EQ(Worn(), skin.skeletonAsset.get());
    EXPECT_FALSE(Ui().DidUnlockNewSkin);
    // The counter takes in announced unlocks only, so one earned by videos leaves it at 0. The
    // rating dialog depends on this number.
    EXPECT_EQ(OpenedCount(), 0);
    // Selecting the skin counts as trying it, which clears its notification.
    EXPECT_EQ(ProgressManager::ProgressData().skinNotifications.at(skin.id), false);
    StateSerializer::WaitForPendingWrites();
    EXPECT_EQ(ProgressManager::ProgressData().skinVideosWatched.at(skin.id), skin.requiredRewardedVideoCount);
}

// A skin whose figure was met without a check: the video's check unlocks it, and the video's skin stays
// locked and unselected.
TEST_F(SkinsOnTheScene, AVideoCheckThatUnlocksAnotherSkinSelectsNothing) {
    ProgressManager::ProgressData().MaxScore = Skin(kScore20).challenge.count;
    // The check run by this call does unlock a skin, just not the one passed in, so an unlock
    // alone must not be taken as a reason to select the video's skin.
    Manager().RecordVideoAdWatched(Skin(kVideosOnly));
    EXPECT_EQ(Unlocked(), (std::vector<int>{0, Skin(kScore20).id}));
    harness.Step(2);
    EXPECT_EQ(Selected(), 0);
}

TEST_F(SkinsOnTheScene, AStoredSelectionIsWornWhenUnlockedAndElseFallsBackToTheDefault) {
    // With twelve skins the last place is 11, so 12 is the first value past the end. The locked
    // case names a real skin whose target the record does not meet.
    const struct {
        const char* name;
        int stored;
        int worn;
    } cases[] = {
        {"unlocked", kLevel10, kLevel10},
        {"locked", kScore160, 0},
        {"past the last skin", 12, 0},
        {"negative", -3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the preference and the record have to be in place before the reload, since the
        // selection is settled at the start of the scene.
        GetScene().prefs.SetInt(PrefsKeys::SelectedSkinIndex, c.stored);
        ProgressData progress;
        // The level figure alone unlocks kLevel10 during the start, without any play; kScore160
        // stays locked.
        progress.MaxLevel = Skin(kLevel10).challenge.count;
        RestartWith(progress);
        EXPECT_EQ(Selected(), c.worn);
        EXPECT_EQ(Worn(), Skin(c.worn).skeletonAsset.get());
        // The fallback is also written back: a stored 12 or -3 reads 0 afterwards, while a valid
        // selection is left as it was.
        EXPECT_EQ(GetScene().prefs.GetInt(PrefsKeys::SelectedSkinIndex), c.worn);
    }
}

// The preferences file edited by hand between two starts.
TEST_F(SkinsOnTheScene, ASelectionEditedInThePreferencesFileIsWornAfterARestart) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Open reads it. With kLevel10 at 3 the text ends in "SelectedSkinIndex": 3}.
    std::ofstream(harness.DataFolder() / "prefs.json")
        << R"({"TutorialPlayed": 1, "SelectedSkinIndex": )" << kLevel10 << "}";
    // Opening again takes in the edited values; RestartWith writes only the progress record.
    GetScene().prefs.Open(&GetScene().storage);
    ProgressData progress;
    progress.MaxLevel = Skin(kLevel10).challenge.count;
    RestartWith(progress);
    EXPECT_EQ(Selected(), kLevel10);
    EXPECT_EQ(Worn(), Skin(kLevel10).skeletonAsset.get());
}

TEST_F(SkinsOnTheScene, TheGridGivesEverySkinItsEntriesInTheMapsAndKeepsThoseThere) {
    ProgressData progress;
    // The maps start with a part-watched skin and an id outside the catalogue, so both keeping and
    // filling in are tested.
    progress.skinVideosWatched = {{Skin(kVideosOnly).id, 2}, {1000, 4}};
    progress.skinNotifications = {{Skin(kScore20).id, false}};
    RestartWith(progress);
    const ProgressData& record = ProgressManager::ProgressData();
    for (const SkinScriptableObject& skin : Manager().skinAssets) {
        ASSERT_TRUE(record.skinVideosWatched.contains(skin.id)) << skin.id;
        ASSERT_TRUE(record.skinNotifications.contains(skin.id)) << skin.id;
    }
    EXPECT_EQ(record.skinVideosWatched.at(Skin(kVideosOnly).id), 2);
    EXPECT_EQ(record.skinVideosWatched.at(1000), 4) << "an id no skin has stays";
    // A skin without an entry starts with 0 videos and, below, with its notification on.
    EXPECT_EQ(record.skinVideosWatched.at(Skin(kScore20).id), 0);
    EXPECT_FALSE(record.skinNotifications.at(Skin(kScore20).id));
    EXPECT_TRUE(record.skinNotifications.at(Skin(kLevel10).id));
    EXPECT_FALSE(record.skinNotifications.at(0)) << "the selected skin has been tried";
}

TEST_F(SkinsOnTheScene, TheChallengePanelShowsProgressBarAndVideosLeft) {
    // The expected bar is 12 / 50 = 0.24.
    ProgressManager::ProgressData().AccumulativeWires = 12;
    // Id 99 belongs to the skin made by hand below. The panel finds its videos by id: 3 required
    // less 1 watched leaves 2.
    ProgressManager::ProgressData().skinVideosWatched[99] = 1;
    SkinScriptableObject skin;
    skin.id = 99;
    skin.challenge = {Challenges::Wires, 50, "Make 50 wires"};
    skin.requiredRewardedVideoCount = 3;
    Ui().TurnOnChallengePanel(skin);
    EXPECT_EQ(Ui().popupDescription->text, "Make 50 wires");
    EXPECT_EQ(Ui().popupProgress->text, "12/50");
    EXPECT_FLOAT_EQ(Ui().popupProgressSlider->Value(), 0.24f);
    EXPECT_EQ(Ui().popupVideosLeftToUnlock->text, "2");

    // A target of 0 would make the bar's share 0 / 0, so this case needs its own answer.
    skin.challenge = {Challenges::None, 0, "Free"};
    Ui().TurnOnChallengePanel(skin);
    EXPECT_EQ(Ui().popupProgress->text, "0/0");
    EXPECT_FLOAT_EQ(Ui().popupProgressSlider->Value(), 1.0f) << "a target of 0 is met: a full bar";
}

TEST_F(SkinsOnTheScene, TheRatingDialogShowsOnceAfterThreeAnnouncedUnlocks) {
    // The count is stored directly instead of playing three unlocks; the dialog is decided at the
    // next start.
    GetScene().prefs.SetInt(PrefsKeys::IngameOpenedSkinsCount, 3);
    RestartWith(ProgressData{});
    EXPECT_TRUE(Shows("rateUsDialog"));
    // The default of 1 is returned when nothing is stored, so reading 0 proves that the flag was
    // written.
    EXPECT_EQ(GetScene().prefs.GetInt(PrefsKeys::RateUsShouldBeShown, 1), 0);
    // The count is still 3 here, so it is the stored flag that keeps the dialog away.
    RestartWith(ProgressData{});
    EXPECT_FALSE(Shows("rateUsDialog"));
}

} // namespace
} // namespace rimshot::testing
