/*
 * Imitates an ad SDK with timers and a few local views. Requests and show calls only change state,
 * and Tick counts the timers down and raises the events that follow. Each ad unit moves from None
 * through Loading to Ready, or back to None when it does not fill, while an unfilled banner waits
 * in NoFill before loading again. Showing a full-screen ad uses up its unit and starts a
 * countdown, and only after that can the ad be closed. Loading does not depend on Initialize
 * having been called.
 */
#include "platform/sdk/StandInAdMediation.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

#include <utility>

namespace rimshot {

namespace {

// A timer counts down in steps of a frame; this much left is done, so that float rounding never costs a
// whole frame.
constexpr float kDoneSeconds = 1.0e-4f;

const char* KindName(AdMediation::AdKind kind) {
    switch (kind) {
    case AdMediation::AdKind::Banner:
        return "banner";
    case AdMediation::AdKind::Interstitial:
        return "interstitial";
    case AdMediation::AdKind::Rewarded:
        return "rewarded video";
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return "ad";
}

void LogAd(AdMediation::AdKind kind, const std::string& unit, const char* what) {
    Log::Debug(std::string("Stand-in ads: ") + KindName(kind) + " " + what + " (" + unit + ")");
}

} // namespace

// Inside the initialisers, settings names the parameter, and the member of that name keeps only
// its mediation part. The scene is held by reference and used whenever a full-screen ad opens, so
// it must outlive this object. The button and the back key share one handler, which the destructor
// removes from both.
StandInAdMediation::StandInAdMediation(Scene& scene, Transform& viewParent, const StandInSettings& settings)
    : scene(scene), settings(settings.mediation), fill(settings.fill, settings.seed),
      adsCloseThemselves(settings.adsCloseThemselves) {
    banner.Build(scene, viewParent);
    fullScreen.Build(scene, viewParent);
    if (Button* close = fullScreen.CloseButton()) {
        close->OnClick.Add(this, &StandInAdMediation::CloseFullScreen);
    }
    if (Canvas* canvas = fullScreen.ViewCanvas()) {
        canvas->OnBackKey.Add(this, &StandInAdMediation::CloseFullScreen);
    }
}

// The views may stay a little longer than this (their destruction waits for the frame's end): their
// handlers go now.
StandInAdMediation::~StandInAdMediation() {
    if (Button* close = fullScreen.CloseButton()) {
        close->OnClick.Remove(this, &StandInAdMediation::CloseFullScreen);
    }
    if (Canvas* canvas = fullScreen.ViewCanvas()) {
        canvas->OnBackKey.Remove(this, &StandInAdMediation::CloseFullScreen);
    }
}

void StandInAdMediation::Initialize(const std::string& anyAdUnitId) {
    // A second call is ignored both during and after initialisation, so OnSdkInitialized is raised
    // once, with the first call's unit.
    if (initializing || initialized) {
        return;
    }
    initializing = true;
    initUnit = anyAdUnitId;
    initSecondsLeft = settings.initSeconds;
    Log::Debug("Stand-in ads: initialising (" + anyAdUnitId + ")");
}

bool StandInAdMediation::IsInitialized() const {
    return initialized;
}

void StandInAdMediation::LoadAdapters(AdKind kind, const std::vector<std::string>& adUnitIds) {
    // There are no adapters to load, so the call only logs.
    for (const std::string& unit : adUnitIds) {
        LogAd(kind, unit, "adapters loaded");
    }
}

void StandInAdMediation::RequestBanner(const std::string& adUnitId, BannerPosition /*position*/,
                                       float /*maxWidth*/, float /*maxHeight*/) {
    bannerUnit = adUnitId;
    Request(adUnitId, AdKind::Banner);
}

void StandInAdMediation::ShowBanner(const std::string& adUnitId, bool shownNow) {
    // Only the banner last requested can be shown or hidden.
    if (adUnitId != bannerUnit) {
        return;
    }
    // The wish is kept even while the banner is still loading; FinishLoad then puts it up. Hiding
    // leaves the unit Ready, so showing it again needs no new load.
    bannerShown = shownNow;
    UpdateBanner();
}

bool StandInAdMediation::IsBannerVisible() const {
    const auto found = units.find(bannerUnit);
    return bannerShown && found != units.end() && found->second.state == UnitState::Ready;
}

void StandInAdMediation::RequestInterstitial(const std::string& adUnitId, const std::string& /*keywords*/,
                                             const std::string& /*userDataKeywords*/) {
    Request(adUnitId, AdKind::Interstitial);
}

bool StandInAdMediation::IsInterstitialReady(const std::string& adUnitId) const {
    return IsReady(adUnitId, AdKind::Interstitial);
}

void StandInAdMediation::ShowInterstitial(const std::string& adUnitId) {
    ShowFullScreen(adUnitId, AdKind::Interstitial);
}

void StandInAdMediation::RequestRewardedVideo(const std::string& adUnitId,
                                              const RewardedRequest& /*request*/) {
    Request(adUnitId, AdKind::Rewarded);
}

bool StandInAdMediation::HasRewardedVideo(const std::string& adUnitId) const {
    return IsReady(adUnitId, AdKind::Rewarded);
}

void StandInAdMediation::ShowRewardedVideo(const std::string& adUnitId, const std::string& /*customData*/) {
    ShowFullScreen(adUnitId, AdKind::Rewarded);
}

bool StandInAdMediation::IsFullScreenAdShown() const {
    return showing;
}

// The order matters: dismissals are raised before the full-screen countdown runs, so an ad that
// closes itself in this Tick is reported in the next one.
void StandInAdMediation::Tick(Scene& /*scene*/, float realSeconds) {
    TickInitialization(realSeconds);
    RaiseDismissals();
    TickUnits(realSeconds);
    TickFullScreen(realSeconds);
}

void StandInAdMediation::Request(const std::string& adUnitId, AdKind kind) {
    Unit& unit = units[adUnitId];
    unit.kind = kind;
    // A repeated request neither restarts a running load nor replaces a ready ad. A banner waiting
    // in NoFill does get through, and starts loading at once instead of sitting out its wait.
    if (unit.state == UnitState::Loading || unit.state == UnitState::Ready) {
        return;
    }
    unit.state = UnitState::Loading;
    unit.secondsLeft = settings.loadSeconds;
    LogAd(kind, adUnitId, "requested");
}

bool StandInAdMediation::IsReady(const std::string& adUnitId, AdKind kind) const {
    const auto found = units.find(adUnitId);
    return found != units.end() && found->second.kind == kind && found->second.state == UnitState::Ready;
}

void StandInAdMediation::ShowFullScreen(const std::string& adUnitId, AdKind kind) {
    if (showing || !IsReady(adUnitId, kind)) {
        LogAd(kind, adUnitId, showing ? "not shown: a full-screen ad is up" : "not shown: none is ready");
        return;
    }
    // An ad can be shown once; the unit has to be requested again before the next.
    units[adUnitId].state = UnitState::None;
    showing = true;
    shown.unit = adUnitId;
    shown.kind = kind;
    shown.secondsLeft = kind == AdKind::Rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
    shown.countdownOver = false;
    // Its close control needs the interface's input; a scene of the game has it, a bare one may not.
    EventSystem::Ensure(scene);
    fullScreen.Open(kind == AdKind::Rewarded ? "Stand-in ad: rewarded video" : "Stand-in ad");
    fullScreen.ShowSecondsLeft(shown.secondsLeft);
    LogAd(kind, adUnitId, "shown");
}

// The close control's click and the back key come here; both count only once the control is up.
void StandInAdMediation::CloseFullScreen() {
    if (!showing || !shown.countdownOver) {
        return;
    }
    showing = false;
    fullScreen.Close();
    LogAd(shown.kind, shown.unit, "closed");
    // Runs from input handlers as well as from Tick, so the dismissal is queued for
    // RaiseDismissals instead of being raised here. A rewarded video raises nothing on closing,
    // because its reward was paid when the countdown ended.
    if (shown.kind == AdKind::Interstitial) {
        dismissed.push_back(shown.unit);
    }
}

void StandInAdMediation::TickInitialization(float seconds) {
    if (!initializing) {
        return;
    }
    initSecondsLeft -= seconds;
    if (initSecondsLeft > kDoneSeconds) {
        return;
    }
    // Both flags change before the event, so a handler that asks IsInitialized gets true.
    initializing = false;
    initialized = true;
    Log::Debug("Stand-in ads: initialised");
    OnSdkInitialized.Invoke(initUnit);
}

void StandInAdMediation::RaiseDismissals() {
    if (dismissed.empty()) {
        return;
    }
    // The list being walked is now separate from the one CloseFullScreen appends to, so a name
    // queued while handlers run waits for the next Tick and cannot invalidate the loop.
    std::swap(raising, dismissed);
    for (const std::string& unit : raising) {
        OnInterstitialDismissed.Invoke(unit);
    }
    raising.clear();
}

void StandInAdMediation::TickUnits(float seconds) {
    // Handlers may request more units; a map keeps its entries where they are meanwhile.
    for (auto& [id, unit] : units) {
        // None and Ready have no timer running.
        if (unit.state != UnitState::Loading && unit.state != UnitState::NoFill) {
            continue;
        }
        unit.secondsLeft -= seconds;
        // With 0.01605 s left and a frame of 0.016 s, 0.00005 s remains, which is below
        // kDoneSeconds, so the load ends in this frame.
        if (unit.secondsLeft > kDoneSeconds) {
            continue;
        }
        if (unit.state == UnitState::NoFill) {
            // Only banners wait in this state: they ask again by themselves.
            unit.state = UnitState::Loading;
            unit.secondsLeft = settings.loadSeconds;
            LogAd(unit.kind, id, "asked again");
            continue;
        }
        FinishLoad(id, unit);
    }
}

void StandInAdMediation::FinishLoad(const std::string& adUnitId, Unit& unit) {
    if (!fill.Fills()) {
        const bool banner = unit.kind == AdKind::Banner;
        // An unfilled interstitial or rewarded video goes back to None until the game requests it
        // again. With a retry wait of 5 s and a load time of 1 s, an unfilled banner gets its next
        // answer about 6 s later.
        unit.state = banner ? UnitState::NoFill : UnitState::None;
        unit.secondsLeft = banner ? settings.bannerRetrySeconds : 0.0f;
        LogAd(unit.kind, adUnitId, "not filled");
        return;
    }
    // The unit is Ready, and a banner's view updated, before the event goes out, so a handler may
    // show the ad straight away.
    unit.state = UnitState::Ready;
    LogAd(unit.kind, adUnitId, "ready");
    if (unit.kind == AdKind::Banner) {
        UpdateBanner();
    }
    OnAdLoaded.Invoke(adUnitId, unit.kind == AdKind::Banner ? kBannerHeight : 0.0f);
}

void StandInAdMediation::TickFullScreen(float seconds) {
    if (!showing || shown.countdownOver) {
        return;
    }
    shown.secondsLeft -= seconds;
    fullScreen.ShowSecondsLeft(shown.secondsLeft);
    if (shown.secondsLeft > kDoneSeconds) {
        return;
    }
    // Set before anything below, since CloseFullScreen refuses to close while it is false.
    shown.countdownOver = true;
    fullScreen.ShowCloseControl();
    LogAd(shown.kind, shown.unit, "can be closed");
    if (shown.kind == AdKind::Rewarded) {
        LogAd(shown.kind, shown.unit, "paid out");
        // The ad is still up while handlers run, so another full-screen ad they try to show is
        // turned down.
        OnRewardedVideoReceivedReward.Invoke(shown.unit, "Reward", 1.0f);
    }
    if (adsCloseThemselves) {
        CloseFullScreen();
    }
}

void StandInAdMediation::UpdateBanner() {
    banner.SetVisible(IsBannerVisible());
}

} // namespace rimshot
