// The ads in play, on the real scene with the SDKs' stand-ins as a headless run has them: a bot player
// past level 2 meets interstitials spaced by game time, the banner stays up, and the stand-ins' views
// take every touch while they are shown.

#include "Scenario.h"

#include "content/ContentFiles.h"
#include "flow/GameState.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/sdk/StandInSdks.h"
#include "platform/ui/UiText.h"
#include "progress/ProgressManager.h"
#include "screens/UIManager.h"
#include "services/AdsManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

StandInSettings HeadlessStandIns() {
    StandInSettings settings = GameContent::Get().standIns;
    settings.adsCloseThemselves = true;
    return settings;
}

// A fresh program's ads, for a player whose best level is already `best`.
void StartAt(Scenario& run, int best) {
    AdsManager::timer = AdsManager::kInterstitialSpacing;
    AdsManager::interstitialsShown = 0;
    ProgressManager::ProgressData().MaxLevel = best;
    ProgressManager::Save();
    run.GetScene().RequestReload();
    run.Step(2);
}

TEST(AdsScenario, ABotPastLevelTwoMeetsInterstitialsNeverTwoWithinTheSpacingAndTheBannerStays) {
    Scenario run(true, 3, {}, HeadlessStandIns());
    StartAt(run, 16);
    run.ConfigureBot({0.6f, 5});
    std::vector<double> shownAt;
    int seen = 0;
    run.PlayWithBotUntil(
        [&] {
            if (AdsManager::interstitialsShown != seen) {
                seen = AdsManager::interstitialsShown;
                shownAt.push_back(run.GetScene().time.time);
            }
            return shownAt.size() >= 3;
        },
        60 * 200);
    ASSERT_GE(shownAt.size(), 2u) << "interstitials at the level-ups and game overs";
    EXPECT_GE(shownAt[0], AdsManager::kInterstitialSpacing) << "the first waits for 35 s of game time";
    for (size_t i = 1; i < shownAt.size(); ++i) {
        EXPECT_GE(shownAt[i] - shownAt[i - 1], AdsManager::kInterstitialSpacing) << i;
    }
    const auto ads = run.State()["ads"];
    EXPECT_TRUE(ads["banner"].get<bool>());
    EXPECT_EQ(ads["interstitials"], static_cast<int>(shownAt.size()));
}

TEST(AdsScenario, WhileAnInterstitialIsUpOnlyItsCloseTakesPressesAndTheBotClosesIt) {
    StandInSettings settings = HeadlessStandIns();
    settings.adsCloseThemselves = false; // as in a window: the ad waits for its close control
    Scenario run(true, 3, {}, settings);
    StartAt(run, 2);
    run.Step(60 * 3); // the first interstitial has loaded
    AdMediation& mediation = *SdkRegistry::Mediation();
    AdsManager::timer = 0.0f;
    AdsManager::Current()->TryShowInterstitial();
    run.Step();
    ASSERT_TRUE(mediation.IsFullScreenAdShown());

    const LogCapture log;
    run.GetHarness().PressAndStep("panelPlay");
    EXPECT_EQ(run.Mode(), GameMode::Menu) << "the menu behind the ad takes no press";
    EXPECT_TRUE(log.Contains("Press panelPlay: the control is behind"));

    ASSERT_TRUE(run.StepUntil([&] { return FindStandInAdClose(run.GetScene()) != nullptr; }, 60 * 30));
    run.PlayWithBot(3);
    EXPECT_FALSE(mediation.IsFullScreenAdShown()) << "the bot pressed the ad's close control";
    EXPECT_EQ(run.Mode(), GameMode::Menu) << "and nothing else";
    EXPECT_GT(AdsManager::timer, AdsManager::kInterstitialSpacing - 0.1f)
        << "the dismissal restarted the timer";
}

// The challenge panel's video button: the stand-in's video plays out, the skin counts it and the panel
// shows one video fewer to go.
TEST(AdsScenario, AVideoWatchedFromTheChallengePanelCountsForItsSkin) {
    Scenario run(true, 3, {}, HeadlessStandIns());
    StartAt(run, 1);
    AdsManager::rewardedPaidOut = 0;
    const std::vector<SkinScriptableObject>& skins = GameContent::Get().skins;
    const auto byVideos = std::find_if(skins.begin() + 1, skins.end(), [](const SkinScriptableObject& s) {
        return s.requiredRewardedVideoCount > 1;
    });
    ASSERT_NE(byVideos, skins.end());
    SkinScriptableObject skin = *byVideos;
    run.Step(60 * 3); // the first video has loaded
    run.GetHarness().PressAndStep("menuSkins");
    run.Step(80);
    UIManager& ui = *UIManager::instance;
    ui.TurnOnChallengePanel(skin);
    run.Step(30);
    const std::string before = ui.popupVideosLeftToUnlock->text;
    const LogCapture log;
    run.GetHarness().PressAndStep("popupVideosButton");
    ASSERT_TRUE(SdkRegistry::Mediation()->IsFullScreenAdShown()) << ::testing::PrintToString(log.Notes());
    ASSERT_TRUE(run.StepUntil([] { return AdsManager::rewardedPaidOut == 1; }, 60 * 30));
    EXPECT_EQ(ProgressManager::ProgressData().skinVideosWatched[skin.id], 1);
    EXPECT_EQ(ui.popupVideosLeftToUnlock->text, std::to_string(skin.requiredRewardedVideoCount - 1));
    EXPECT_NE(ui.popupVideosLeftToUnlock->text, before);
    EXPECT_EQ(run.State()["ads"]["rewarded"], 1);
}

} // namespace
} // namespace rimshot::testing
