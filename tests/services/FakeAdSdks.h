/*
 * Header-only doubles for the ad mediation and native ad interfaces, whose public fields are both
 * what a test sets and what it reads back. Requests are counted or written down and nothing loads
 * by itself, so a request leaves the ready flags as they were; showing a full-screen ad clears its
 * flag. FakeNative hands out one shared FakeNativeAd, whose picture callback is held until the
 * test delivers it.
 */
#pragma once

#include "platform/render/Texture.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/NativeAds.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rimshot::testing {

// An ad mediation SDK that records what the game asks of it; the test decides what is ready and raises
// its events.
class FakeMediation : public AdMediation {
public:
    int initializeCalls = 0;
    // Initialize leaves this false, so a test can look at the game between the call and its
    // completion, then set it.
    bool initialized = false;
    bool interstitialReady = false;
    bool rewardedReady = false;
    bool bannerShown = false;
    int interstitialsShown = 0;
    int rewardedShown = 0;
    // "kind unit" for every request and adapter load, in order.
    std::vector<std::string> calls;
    // Only the latest request is kept; calls still lists the ad unit of every earlier one.
    RewardedRequest lastRewarded;
    // "unset" tells a request with empty keywords apart from no request at all.
    std::string lastInterstitialKeywords = "unset";
    std::string lastInterstitialUserData = "unset";
    float bannerWidth = 0.0f;
    float bannerHeight = 0.0f;
    BannerPosition bannerPosition = BannerPosition::TopCenter;

    void Initialize(const std::string& /*anyAdUnitId*/) override { ++initializeCalls; }
    bool IsInitialized() const override { return initialized; }
    void LoadAdapters(AdKind kind, const std::vector<std::string>& adUnitIds) override {
        // The kind goes in as the enum's number: kind value 1 with units "a" and "b" gives
        // "adapters 1 a,b".
        calls.push_back("adapters " + std::to_string(static_cast<int>(kind)) + " " + Joined(adUnitIds));
    }
    void RequestBanner(const std::string& adUnitId, BannerPosition position, float maxWidth,
                       float maxHeight) override {
        calls.push_back("banner " + adUnitId);
        bannerPosition = position;
        bannerWidth = maxWidth;
        bannerHeight = maxHeight;
    }
    void ShowBanner(const std::string& /*adUnitId*/, bool shown) override { bannerShown = shown; }
    bool IsBannerVisible() const override { return bannerShown; }
    void RequestInterstitial(const std::string& adUnitId, const std::string& keywords,
                             const std::string& userDataKeywords) override {
        calls.push_back("interstitial " + adUnitId);
        lastInterstitialKeywords = keywords;
        lastInterstitialUserData = userDataKeywords;
    }
    bool IsInterstitialReady(const std::string& /*adUnitId*/) const override { return interstitialReady; }
    void ShowInterstitial(const std::string& /*adUnitId*/) override {
        ++interstitialsShown;
        // A ready ad serves one show; the test must raise the flag again before the next one.
        interstitialReady = false;
    }
    void RequestRewardedVideo(const std::string& adUnitId, const RewardedRequest& request) override {
        calls.push_back("rewarded " + adUnitId);
        lastRewarded = request;
    }
    bool HasRewardedVideo(const std::string& /*adUnitId*/) const override { return rewardedReady; }
    void ShowRewardedVideo(const std::string& /*adUnitId*/, const std::string& /*customData*/) override {
        ++rewardedShown;
        // The ad is used up as above. No reward comes from this call.
        rewardedReady = false;
    }
    bool IsFullScreenAdShown() const override { return false; }

    int Count(const std::string& prefix) const {
        int count = 0;
        for (const std::string& call : calls) {
            // Searching backwards from position 0 can match only at the start, so "banner" counts
            // "banner a" but not "interstitial banner". An empty prefix counts every call.
            count += call.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

private:
    static std::string Joined(const std::vector<std::string>& ids) {
        std::string joined;
        for (const std::string& id : ids) {
            // The comma is added only once something is joined, so an empty list gives an empty
            // string.
            joined += joined.empty() ? id : "," + id;
        }
        return joined;
    }
};

// A native ad whose picture arrives when the test says.
class FakeNativeAd : public NativeAd {
public:
    std::shared_ptr<Texture> picture;
    std::function<void(NativeAd&)> pending;

    // A second load before delivery replaces the first callback, which is then never called.
    void LoadPicture(std::function<void(NativeAd&)> onLoaded) override { pending = std::move(onLoaded); }
    std::shared_ptr<Texture> Picture() const override { return picture; }
    void DeliverPicture() {
        // pending is emptied before the callback runs, so a callback that loads again keeps its
        // new request, and a delivery with nothing pending does nothing. Set picture first, as the
        // callback may read it.
        if (auto onLoaded = std::exchange(pending, {})) {
            onLoaded(*this);
        }
    }
};

class FakeNative : public NativeAds {
public:
    static constexpr glm::vec2 kNominalSize{240.0f, 360.0f};

    int initializeCalls = 0;
    bool initialized = false;
    std::vector<std::pair<NativeAdFormat, std::string>> loads;
    // Every format and tag gets this same ad, loaded or not, so the test holds the object the game
    // draws.
    std::shared_ptr<FakeNativeAd> ad = std::make_shared<FakeNativeAd>();
    int impressions = 0;
    int clicks = 0;
    bool paused = false;

    bool IsInitialized() const override { return initialized; }
    void Initialize() override {
        ++initializeCalls;
        // Unlike FakeMediation, this one is initialized as soon as it is asked.
        initialized = true;
    }
    void LoadAd(NativeAdFormat format, const std::string& tag) override { loads.emplace_back(format, tag); }
    std::shared_ptr<NativeAd> GetAd(NativeAdFormat /*format*/, const std::string& /*tag*/) override {
        return ad;
    }
    void ReportImpression(const NativeAd& /*ad*/) override { ++impressions; }
    void ReportClick(const NativeAd& /*ad*/) override { ++clicks; }
    void SetPaused(bool value) override { paused = value; }
    glm::vec2 NominalSize(NativeAdFormat /*format*/) const override { return kNominalSize; }
};

} // namespace rimshot::testing
