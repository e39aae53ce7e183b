/*
 * Runs the banner, interstitial and rewarded video ads through a mediation SDK and a
 * cross-promotion panel through a native-ads SDK. Mediation events reach the manager of the
 * running scene by way of one static forwarder, while native-ads events are subscribed by each
 * manager and dropped when it is disabled. One timer spaces the interstitials and is set again
 * whenever an interstitial closes or a rewarded video pays out. A native ad goes from
 * configuration to load, to availability, to picture, and only then can its panel be shown. If an
 * SDK is missing, its calls are skipped.
 */
#include "services/AdsManager.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/InterfaceTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "progress/ProgressManager.h"
#include "skins/SkinManager.h"
#include "skins/SkinScriptableObject.h"

namespace rimshot {

namespace {

// Set in OnEnable and cleared in OnDisable. It is a Ref, so the forwarder checks for null before
// it uses the manager.
Ref<AdsManager>& Live() {
    static Ref<AdsManager> live;
    return live;
}

// The SDK, or null after saying once per program that it is missing; the game then goes on without it.
template <class Sdk>
Sdk* Present(Sdk* sdk, bool& told, std::string_view missing) {
    // The flag belongs to the caller, so each SDK has its own single message and a missing one
    // does not silence the other.
    if (sdk == nullptr && !told) {
        told = true;
        Log::Debug(missing);
    }
    return sdk;
}

AdMediation* Mediation() {
    static bool told = false;
    return Present(SdkRegistry::Mediation(), told,
                   "AdsManager: no ad mediation SDK, no banner, interstitials or rewarded videos");
}

NativeAds* Native() {
    static bool told = false;
    return Present(SdkRegistry::Native(), told, "AdsManager: no native-ads SDK, no cross-promotion");
}

// The mediation events stay subscribed for the SDK's life, so they go to these forwarders, which find
// the manager of the scene running now (a reload makes a new one).
struct MediationForwarder {
    void AdLoaded(const std::string& adUnitId, float height) {
        if (AdsManager* ads = AdsManager::Current()) {
            ads->OnBannerLoaded(adUnitId, height);
        }
    }
    void InterstitialDismissed(const std::string& adUnitId) {
        if (AdsManager* ads = AdsManager::Current()) {
            ads->OnInterstitialAdClosed(adUnitId);
        }
    }
    void RewardReceived(const std::string& adUnitId, const std::string& label, float amount) {
        if (AdsManager* ads = AdsManager::Current()) {
            ads->OnRewardedVideoAdSuccess(adUnitId, label, amount);
        } else {
            Log::Debug("AdsManager: a rewarded video paid out with no ads manager in the scene");
        }
    }
};

MediationForwarder& Forwarder() {
    static MediationForwarder forwarder;
    return forwarder;
}

// Once per SDK: the subscription is kept by the SDK itself, so a new SDK (a new run) subscribes anew.
void SubscribeMediationEvents(AdMediation& sdk) {
    // The forwarder has to be the same static object each time, because its address is part of the
    // handler key looked up on the next line.
    MediationForwarder& forwarder = Forwarder();
    // Checking one event is enough, since the three are added together. Without the check, each
    // SDK start signal would add them again and one video would pay out twice.
    if (sdk.OnAdLoaded.Contains(MakeHandlerKey(&forwarder, &MediationForwarder::AdLoaded))) {
        return;
    }
    sdk.OnAdLoaded.Add(&forwarder, &MediationForwarder::AdLoaded);
    sdk.OnInterstitialDismissed.Add(&forwarder, &MediationForwarder::InterstitialDismissed);
    sdk.OnRewardedVideoReceivedReward.Add(&forwarder, &MediationForwarder::RewardReceived);
}

int MaxLevel() {
    return ProgressManager::ProgressData().MaxLevel;
}

} // namespace

AdsManager* AdsManager::Current() {
    return Live().Get();
}

void AdsManager::OnCreate() {
    // The SDK can outlive a scene, so a manager made by a reload may find it already initialized
    // and must not start it again.
    if (NativeAds* native = Native(); native != nullptr && !native->IsInitialized()) {
        native->Initialize();
    }
}

void AdsManager::OnEnable() {
    Live() = this;
    // Asks the registry directly, so a missing SDK is not reported from here. These handlers are
    // bound to this manager, so OnDisable has to remove the same three.
    if (NativeAds* native = SdkRegistry::Native()) {
        native->OnConfigurationLoaded.Add(this, &AdsManager::OnNativeAdsConfigLoaded);
        native->OnConfigurationFailed.Add(this, &AdsManager::OnNativeAdsConfigFailToLoad);
        native->OnAdAvailable.Add(this, &AdsManager::OnAdAvailable);
    }
}

void AdsManager::OnDisable() {
    // Clears the entry only if it is still this manager. When the next scene's manager has already
    // taken the place, clearing it would cut that one off from the mediation events.
    if (Live().Get() == this) {
        Live() = nullptr;
    }
    if (NativeAds* native = SdkRegistry::Native()) {
        native->OnConfigurationLoaded.Remove(this, &AdsManager::OnNativeAdsConfigLoaded);
        native->OnConfigurationFailed.Remove(this, &AdsManager::OnNativeAdsConfigFailToLoad);
        native->OnAdAvailable.Remove(this, &AdsManager::OnAdAvailable);
    }
}

// Catches up with what was ready before the start: a picture already held goes into this scene's
// image, and a configuration already loaded leads to a new ad request.
void AdsManager::OnStart() {
    if (UiImage* image = largeCrossPromoImage.Get(); image != nullptr && isNativeAdLoaded) {
        ShowPictureIn(*image);
    }
    if (isNativeAdsReady) {
        LoadNativeAds();
    }
}

// Game time, so slow motion slows it; not clamped, so a long wait is not forgotten.
void AdsManager::OnUpdate() {
    // Below this level the timer stands still, so a wait set by an ad does not run down until the
    // level is reached.
    if (MaxLevel() >= kInterstitialMaxLevel) {
        timer -= GetScene().time.deltaTime;
    }
}

void AdsManager::OnAppPause(bool paused) {
    if (NativeAds* native = SdkRegistry::Native()) {
        native->SetPaused(paused);
    }
}

void AdsManager::OnSdkInitializedEvent(const std::string& /*adUnitId*/) {
    AdMediation* sdk = Mediation();
    if (sdk == nullptr) {
        return;
    }
    // Subscribed before the first requests, so that a banner answering quickly still finds its
    // handler. The adapters are loaded before anything is requested from them.
    SubscribeMediationEvents(*sdk);
    sdk->LoadAdapters(AdMediation::AdKind::Banner, {BannerAdUnit()});
    sdk->LoadAdapters(AdMediation::AdKind::Interstitial, {InterstitialAdUnit()});
    sdk->LoadAdapters(AdMediation::AdKind::Rewarded, {RewardedAdUnit()});
    sdk->RequestBanner(BannerAdUnit(), AdMediation::BannerPosition::BottomCenter, kBannerMaxWidth,
                       kBannerMaxHeight);
    RequestInterstitial();
    RequestRewardedVideo();
}

// Any loaded ad shows the banner: it stays for as long as the app runs.
void AdsManager::OnBannerLoaded(const std::string& /*adUnitId*/, float /*height*/) {
    if (AdMediation* sdk = Mediation()) {
        sdk->ShowBanner(BannerAdUnit(), true);
    }
}

void AdsManager::OnInterstitialAdClosed(const std::string& /*adUnitId*/) {
    // The spacing counts from the moment the ad closes, so the time spent watching it is not part
    // of the wait. The next ad is requested now, to be ready when the wait is over.
    timer = kInterstitialSpacing;
    RequestInterstitial();
}

void AdsManager::OnRewardedVideoAdSuccess(const std::string& /*adUnitId*/, const std::string& /*label*/,
                                          float /*amount*/) {
    ++rewardedPaidOut;
    // A rewarded video starts the interstitial wait as well, so the player does not get another ad
    // straight after it.
    timer = kInterstitialSpacing;
    RequestRewardedVideo();
    // The skin the video was asked for belongs to the scene that asked; after a reload there is none.
    if (!rewardedSkinAsset) {
        Log::Debug("AdsManager: a rewarded video paid out with no skin waiting for it");
        return;
    }
    if (SkinManager* skins = skinManager.Get()) {
        // Recorded before the callback, because the challenge panel's callback reads the watched
        // count to refresh its label.
        skins->RecordVideoAdWatched(*rewardedSkinAsset);
    }
    if (rewardedCallback) {
        rewardedCallback();
    }
}

// Tries an interstitial first. Then, whenever the number of game starts is a multiple of
// kCrossPromoEvery, it asks for the promotion panel; in the other games it centres the best score
// instead.
void AdsManager::OnGameOver() {
    Log::Debug("OnGameOver");
    TryShowInterstitial();
    if (ProgressManager::ProgressData().AccumulativeGameStarts % kCrossPromoEvery == 0) {
        ShowCrossPromoObjects(0.0f);
        return;
    }
    if (RectTransform* best = bestScoreRect.Get()) {
        // Only the horizontal anchors move to the middle; the vertical ones keep their values, so
        // the score stays in its row.
        best->SetAnchors({0.5f, best->AnchorMin().y}, {0.5f, best->AnchorMax().y});
        best->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void AdsManager::TryShowInterstitial() {
    // No interstitial is shown while the best level is 1 or lower, or while the wait is still
    // running. A timer of exactly 0 lets one through.
    if (MaxLevel() <= 1 || timer > 0.0f) {
        return;
    }
    AdMediation* sdk = Mediation();
    if (sdk == nullptr) {
        return;
    }
    if (sdk->IsInterstitialReady(InterstitialAdUnit())) {
        ++interstitialsShown;
        sdk->ShowInterstitial(InterstitialAdUnit());
    } else {
        // Nothing is shown this time. The request prepares an ad for a later call.
        RequestInterstitial();
    }
}

void AdsManager::ShowRewardedVideoAd(const SkinScriptableObject& skinAsset, std::function<void()> callback) {
    // The reward comes well after this call, so the skin is copied and kept. A new call replaces
    // both the skin and the callback of the one before.
    rewardedSkinAsset = std::make_shared<const SkinScriptableObject>(skinAsset);
    rewardedCallback = std::move(callback);
    AdMediation* sdk = Mediation();
    if (sdk == nullptr) {
        return;
    }
    if (sdk->HasRewardedVideo(RewardedAdUnit())) {
        sdk->ShowRewardedVideo(RewardedAdUnit(), "");
    } else {
        Log::Debug("AdsManager: no rewarded video is ready");
        // The video does not start by itself once it has loaded: the player has to ask again.
        RequestRewardedVideo();
    }
}

void AdsManager::ShowCrossPromoObjects(float delay) {
    RectTransform* panel = largeCrossPromoObject.Get();
    if (!isNativeAdLoaded || panel == nullptr) {
        return;
    }
    // The panel's tweens are ended before it is switched on, because a hide slide completes by
    // switching it off.
    GetScene().tweens.KillTarget(&panel->Owner(), true);
    panel->Owner().SetActive(true);
    // Only x changes, so the panel slides in sideways at the height it already has.
    const glm::vec2 shown{0.0f, panel->AnchoredPosition().y};
    panelSlide = AnchoredPositionTo(*panel, shown, kPanelSlideSeconds).SetEase(Ease::OutExpo).SetDelay(delay);
    ++crossPromoShown;
}

// Without animation the panel is off and at rest at once. With it, the object stays active until
// the slide has ended, so the movement can be seen.
void AdsManager::HideCrossPromoObjects(bool animate) {
    RectTransform* panel = largeCrossPromoObject.Get();
    if (panel == nullptr) {
        return;
    }
    const glm::vec2 resting{PanelRestingX(*panel), panel->AnchoredPosition().y};
    if (!animate) {
        panel->Owner().SetActive(false);
        panel->SetAnchoredPosition(resting);
        return;
    }
    // The slide may outlast the scene's objects, so the completion holds a Ref and does nothing if
    // the panel is gone.
    const Ref<SceneObject> object(&panel->Owner());
    panelSlide =
        AnchoredPositionTo(*panel, resting, kPanelSlideSeconds).SetEase(Ease::OutExpo).OnComplete([object] {
            if (SceneObject* hidden = object.Get()) {
                hidden->SetActive(false);
            }
        });
}

// Just off the left edge, whatever the panel's width and scale.
float AdsManager::PanelRestingX(const RectTransform& panel) const {
    // The size does not include the scale, so the two are multiplied: a panel 600 wide at scale
    // 0.5 rests at x = -300.
    return -(panel.Size().x * panel.GetTransform().LocalScale().x);
}

void AdsManager::OnPromoClick() {
    NativeAds* native = Native();
    // A click counts only while an ad is held. It is reported against the ad last fetched in
    // OnAdAvailable.
    if (native != nullptr && largeNativeAd) {
        native->ReportClick(*largeNativeAd);
    }
}

void AdsManager::OnNativeAdsConfigLoaded() {
    LoadNativeAds();
    // Remembered for OnStart, which asks for ads again when the configuration is already there.
    isNativeAdsReady = true;
}

void AdsManager::OnNativeAdsConfigFailToLoad(const std::string& /*error*/) {}

// Only asks for the ad. The answer comes later through OnAdAvailable, which fetches the ad object
// itself.
void AdsManager::LoadNativeAds() {
    if (NativeAds* native = Native()) {
        native->LoadAd(largePromoAdType, placementTag);
    }
}

void AdsManager::OnAdAvailable(const NativeAdAvailable& available) {
    // The event also reports ads of other types, placements and formats, so all three have to
    // match before the ad is taken.
    if (available.adType != kNativeAdType || available.tag != placementTag ||
        available.format != largePromoAdType) {
        return;
    }
    NativeAds* native = Native();
    if (native == nullptr) {
        return;
    }
    largeNativeAd = native->GetAd(largePromoAdType, placementTag);
    ShowNativeAd(largePromoAdType);
}

void AdsManager::ShowNativeAd(NativeAdFormat adType) {
    if (adType != largePromoAdType || !largeNativeAd) {
        return;
    }
    // The picture comes during a later frame, when this manager may have gone with its scene.
    const Ref<AdsManager> self(this);
    largeNativeAd->LoadPicture([self, adType](NativeAd& loaded) {
        AdsManager* ads = self.Get();
        if (ads == nullptr) {
            return;
        }
        ads->DisplayNativeAd(loaded, ads->largeCrossPromoObject.Get(), ads->largeCrossPromoImage.Get(),
                             adType);
        NativeAds* native = SdkRegistry::Native();
        if (native != nullptr && ads->largeNativeAd) {
            native->ReportImpression(*ads->largeNativeAd);
        }
    });
}

void AdsManager::DisplayNativeAd(const NativeAd& nativeAd, RectTransform* /*imageWrapper*/, UiImage* image,
                                 NativeAdFormat nativeAdType) {
    std::shared_ptr<Texture> picture = nativeAd.Picture();
    if (!picture) {
        Log::Error("Texture not loaded");
        return;
    }
    NativeAds* native = SdkRegistry::Native();
    if (image == nullptr || native == nullptr) {
        return;
    }
    // The sprite and its size are kept in the manager and not only in the image, so ShowPictureIn
    // can apply them again at the start of a scene.
    crossPromoPicture = Sprite::FromTexture(std::move(picture), UiImage::kReferencePixelsPerUnit);
    crossPromoPictureSize = native->NominalSize(nativeAdType);
    ShowPictureIn(*image);
    // Set last, when picture and size are both in place, because ShowCrossPromoObjects takes it as
    // leave to show the panel.
    isNativeAdLoaded = true;
}

void AdsManager::ShowPictureIn(UiImage& image) {
    if (!crossPromoPicture) {
        return;
    }
    if (auto* rect = image.GetComponent<RectTransform>()) {
        // The rectangle takes the SDK's nominal size for the format, not the pixel size of the
        // loaded texture.
        rect->SetSizeDelta(crossPromoPictureSize);
    }
    image.sprite = crossPromoPicture;
    // White leaves the picture in its own colours, whatever tint the empty image had.
    image.color = glm::vec4(1.0f);
}

void AdsManager::RequestInterstitial() {
    if (AdMediation* sdk = Mediation()) {
        sdk->RequestInterstitial(InterstitialAdUnit(), "", "");
    }
}

void AdsManager::RequestRewardedVideo() {
    if (AdMediation* sdk = Mediation()) {
        // Every request carries the same fixed values: the type's defaults.
        sdk->RequestRewardedVideo(RewardedAdUnit(), AdMediation::RewardedRequest{});
    }
}

} // namespace rimshot
