#include "platform/sdk/StandInAdMediation.h"

#include "platform/sdk/SdkRegistry.h"
#include "platform/sdk/StandInSdks.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

constexpr const char* kBanner = "banner-unit";
constexpr const char* kInterstitial = "interstitial-unit";
constexpr const char* kRewarded = "rewarded-unit";

// Counts 60 frames to the second and rounds to the nearest, so 0.5 s is 30 frames even if the
// float product falls slightly short.
long Frames(float seconds) {
    return std::lround(seconds * 60.0f);
}

// The frame counts in the tests rest on these times: 30 frames to initialise, 60 to load or to sit
// through an interstitial, 120 for a rewarded video and for a banner's retry wait. With the
// default fill, the tests expect their requests to be filled.
StandInSettings Settings(AdFill fill = {}, bool closeThemselves = false, uint64_t seed = 1) {
    StandInSettings settings;
    settings.fill = fill;
    settings.mediation = {.initSeconds = 0.5f,
                          .loadSeconds = 1.0f,
                          .bannerRetrySeconds = 2.0f,
                          .interstitialSeconds = 1.0f,
                          .rewardedSeconds = 2.0f};
    settings.adsCloseThemselves = closeThemselves;
    settings.seed = seed;
    return settings;
}

// An empty scene with the stand-ins, and every mediation event it raised.
class Mediation {
public:
    // The harness has to be built before the handlers are added, since Sdk() looks the mediation
    // up in the registry. The handlers hold this object's address, so it must stay where it was
    // made, as the tests' local variables do.
    explicit Mediation(StandInSettings settings = Settings()) : harness([](Scene&) {}, 1, settings) {
        Sdk().OnSdkInitialized.Add([this](const std::string& unit) { initialized.push_back(unit); });
        Sdk().OnAdLoaded.Add([this](const std::string& unit, float height) {
            // The height is cut to a whole number, giving "banner-unit@50"; interstitials are
            // expected to report 0.
            loaded.push_back(unit + "@" + std::to_string(static_cast<int>(height)));
        });
        Sdk().OnInterstitialDismissed.Add([this](const std::string& unit) { dismissed.push_back(unit); });
        Sdk().OnRewardedVideoReceivedReward.Add(
            [this](const std::string& unit, const std::string& label, float amount) {
                rewards.push_back(unit + ":" + label + ":" + std::to_string(static_cast<int>(amount)));
            });
    }

    AdMediation& Sdk() { return *SdkRegistry::Mediation(); }
    void Step(float seconds) { harness.Step(Frames(seconds)); }
    // Null while no close control is up. The scene is searched anew on each call, so the result is
    // not stale after a reload.
    Button* Close() { return FindStandInAdClose(harness.GetScene()); }
    // Steps exactly the load time, 60 frames, so the countdown begins at a known frame. The fatal
    // check leaves only this helper, not the test that called it.
    void ShowReadyInterstitial() {
        Sdk().RequestInterstitial(kInterstitial, "", "");
        Step(1.0f);
        ASSERT_TRUE(Sdk().IsInterstitialReady(kInterstitial));
        Sdk().ShowInterstitial(kInterstitial);
    }

    Harness harness;
    std::vector<std::string> initialized;
    std::vector<std::string> loaded;
    std::vector<std::string> dismissed;
    std::vector<std::string> rewards;
};

// Each wait is checked one frame early and again on the frame itself: 29 frames are not enough to
// initialise and the 30th is. The second Initialize call must not raise a second event, which the
// last check confirms.
TEST(StandInAdMediation, InitialisesAndLoadsAfterTheirTimesAndOnlyDuringAFrame) {
    Mediation ads;
    ads.Sdk().Initialize(kBanner);
    ads.Sdk().Initialize(kBanner);
    EXPECT_TRUE(ads.initialized.empty());
    ads.harness.Step(Frames(0.5f) - 1);
    EXPECT_FALSE(ads.Sdk().IsInitialized());
    ads.harness.Step();
    EXPECT_TRUE(ads.Sdk().IsInitialized());
    EXPECT_EQ(ads.initialized, std::vector<std::string>{kBanner});

    ads.Sdk().RequestInterstitial(kInterstitial, "", "");
    // Asked for after the interstitial, yet its load event is expected first when both come due in
    // the same frame.
    ads.Sdk().RequestBanner(kBanner, AdMediation::BannerPosition::BottomCenter, 320, 50);
    ads.harness.Step(Frames(1.0f) - 1);
    EXPECT_FALSE(ads.Sdk().IsInterstitialReady(kInterstitial));
    EXPECT_TRUE(ads.loaded.empty());
    ads.harness.Step();
    EXPECT_TRUE(ads.Sdk().IsInterstitialReady(kInterstitial));
    EXPECT_EQ(ads.loaded, (std::vector<std::string>{"banner-unit@50", "interstitial-unit@0"}));

    // Asking again while ready starts nothing new; the rewarded unit is another matter.
    ads.Sdk().RequestInterstitial(kInterstitial, "", "");
    ads.Sdk().RequestRewardedVideo(kRewarded, {});
    EXPECT_FALSE(ads.Sdk().HasRewardedVideo(kRewarded));
    // Three seconds is well past a load, so a second interstitial load would have shown up as a
    // fourth event.
    ads.Step(3.0f);
    EXPECT_EQ(ads.loaded.size(), 3u);
    EXPECT_TRUE(ads.Sdk().HasRewardedVideo(kRewarded));
    EXPECT_FALSE(ads.Sdk().HasRewardedVideo(kInterstitial)) << "a unit is of one kind";
    EXPECT_EQ(ads.initialized.size(), 1u);
}

// The units that filled out of many asked for at once.
std::set<int> FilledUnits(AdFill fill, uint64_t seed) {
    StandInSettings settings = Settings(fill, false, seed);
    // One frame of loading lets a single step settle all the requests.
    settings.mediation.loadSeconds = 1.0f / 60.0f;
    // A new mediation for each call starts its random choices from the seed again, which makes two
    // calls comparable.
    Mediation ads(settings);
    constexpr int kUnits = 400;
    for (int i = 0; i < kUnits; ++i) {
        ads.Sdk().RequestInterstitial("unit" + std::to_string(i), "", "");
    }
    ads.harness.Step();
    std::set<int> filled;
    for (int i = 0; i < kUnits; ++i) {
        if (ads.Sdk().IsInterstitialReady("unit" + std::to_string(i))) {
            filled.insert(i);
        }
    }
    // An event must come for each unit that filled and for no other.
    EXPECT_EQ(ads.loaded.size(), filled.size());
    return filled;
}

// Always is paired with rate 0 and Never with rate 1, so a mode that wrongly heeded the rate would
// fail. For a rate of 0.25, 100 of the 400 are expected; chance spreads that by about 9, so the
// margin of 40 is wide.
TEST(StandInAdMediation, FillsAreAlwaysNeverOrAtTheSeededRate) {
    struct Case {
        AdFill fill;
        size_t fewest;
        size_t most;
    };
    const Case cases[] = {
        {{AdFill::Mode::Always, 0.0f}, 400, 400}, {{AdFill::Mode::Never, 1.0f}, 0, 0},
        {{AdFill::Mode::Rate, 0.0f}, 0, 0},       {{AdFill::Mode::Rate, 0.25f}, 60, 140},
        {{AdFill::Mode::Rate, 0.75f}, 260, 340},  {{AdFill::Mode::Rate, 1.0f}, 400, 400},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fill.rate);
        const size_t filled = FilledUnits(test.fill, 7).size();
        EXPECT_GE(filled, test.fewest);
        EXPECT_LE(filled, test.most);
    }
    const AdFill half{AdFill::Mode::Rate, 0.5f};
    EXPECT_EQ(FilledUnits(half, 7), FilledUnits(half, 7));
    // Compares which units filled, not how many, as two seeds could well give the same count.
    EXPECT_NE(FilledUnits(half, 7), FilledUnits(half, 8));
}

// Showing uses up the ready ad. The close control is missing one frame before the countdown's end,
// and a press of the back key at that point must leave the ad up.
TEST(StandInAdMediation, AnInterstitialClosesOnlyAfterItsCountdownAndIsDismissedOnce) {
    Mediation ads;
    ads.Sdk().ShowInterstitial(kInterstitial);
    EXPECT_FALSE(ads.Sdk().IsFullScreenAdShown()) << "none was ready";

    ads.ShowReadyInterstitial();
    EXPECT_TRUE(ads.Sdk().IsFullScreenAdShown());
    EXPECT_FALSE(ads.Sdk().IsInterstitialReady(kInterstitial));
    ads.harness.Step(Frames(1.0f) - 1);
    EXPECT_EQ(ads.Close(), nullptr);
    ads.harness.BackAndStep();
    EXPECT_TRUE(ads.Sdk().IsFullScreenAdShown()) << "the back key waits for the close control";
    ads.harness.Step();
    ASSERT_NE(ads.Close(), nullptr);

    ads.Close()->Click();
    EXPECT_FALSE(ads.Sdk().IsFullScreenAdShown());
    EXPECT_TRUE(ads.dismissed.empty()) << "raised from the next frame, not inside the click";
    // Waits a whole second rather than one frame, so that a repeated dismissal would be caught
    // too.
    ads.Step(1.0f);
    EXPECT_EQ(ads.dismissed, std::vector<std::string>{kInterstitial});
    EXPECT_EQ(ads.Close(), nullptr);

    // The back key closes it too, once the control is up.
    ads.ShowReadyInterstitial();
    ads.Step(1.0f);
    ads.harness.BackAndStep();
    EXPECT_FALSE(ads.Sdk().IsFullScreenAdShown());
    ads.harness.Step();
    EXPECT_EQ(ads.dismissed.size(), 2u);
}

// No click is made: the ad is still up after 59 frames and gone after the 60th, and its dismissal
// is reported all the same.
TEST(StandInAdMediation, AdsThatCloseThemselvesDoSoWhenTheirCountdownEnds) {
    Mediation ads(Settings({}, true));
    ads.ShowReadyInterstitial();
    ads.harness.Step(Frames(1.0f) - 1);
    EXPECT_TRUE(ads.Sdk().IsFullScreenAdShown());
    ads.harness.Step();
    EXPECT_FALSE(ads.Sdk().IsFullScreenAdShown());
    ads.Step(1.0f);
    EXPECT_EQ(ads.dismissed.size(), 1u);
}

TEST(StandInAdMediation, ARewardedVideoPaysOutOnceAtItsEnd) {
    Mediation ads;
    ads.Sdk().RequestRewardedVideo(kRewarded, {});
    ads.Step(1.0f);
    ads.Sdk().ShowRewardedVideo(kRewarded, "");
    // Asked for again while the first showing runs; it must neither restart the countdown nor pay
    // twice.
    ads.Sdk().ShowRewardedVideo(kRewarded, "");
    ads.harness.Step(Frames(2.0f) - 1);
    EXPECT_TRUE(ads.rewards.empty());
    EXPECT_EQ(ads.Close(), nullptr);
    ads.harness.Step();
    // The reward comes on the 120th frame, before anything is clicked: it depends on the
    // countdown, not on closing.
    EXPECT_EQ(ads.rewards, std::vector<std::string>{"rewarded-unit:Reward:1"});
    ASSERT_NE(ads.Close(), nullptr);
    ads.Close()->Click();
    ads.Step(3.0f);
    EXPECT_EQ(ads.rewards.size(), 1u);
    EXPECT_TRUE(ads.dismissed.empty()) << "only interstitials report their dismissal";
    EXPECT_FALSE(ads.Sdk().HasRewardedVideo(kRewarded)) << "watched: it must be asked for again";
}

// The banner's picture while it is on the screen, else null.
const SceneObject* BannerStrip(const Scene& scene) {
    std::vector<UiImage*> images;
    scene.FindObjectsOfType(images);
    for (const UiImage* image : images) {
        // Found by the object's name, so renaming it would make the banner seem absent. The
        // pointer belongs to the scene and is used before the next step.
        if (image->Owner().name == "Banner") {
            return &image->Owner();
        }
    }
    return nullptr;
}

TEST(StandInAdMediation, TheBannerShowsWhenRequestedLoadedAndShownAtTheBottomCentre) {
    Mediation ads;
    // Shown before it was requested, which is not remembered: once loaded, the banner stays hidden
    // until it is shown again.
    ads.Sdk().ShowBanner(kBanner, true);
    ads.Sdk().RequestBanner(kBanner, AdMediation::BannerPosition::BottomCenter, 320, 50);
    ads.Step(1.0f);
    EXPECT_FALSE(ads.Sdk().IsBannerVisible()) << "loaded but never shown";
    ads.Sdk().ShowBanner(kBanner, true);
    EXPECT_TRUE(ads.Sdk().IsBannerVisible());
    // Visibility changes with the call itself, but the picture is looked for only after a frame
    // has passed.
    ads.harness.Step();
    const SceneObject* strip = BannerStrip(ads.harness.GetScene());
    ASSERT_NE(strip, nullptr);
    const Screen& screen = ads.harness.GetScene().screen;
    const float scale = Canvas::ScaleFactor(screen);
    const auto corners = strip->GetComponent<RectTransform>()->WorldCorners();
    EXPECT_NEAR(corners[0].y, 0.0f, 0.5f);
    // The requested 320 × 50 is three canvas units to the point, 960 × 150, times the canvas
    // scale.
    EXPECT_NEAR(corners[2].y - corners[0].y, 150.0f * scale, 0.5f);
    EXPECT_NEAR(corners[2].x - corners[0].x, 960.0f * scale, 0.5f);
    // Left and right edges add up to the screen's width only when the strip is centred.
    EXPECT_NEAR(corners[0].x + corners[2].x, static_cast<float>(screen.width), 0.5f);

    ads.Sdk().ShowBanner(kBanner, false);
    EXPECT_FALSE(ads.Sdk().IsBannerVisible());
    ads.harness.Step();
    EXPECT_EQ(BannerStrip(ads.harness.GetScene()), nullptr);
}

// A banner that does not fill asks again by itself, a retry wait and a load later, until one fills.
TEST(StandInAdMediation, ABannerThatDidNotFillAsksAgainAfterItsWait) {
    bool someRetried = false;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Mediation ads(Settings({AdFill::Mode::Rate, 0.3f}, false, seed));
        ads.Sdk().RequestBanner(kBanner, AdMediation::BannerPosition::BottomCenter, 320, 50);
        // Unlike a show made before the request, this one is kept until an attempt fills.
        ads.Sdk().ShowBanner(kBanner, true);
        long frame = 0;
        // The cap leaves room for 16 retries and ends the loop if the banner never fills.
        while (!ads.Sdk().IsBannerVisible() && frame < 3000) {
            ads.harness.Step();
            ++frame;
        }
        ASSERT_TRUE(ads.Sdk().IsBannerVisible());
        const long attempt = Frames(2.0f) + Frames(1.0f);
        // The first attempt ends at frame 60 and each retry 180 frames later, so the banner may
        // appear at 60, 240, 420 and so on, but at no frame between.
        EXPECT_EQ((frame - Frames(1.0f)) % attempt, 0) << frame;
        someRetried = someRetried || frame > Frames(1.0f);
        EXPECT_EQ(ads.loaded, std::vector<std::string>{"banner-unit@50"});
    }
    // If every seed filled at once, the retry would go untested, so at least one has to need it.
    EXPECT_TRUE(someRetried);
}

// One reload comes before an ad is shown and one while it is up. After both, the countdown must
// still finish, the close control must be found in the current scene, and the dismissal must reach
// the handlers once.
TEST(StandInAdMediation, TheViewsOutliveAReloadOfTheScene) {
    Mediation ads;
    ads.harness.GetScene().RequestReload();
    ads.harness.Step();
    ads.ShowReadyInterstitial();
    ads.harness.GetScene().RequestReload();
    ads.Step(1.0f);
    ASSERT_NE(ads.Close(), nullptr);
    ads.Close()->Click();
    ads.harness.Step();
    EXPECT_EQ(ads.dismissed.size(), 1u);
    EXPECT_FALSE(ads.Sdk().IsFullScreenAdShown());
}

} // namespace
} // namespace rimshot::testing
