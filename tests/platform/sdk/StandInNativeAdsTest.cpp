#include "platform/sdk/StandInNativeAds.h"

#include "platform/render/Texture.h"
#include "platform/sdk/SdkRegistry.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

constexpr const char* kTag = "cross-promo";

// Rounds instead of cutting off, so a product just under a whole number does not lose a frame:
// 0.25 s gives 15 frames, 0.5 s gives 30.
long Frames(float seconds) {
    return std::lround(seconds * 60.0f);
}

StandInSettings Settings(bool configurationLoads = true, float refreshSeconds = 3.0f, AdFill fill = {}) {
    StandInSettings settings;
    settings.fill = fill;
    settings.native = {.configurationLoads = configurationLoads,
                       .configurationSeconds = 1.0f,
                       .refreshSeconds = refreshSeconds,
                       .loadSeconds = 0.5f,
                       .pictureSeconds = 0.25f};
    return settings;
}

// An empty scene with the stand-ins, and every native-ads event it raised.
class Native {
public:
    explicit Native(StandInSettings settings = Settings()) : harness([](Scene&) {}, 1, settings) {
        // The handlers capture this, so a Native must stay where it was built and not be copied.
        Sdk().OnConfigurationLoaded.Add([this] { ++configurations; });
        Sdk().OnConfigurationFailed.Add([this](const std::string& error) { failures.push_back(error); });
        Sdk().OnAdAvailable.Add([this](const NativeAdAvailable& ad) { available.push_back(ad); });
    }

    StandInNativeAds& Sdk() { return static_cast<StandInNativeAds&>(*SdkRegistry::Native()); }
    void Step(float seconds) { harness.Step(Frames(seconds)); }

    Harness harness;
    int configurations = 0;
    std::vector<std::string> failures;
    std::vector<NativeAdAvailable> available;
};

TEST(StandInNativeAds, TheConfigurationLoadsAfterItsTimeAndAgainAtEachRefresh) {
    Native native;
    EXPECT_FALSE(native.Sdk().IsInitialized());
    native.Sdk().Initialize();
    // The second call must not start a second timer, or the count after one second would be 2
    // instead of 1.
    native.Sdk().Initialize();
    EXPECT_TRUE(native.Sdk().IsInitialized());
    native.harness.Step(Frames(1.0f) - 1);
    EXPECT_EQ(native.configurations, 0);
    native.harness.Step();
    EXPECT_EQ(native.configurations, 1);
    // With a first load at 1 s and a refresh every 3 s, loads fall at 1, 4, 7 and 10 s: two by now
    // and four after the next 6 seconds.
    native.Step(3.0f);
    EXPECT_EQ(native.configurations, 2);
    native.Step(6.0f);
    EXPECT_EQ(native.configurations, 4);
    EXPECT_TRUE(native.failures.empty());
}

TEST(StandInNativeAds, AFailingConfigurationSaysWhyAndWithoutRefreshComesOnce) {
    Native native(Settings(false, 0.0f));
    native.Sdk().Initialize();
    // The failure comes at 1 s; with a refresh time of 0 no further attempt follows in the other 9
    // seconds.
    native.Step(10.0f);
    EXPECT_EQ(native.configurations, 0);
    ASSERT_EQ(native.failures.size(), 1u);
    EXPECT_FALSE(native.failures[0].empty());
}

TEST(StandInNativeAds, AnAdComesAvailableWithItsTypeTagAndFormatAndItsPictureLater) {
    Native native;
    native.Sdk().LoadAd(NativeAdFormat::Large2x3, kTag);
    native.Sdk().LoadAd(NativeAdFormat::Small1x1, "other");
    native.harness.Step(Frames(0.5f) - 1);
    EXPECT_TRUE(native.available.empty());
    EXPECT_EQ(native.Sdk().GetAd(NativeAdFormat::Large2x3, kTag), nullptr);
    native.harness.Step();
    ASSERT_EQ(native.available.size(), 2u);
    EXPECT_EQ(native.available[0].adType, "NATIVE_AD");
    EXPECT_EQ(native.available[0].tag, kTag);
    EXPECT_EQ(native.available[0].format, NativeAdFormat::Large2x3);
    EXPECT_EQ(native.available[1].format, NativeAdFormat::Small1x1);
    // A small ad is there, but under the tag "other": the lookup has to match both format and tag.
    EXPECT_EQ(native.Sdk().GetAd(NativeAdFormat::Small1x1, kTag), nullptr);

    const std::shared_ptr<NativeAd> ad = native.Sdk().GetAd(NativeAdFormat::Large2x3, kTag);
    ASSERT_NE(ad, nullptr);
    std::vector<NativeAd*> loaded;
    ad->LoadPicture([&loaded](NativeAd& picture) { loaded.push_back(&picture); });
    EXPECT_EQ(ad->Picture(), nullptr);
    native.harness.Step(Frames(0.25f) - 1);
    EXPECT_TRUE(loaded.empty());
    native.harness.Step();
    ASSERT_EQ(loaded, std::vector<NativeAd*>{ad.get()});
    ASSERT_NE(ad->Picture(), nullptr);
    EXPECT_EQ(glm::vec2(ad->Picture()->Width(), ad->Picture()->Height()),
              native.Sdk().NominalSize(NativeAdFormat::Large2x3));
    EXPECT_EQ(native.Sdk().NominalSize(NativeAdFormat::Small1x1), glm::vec2(300, 300));

    native.Sdk().ReportImpression(*ad);
    native.Sdk().ReportClick(*ad);
    native.Sdk().ReportClick(*ad);
    EXPECT_EQ(native.Sdk().Impressions(), 1);
    EXPECT_EQ(native.Sdk().Clicks(), 2);
}

TEST(StandInNativeAds, AnAdThatDoesNotFillIsNeverAvailable) {
    Native native(Settings(true, 3.0f, {AdFill::Mode::Never, 0.0f}));
    native.Sdk().LoadAd(NativeAdFormat::Large2x3, kTag);
    native.Step(2.0f);
    EXPECT_TRUE(native.available.empty());
    EXPECT_EQ(native.Sdk().GetAd(NativeAdFormat::Large2x3, kTag), nullptr);
}

TEST(StandInNativeAds, PausedItsClockStands) {
    Native native;
    native.Sdk().Initialize();
    native.Sdk().LoadAd(NativeAdFormat::Large2x3, kTag);
    native.Sdk().SetPaused(true);
    // Five seconds would be enough for both the ad (0.5 s) and the configuration (1 s). Afterwards
    // each still needs its full delay, so paused time is neither counted nor made up.
    native.Step(5.0f);
    EXPECT_EQ(native.configurations, 0);
    EXPECT_TRUE(native.available.empty());
    native.Sdk().SetPaused(false);
    native.Step(0.5f);
    EXPECT_EQ(native.available.size(), 1u);
    native.Step(0.5f);
    EXPECT_EQ(native.configurations, 1);
}

// The game may keep an ad after the stand-ins go: its picture then never comes, and nothing breaks.
TEST(StandInNativeAds, AnAdKeptAfterTheStandInsGoLoadsNoPicture) {
    std::shared_ptr<NativeAd> kept;
    {
        Native native;
        native.Sdk().LoadAd(NativeAdFormat::Large2x3, kTag);
        native.Step(0.5f);
        kept = native.Sdk().GetAd(NativeAdFormat::Large2x3, kTag);
        ASSERT_NE(kept, nullptr);
    }
    bool called = false;
    // The services are gone by now and only this pointer keeps the ad alive, so the call has to
    // work without them and without calling back.
    kept->LoadPicture([&called](NativeAd&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(kept->Picture(), nullptr);
}

} // namespace
} // namespace rimshot::testing
