// The ads manager on the real game scene, headless, against recording SDKs: start-up, the interstitial
// timer and attempts, rewarded videos across a reload, the native cross-promotion and the dump's "ads".

#include "services/AdsManager.h"

#include "content/ContentFiles.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "progress/ProgressManager.h"
#include "services/FakeAdSdks.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace rimshot::testing {
namespace {

// Installs the recording SDKs before the scene is built (the harness removes them when it goes), and
// starts every test from a fresh program's statics.
struct FakeSdks {
    // Borrowed pointers: the registry owns both fakes, and they stay valid until the harness takes
    // them out.
    FakeMediation* mediation = nullptr;
    FakeNative* native = nullptr;

    FakeSdks() {
        auto ownMediation = std::make_unique<FakeMediation>();
        auto ownNative = std::make_unique<FakeNative>();
        // The addresses are taken before the moves below, which leave the local pointers empty.
        mediation = ownMediation.get();
        native = ownNative.get();
        SdkRegistry::SetMediation(std::move(ownMediation));
        SdkRegistry::SetNative(std::move(ownNative));
        // The ads manager keeps these in statics so that they survive a scene reload, which also
        // lets them leak from one test into the next.
        AdsManager::timer = AdsManager::kInterstitialSpacing;
        AdsManager::isNativeAdLoaded = false;
        AdsManager::crossPromoPicture = nullptr;
        AdsManager::interstitialsShown = 0;
        AdsManager::rewardedPaidOut = 0;
        AdsManager::crossPromoShown = 0;
    }
};

// Gives each test a started scene on recording SDKs, with a record too low for interstitials: the
// best level is 1 and the timer runs from 2. Tests raise the record when they need more, and send
// SDK events by invoking the fakes' callbacks themselves.
class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() {
        harness.Step();
        Record().MaxLevel = 1;
        Record().AccumulativeGameStarts = 1;
    }

    static ProgressData& Record() { return ProgressManager::ProgressData(); }
    static AdsManager& Ads() { return *AdsManager::Current(); }
    FakeMediation& Mediation() { return *sdks.mediation; }
    FakeNative& Native() { return *sdks.native; }
    // Names an Android ad unit by kind; a word other than banner or interstitial gives the
    // rewarded unit.
    const std::string& Unit(const std::string& kind) const {
        const AdUnitIds& ids = GameContent::Get().ads.android;
        return kind == "banner" ? ids.banner : kind == "interstitial" ? ids.interstitial : ids.rewarded;
    }
    void Initialized() {
        // The flag goes first, so that a handler which asks the SDK about its state during the
        // event finds it ready.
        Mediation().initialized = true;
        Mediation().OnSdkInitialized.Invoke(Unit("banner"));
    }
    void Reload() {
        harness.GetScene().RequestReload();
        harness.Step(2);
    }
    // Adding a half before the cut rounds to the nearest frame at 60 a second: 0.6 s gives 36
    // frames even if the product falls just below. Meant for times that are not negative.
    void Seconds(float seconds) { harness.Step(static_cast<long>(seconds * 60.0f + 0.5f)); }

    // Must stay above the harness. Members are built in order of declaration, and the SDKs have to
    // be registered before the scene starts and looks for them.
    FakeSdks sdks;
    Harness harness;
};

TEST_F(AdsManagerTest, StartsTheSdksOnceAndAsksForTheFirstAdsWithTheFixedValues) {
    EXPECT_EQ(Mediation().initializeCalls, 1);
    EXPECT_EQ(Native().initializeCalls, 1);
    EXPECT_EQ(Ads().BannerAdUnit(), Unit("banner"));
    EXPECT_EQ(Ads().placementTag, GameContent::Get().ads.placementTag);
    Initialized();
    EXPECT_EQ(Mediation().Count("adapters"), 3);
    EXPECT_EQ(Mediation().Count("banner " + Unit("banner")), 1);
    EXPECT_EQ(Mediation().bannerPosition, AdMediation::BannerPosition::BottomCenter);
    EXPECT_EQ(Mediation().bannerWidth, 320.0f);
    EXPECT_EQ(Mediation().bannerHeight, 50.0f);
    EXPECT_EQ(Mediation().Count("interstitial " + Unit("interstitial")), 1);
    EXPECT_EQ(Mediation().lastInterstitialKeywords, "");
    EXPECT_EQ(Mediation().lastInterstitialUserData, "");
    EXPECT_EQ(Mediation().Count("rewarded " + Unit("rewarded")), 1);
    const AdMediation::RewardedRequest& rewarded = Mediation().lastRewarded;
    EXPECT_EQ(rewarded.latitude, 99999.0);
    EXPECT_EQ(rewarded.longitude, 99999.0);
    EXPECT_TRUE(rewarded.mediationSettings.empty() && rewarded.keywords.empty() &&
                rewarded.userDataKeywords.empty() && rewarded.customerId.empty());

    // Any loaded ad shows the banner.
    EXPECT_FALSE(harness.State()["ads"]["banner"].get<bool>());
    // An interstitial is announced here on purpose: the banner comes up although the loaded ad is
    // not a banner.
    Mediation().OnAdLoaded.Invoke(Unit("interstitial"), 0.0f);
    EXPECT_TRUE(harness.State()["ads"]["banner"].get<bool>());

    // A reload neither starts the SDKs again nor subscribes a second time.
    Reload();
    Initialized();
    EXPECT_EQ(Mediation().initializeCalls, 1);
    EXPECT_EQ(Native().initializeCalls, 1);
    // One subscriber on each event after the reload. With two, a single dismissal or reward would
    // be handled twice, and with none the events would be lost.
    EXPECT_EQ(Mediation().OnSdkInitialized.Count(), 1);
    EXPECT_EQ(Mediation().OnAdLoaded.Count(), 1);
    EXPECT_EQ(Mediation().OnInterstitialDismissed.Count(), 1);
    EXPECT_EQ(Mediation().OnRewardedVideoReceivedReward.Count(), 1);
}

TEST_F(AdsManagerTest, TheTimerRunsOnGameTimeOnlyFromBestLevelTwo) {
    Seconds(2.0f);
    // Exact equality holds because the timer has not been touched at all at best level 1.
    EXPECT_EQ(AdsManager::timer, 35.0f);
    // With the time run out, only the best level can be what refuses the attempt.
    AdsManager::timer = 0.0f;
    Ads().TryShowInterstitial();
    EXPECT_EQ(Mediation().Count("interstitial"), 0) << "no attempt before best level 2";

    AdsManager::timer = 35.0f;
    Record().MaxLevel = 2;
    Seconds(2.0f);
    // Two seconds are taken off in many small float steps, so the sum is compared loosely.
    EXPECT_NEAR(AdsManager::timer, 33.0f, 0.05f);
    // Not clamped: a long wait stays owed.
    AdsManager::timer = 0.5f;
    Seconds(1.0f);
    EXPECT_LT(AdsManager::timer, 0.0f);
}

TEST_F(AdsManagerTest, AnAttemptAsksWhenNoneIsReadyShowsWhenOneIsAndWaitsAfterADismissal) {
    // Start-up sends the first interstitial request by itself, so the counts below begin at one.
    Initialized();
    Record().MaxLevel = 2;
    // No frame runs before the attempt, so this small remainder is still there and blocks it.
    AdsManager::timer = 0.01f;
    Ads().TryShowInterstitial();
    EXPECT_EQ(Mediation().Count("interstitial"), 1) << "the timer has not run out: only the first request";

    AdsManager::timer = 0.0f;
    Ads().TryShowInterstitial();
    EXPECT_EQ(Mediation().Count("interstitial"), 2) << "none ready: a request";
    EXPECT_EQ(Mediation().interstitialsShown, 0);

    Mediation().interstitialReady = true;
    // The end of a run makes the same attempt, now with an ad ready, so it shows one and sends no
    // request.
    Ads().OnGameOver();
    EXPECT_EQ(Mediation().interstitialsShown, 1);
    EXPECT_EQ(harness.State()["ads"]["interstitials"], 1);
    EXPECT_EQ(AdsManager::timer, 0.0f) << "showing does not restart the timer";

    // The wait starts when the ad is closed, not when it opens, so the time spent watching does
    // not count towards it.
    Mediation().OnInterstitialDismissed.Invoke(Unit("interstitial"));
    EXPECT_EQ(AdsManager::timer, 35.0f);
    EXPECT_EQ(Mediation().Count("interstitial"), 3) << "the next is asked for";
    // Ready again, so that only the restarted timer can hold the next one back.
    Mediation().interstitialReady = true;
    Ads().TryShowInterstitial();
    EXPECT_EQ(Mediation().interstitialsShown, 1) << "none right after a dismissed one";
}

TEST_F(AdsManagerTest, APaidOutVideoCountsForItsSkinPostponesTheNextAndAfterAReloadOnlyRestarts) {
    Initialized();
    const SkinScriptableObject& skin = GameContent::Get().skins.back();
    int refreshed = 0;
    Ads().ShowRewardedVideoAd(skin, [&refreshed] { ++refreshed; });
    EXPECT_EQ(Mediation().rewardedShown, 0);
    // One request from start-up and one from this call. The caller gets no video now and has to
    // ask again.
    EXPECT_EQ(Mediation().Count("rewarded"), 2) << "none ready: a request";
    Mediation().rewardedReady = true;
    Ads().ShowRewardedVideoAd(skin, [&refreshed] { ++refreshed; });
    EXPECT_EQ(Mediation().rewardedShown, 1);

    // Below zero, so the check can tell a timer that is set to 35 from one that has 35 added,
    // which would give 32.
    AdsManager::timer = -3.0f;
    Mediation().OnRewardedVideoReceivedReward.Invoke(Unit("rewarded"), "coins", 1.0f);
    EXPECT_EQ(AdsManager::timer, 35.0f);
    EXPECT_EQ(Mediation().Count("rewarded"), 3);
    EXPECT_EQ(Record().skinVideosWatched[skin.id], 1);
    EXPECT_EQ(refreshed, 1);
    // The pending skin stays: a second reward counts for it again.
    Mediation().OnRewardedVideoReceivedReward.Invoke("any", "", 0.0f);
    EXPECT_EQ(Record().skinVideosWatched[skin.id], 2);
    EXPECT_EQ(refreshed, 2);

    Reload();
    const LogCapture log;
    AdsManager::timer = -3.0f;
    Mediation().OnRewardedVideoReceivedReward.Invoke(Unit("rewarded"), "coins", 1.0f);
    EXPECT_EQ(AdsManager::timer, 35.0f);
    // Start-up, the early call and three payouts make five. The reload sends no request of its
    // own.
    EXPECT_EQ(Mediation().Count("rewarded"), 5);
    EXPECT_EQ(Record().skinVideosWatched[skin.id], 2) << "no skin waits in the new scene";
    // The callback belongs to the scene that is gone, so it must not be run from the new one.
    EXPECT_EQ(refreshed, 2);
    EXPECT_TRUE(log.Contains("no skin waiting"));
    // All three payouts are counted, the one without a skin too, because the counter is static and
    // crosses the reload.
    EXPECT_EQ(harness.State()["ads"]["rewarded"], 3);
}

TEST_F(AdsManagerTest, OnlyTheLargeNativeAdOfTheTagIsTaken) {
    Native().OnConfigurationLoaded.Invoke();
    ASSERT_EQ(Native().loads.size(), 1u);
    EXPECT_EQ(Native().loads[0].first, NativeAdFormat::Large2x3);
    EXPECT_EQ(Native().loads[0].second, Ads().placementTag);
    EXPECT_TRUE(Ads().IsNativeAdsReady());

    const std::string tag = Ads().placementTag;
    const struct {
        const char* name;
        NativeAdAvailable event;
    } ignored[] = {
        {"another type", {"BANNER_AD", tag, NativeAdFormat::Large2x3}},
        {"another tag", {"NATIVE_AD", tag + "-other", NativeAdFormat::Large2x3}},
        {"another format", {"NATIVE_AD", tag, NativeAdFormat::Small1x1}},
    };
    for (const auto& c : ignored) {
        Native().OnAdAvailable.Invoke(c.event);
        EXPECT_FALSE(Ads().LargeNativeAd()) << c.name;
        // A refused ad must not even have its picture asked for.
        EXPECT_FALSE(Native().ad->pending) << c.name;
    }
    Native().OnAdAvailable.Invoke({"NATIVE_AD", tag, NativeAdFormat::Large2x3});
    EXPECT_EQ(Ads().LargeNativeAd(), Native().ad);
    ASSERT_TRUE(Native().ad->pending);

    // No picture: an error, no panel, and the impression is still reported.
    {
        const LogCapture log;
        Native().ad->DeliverPicture();
        // Asserted first, since the next line reads the first entry.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0], "Texture not loaded");
    }
    EXPECT_FALSE(AdsManager::isNativeAdLoaded);
    EXPECT_EQ(Native().impressions, 1);

    Native().OnAdAvailable.Invoke({"NATIVE_AD", tag, NativeAdFormat::Large2x3});
    Native().ad->picture = Texture::White();
    Native().ad->DeliverPicture();
    EXPECT_TRUE(AdsManager::isNativeAdLoaded);
    EXPECT_EQ(Native().impressions, 2);
    const UiImage& image = *Ads().largeCrossPromoImage;
    // The panel's picture takes the size that the ad names.
    EXPECT_EQ(image.GetComponent<RectTransform>()->SizeDelta(), FakeNative::kNominalSize);
    EXPECT_EQ(image.color, glm::vec4(1.0f));
    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(image.sprite->texture, Texture::White());

    Ads().OnPromoClick();
    EXPECT_EQ(Native().clicks, 1);
    Ads().OnAppPause(true);
    EXPECT_TRUE(Native().paused);

    // The next scene's panel shows the picture too, before the configuration comes again.
    Reload();
    // Looked up again because the reload destroyed the first image. The picture comes from the
    // static, as no ad has been delivered to this scene.
    const UiImage& again = *Ads().largeCrossPromoImage;
    ASSERT_TRUE(again.sprite);
    EXPECT_EQ(again.sprite->texture, Texture::White());
    EXPECT_EQ(again.GetComponent<RectTransform>()->SizeDelta(), FakeNative::kNominalSize);
}

TEST_F(AdsManagerTest, ThePanelComesEveryThirdGameOnceAPictureIsInElseTheBestScoreIsCentred) {
    RectTransform& panel = *Ads().largeCrossPromoObject;
    RectTransform& best = *Ads().bestScoreRect;
    const glm::vec2 authoredAnchor = best.AnchorMin();
    ASSERT_NE(authoredAnchor.x, 0.5f) << "authored beside the panel's place";
    // The panel rests one full width out of its place: one 400 wide would wait at -400 and slide
    // in to 0.
    const float resting = -panel.Size().x;
    EXPECT_FALSE(panel.Owner().ActiveSelf());
    EXPECT_EQ(panel.AnchoredPosition().x, resting);

    // The third game without a picture: neither the panel nor the centring.
    Record().AccumulativeGameStarts = 3;
    Ads().OnGameOver();
    EXPECT_FALSE(panel.Owner().ActiveSelf());
    EXPECT_EQ(best.AnchorMin(), authoredAnchor);

    // Set by hand in place of a delivered picture; being static, it holds through the reloads in
    // the loop.
    AdsManager::isNativeAdLoaded = true;
    for (int starts : {4, 5, 6}) {
        Reload();
        // Both references are taken after the reload, as the ones from above point into the old
        // scene.
        RectTransform& shownPanel = *Ads().largeCrossPromoObject;
        RectTransform& shownBest = *Ads().bestScoreRect;
        EXPECT_EQ(shownBest.AnchorMin(), authoredAnchor) << "the authored place returns with a reload";
        Record().AccumulativeGameStarts = starts;
        Ads().OnGameOver();
        Seconds(0.6f);
        // Games 4 and 5 leave a remainder and centre the best score; game 6 divides by three and
        // brings the panel.
        const bool promoted = starts % 3 == 0;
        EXPECT_EQ(shownPanel.Owner().ActiveSelf(), promoted) << starts;
        if (promoted) {
            EXPECT_NEAR(shownPanel.AnchoredPosition().x, 0.0f, 0.01f);
            EXPECT_EQ(shownBest.AnchorMin(), authoredAnchor);
        } else {
            // Only the horizontal anchor moves to the middle; the height stays as authored.
            EXPECT_EQ(shownBest.AnchorMin(), glm::vec2(0.5f, authoredAnchor.y)) << starts;
            EXPECT_EQ(shownBest.AnchorMax().x, 0.5f);
            EXPECT_EQ(shownBest.AnchoredPosition(), glm::vec2(0.0f));
        }
    }
    // The third game had no picture and so did not count as shown; game 6 is the one.
    EXPECT_EQ(harness.State()["ads"]["native"], 1);

    RectTransform& shown = *Ads().largeCrossPromoObject;
    Ads().HideCrossPromoObjects(true);
    EXPECT_TRUE(shown.Owner().ActiveSelf()) << "it slides out first";
    Seconds(0.6f);
    EXPECT_FALSE(shown.Owner().ActiveSelf());
    EXPECT_NEAR(shown.AnchoredPosition().x, resting, 0.01f);
    // Show and hide come within the same frame. The hide without a slide must win over the
    // slide-in just begun and put the panel at its resting place at once, hence the exact
    // comparison.
    Ads().ShowCrossPromoObjects(0.0f);
    Ads().HideCrossPromoObjects(false);
    EXPECT_FALSE(shown.Owner().ActiveSelf());
    EXPECT_EQ(shown.AnchoredPosition().x, resting);
}

// No SDK is registered here, since earlier harnesses took theirs with them. The calls that would
// reach one must all pass without effect.
TEST(AdsManagerWithoutSdks, TheGameRunsAndTheDumpSaysNoBanner) {
    Harness harness;
    harness.Step(3);
    AdsManager& ads = *AdsManager::Current();
    // Best level 2 and a timer at zero open both gates, so the attempt gets as far as the absent
    // SDK and does not stop short of it.
    ProgressManager::ProgressData().MaxLevel = 2;
    AdsManager::timer = 0.0f;
    ads.TryShowInterstitial();
    ads.OnGameOver();
    ads.ShowRewardedVideoAd(GameContent::Get().skins.front(), [] {});
    const auto state = harness.State();
    ASSERT_TRUE(state.contains("ads"));
    std::vector<std::string> keys;
    for (const auto& item : state["ads"].items()) {
        keys.push_back(item.key());
    }
    // Comparing as a list fixes the order of the keys as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"banner", "interstitials", "rewarded", "native"}));
    EXPECT_FALSE(state["ads"]["banner"].get<bool>());
    // The timer outlives this test, which has no fixture to reset it for the next.
    AdsManager::timer = AdsManager::kInterstitialSpacing;
}

} // namespace
} // namespace rimshot::testing
