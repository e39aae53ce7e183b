#pragma once

#include "platform/sdk/AdMediation.h"
#include "platform/sdk/StandInAdViews.h"
#include "platform/sdk/StandInFill.h"
#include "platform/sdk/StandInSettings.h"
#include "platform/sdk/TickedStandIn.h"

#include <map>
#include <string>
#include <vector>

namespace rimshot {

class Scene;
class Transform;

// The local stand-in of the ad mediation SDK. Each ad unit loads for a while and then fills or not, as
// set; a banner that did not fill asks again by itself. The banner and the full-screen ads are views
// built below the stand-ins' host, so they outlive scene reloads. Every event is raised from Tick, during
// a frame, never inside a call the game makes.
class StandInAdMediation : public AdMediation, public TickedStandIn {
public:
    // The banner's height in points, as its loaded event reports it.
    static constexpr float kBannerHeight = 50.0f;

    StandInAdMediation(Scene& scene, Transform& viewParent, const StandInSettings& settings);
    ~StandInAdMediation() override;
    StandInAdMediation(const StandInAdMediation&) = delete;
    StandInAdMediation& operator=(const StandInAdMediation&) = delete;

    void Initialize(const std::string& anyAdUnitId) override;
    bool IsInitialized() const override;
    void LoadAdapters(AdKind kind, const std::vector<std::string>& adUnitIds) override;
    void RequestBanner(const std::string& adUnitId, BannerPosition position, float maxWidth,
                       float maxHeight) override;
    void ShowBanner(const std::string& adUnitId, bool shown) override;
    bool IsBannerVisible() const override;
    void RequestInterstitial(const std::string& adUnitId, const std::string& keywords,
                             const std::string& userDataKeywords) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;
    void RequestRewardedVideo(const std::string& adUnitId, const RewardedRequest& request) override;
    bool HasRewardedVideo(const std::string& adUnitId) const override;
    void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData) override;
    bool IsFullScreenAdShown() const override;
    void Tick(Scene& scene, float realSeconds) override;

    // The full-screen view's close control is up (its countdown is over).
    bool IsCloseControlShown() const { return fullScreen.IsCloseControlShown(); }

private:
    enum class UnitState { None, Loading, Ready, NoFill };
    struct Unit {
        AdKind kind = AdKind::Banner;
        UnitState state = UnitState::None;
        float secondsLeft = 0.0f; // to the end of the load, or of a banner's wait before it asks again
    };
    // The full-screen ad on the screen now.
    struct Showing {
        std::string unit;
        AdKind kind = AdKind::Interstitial;
        float secondsLeft = 0.0f;
        bool countdownOver = false;
    };

    void Request(const std::string& adUnitId, AdKind kind);
    bool IsReady(const std::string& adUnitId, AdKind kind) const;
    void ShowFullScreen(const std::string& adUnitId, AdKind kind);
    void CloseFullScreen();
    void TickInitialization(float seconds);
    void TickUnits(float seconds);
    void FinishLoad(const std::string& adUnitId, Unit& unit);
    void TickFullScreen(float seconds);
    void RaiseDismissals();
    void UpdateBanner();

    Scene& scene;
    MediationStandInSettings settings;
    StandInFill fill;
    bool adsCloseThemselves;
    std::map<std::string, Unit> units;
    std::string initUnit;
    float initSecondsLeft = 0.0f;
    bool initializing = false;
    bool initialized = false;
    std::string bannerUnit; // the banner last requested; empty before
    bool bannerShown = false;
    bool showing = false;
    Showing shown;
    std::vector<std::string> dismissed; // interstitials closed since the last Tick
    std::vector<std::string> raising;   // reused while raising their events
    StandInBannerView banner;
    StandInFullScreenView fullScreen;
};

} // namespace rimshot
