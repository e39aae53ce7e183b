#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/NativeAds.h"
#include "platform/tween/Tween.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rimshot {

class RectTransform;
struct Sprite;
class SkinManager;
class SkinScriptableObject;
class UiImage;

// Banner, interstitials, rewarded videos and the cross-promotion panel, served by the ad mediation and
// native-ads SDKs of the SdkRegistry (either may be absent: the manager then does without it). The
// interstitial timer and whether a native picture was shown live for the whole program; the rest is
// new with each scene. Mediation events are subscribed once per SDK and reach the scene's live manager.
class AdsManager : public Component {
public:
    static constexpr NativeAdFormat largePromoAdType = NativeAdFormat::Large2x3;
    // Game seconds between full-screen ads.
    static constexpr float kInterstitialSpacing = 35.0f;
    // Interstitials wait until the best level reaches this.
    static constexpr int kInterstitialMaxLevel = 2;
    // The cross-promotion comes at every game whose all-time start count is a multiple of this.
    static constexpr int kCrossPromoEvery = 3;
    static constexpr float kBannerMaxWidth = 320.0f;
    static constexpr float kBannerMaxHeight = 50.0f;
    static constexpr float kPanelSlideSeconds = 0.5f;
    static constexpr std::string_view kNativeAdType = "NATIVE_AD";

    // Authored: the mediation's ad units (the Android ones are used), the native placement tag, the
    // skin manager that counts watched videos and the end screen's panel, its image and the best score.
    std::string bannerAdIdIOS;
    std::string interstitialAdIdIOS;
    std::string rewardedAdIdIOS;
    std::string bannerAdIdAndroid;
    std::string interstitialAdIdAndroid;
    std::string rewardedAdIdAndroid;
    Ref<SkinManager> skinManager;
    std::string placementTag;
    Ref<RectTransform> largeCrossPromoObject;
    Ref<UiImage> largeCrossPromoImage;
    Ref<RectTransform> bestScoreRect;

    // Game seconds still to pass before an interstitial may show.
    static inline float timer = kInterstitialSpacing;
    // A native picture has been put into the cross-promo image.
    static inline bool isNativeAdLoaded = false;
    // That picture and its size, kept with the image's look across reloads (as a shared material keeps
    // its texture), so that a later scene's panel shows it too.
    static inline std::shared_ptr<Sprite> crossPromoPicture;
    static inline glm::vec2 crossPromoPictureSize{0.0f};

    // Since the program started: interstitials shown, rewarded videos paid out, and the times the
    // cross-promo panel slid in.
    static inline int interstitialsShown = 0;
    static inline int rewardedPaidOut = 0;
    static inline int crossPromoShown = 0;

    // The manager of the scene now running (the last one enabled), or null.
    static AdsManager* Current();

    const std::string& BannerAdUnit() const { return bannerAdIdAndroid; }
    const std::string& InterstitialAdUnit() const { return interstitialAdIdAndroid; }
    const std::string& RewardedAdUnit() const { return rewardedAdIdAndroid; }
    bool IsNativeAdsReady() const { return isNativeAdsReady; }
    const std::shared_ptr<NativeAd>& LargeNativeAd() const { return largeNativeAd; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;

    // The mediation SDK has initialised: subscribes its events (once per SDK) and asks for the first ads.
    void OnSdkInitializedEvent(const std::string& adUnitId);
    void OnBannerLoaded(const std::string& adUnitId, float height);
    void OnInterstitialAdClosed(const std::string& adUnitId);
    void OnRewardedVideoAdSuccess(const std::string& adUnitId, const std::string& label, float amount);

    // The end of a run: an interstitial attempt and the cross-promotion.
    void OnGameOver();
    // Shows an interstitial when one is allowed.
    void TryShowInterstitial();
    // Shows a rewarded video offered for the skin; once it has paid out the skin manager counts it, then
    // callback runs.
    void ShowRewardedVideoAd(const SkinScriptableObject& skinAsset, std::function<void()> callback);
    void ShowCrossPromoObjects(float delay);
    void HideCrossPromoObjects(bool animate);
    void OnPromoClick();

    void OnNativeAdsConfigLoaded();
    void OnNativeAdsConfigFailToLoad(const std::string& error);
    void LoadNativeAds();
    void OnAdAvailable(const NativeAdAvailable& available);
    void ShowNativeAd(NativeAdFormat adType);
    void DisplayNativeAd(const NativeAd& nativeAd, RectTransform* imageWrapper, UiImage* image,
                         NativeAdFormat nativeAdType);

private:
    void RequestInterstitial();
    void RequestRewardedVideo();
    float PanelRestingX(const RectTransform& panel) const;
    static void ShowPictureIn(UiImage& image);

    bool isNativeAdsReady = false;
    std::shared_ptr<NativeAd> largeNativeAd;
    // A copy of the skin the pending video is for: the caller's may go before the reward comes.
    std::shared_ptr<const SkinScriptableObject> rewardedSkinAsset;
    std::function<void()> rewardedCallback;
    Tween panelSlide;
};

} // namespace rimshot
