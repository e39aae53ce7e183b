#pragma once

#include "platform/core/Event.h"

#include <string>
#include <vector>

namespace rimshot {

// The ad mediation SDK as the game sees it: a banner, interstitials and rewarded videos, each kind by
// its ad unit id. Its events are raised on the frame thread during a frame (never from inside a call the
// game makes on it), and stay subscribed until removed. A real SDK or the local stand-in serves it.
class AdMediation {
public:
    enum class AdKind { Banner, Interstitial, Rewarded };
    enum class BannerPosition { BottomCenter, TopCenter };

    // What a rewarded video request carries besides its unit.
    struct RewardedRequest {
        std::string mediationSettings;
        std::string keywords;
        std::string userDataKeywords;
        double latitude = 99999.0;
        double longitude = 99999.0;
        std::string customerId;
    };

    virtual ~AdMediation() = default;

    // Initialisation finished (the ad unit id it was started with).
    Event<const std::string&> OnSdkInitialized;
    // An ad of the unit has loaded (any kind); the height in points (0 for full-screen ads).
    Event<const std::string&, float> OnAdLoaded;
    // A shown interstitial of the unit was dismissed.
    Event<const std::string&> OnInterstitialDismissed;
    // A rewarded video of the unit paid out: its unit, the reward's label and amount.
    Event<const std::string&, const std::string&, float> OnRewardedVideoReceivedReward;

    // Starts the SDK; OnSdkInitialized follows once, later.
    virtual void Initialize(const std::string& anyAdUnitId) = 0;
    virtual bool IsInitialized() const = 0;
    // Loads the network adapters of one kind for these units.
    virtual void LoadAdapters(AdKind kind, const std::vector<std::string>& adUnitIds) = 0;

    // Asks for a banner of at most maxWidth × maxHeight points at the position (shown by ShowBanner).
    virtual void RequestBanner(const std::string& adUnitId, BannerPosition position, float maxWidth,
                               float maxHeight) = 0;
    virtual void ShowBanner(const std::string& adUnitId, bool shown) = 0;
    // A banner is on the screen now (requested, loaded and shown).
    virtual bool IsBannerVisible() const = 0;

    virtual void RequestInterstitial(const std::string& adUnitId, const std::string& keywords,
                                     const std::string& userDataKeywords) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    // Shows the ready interstitial full-screen; does nothing when none is ready.
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void RequestRewardedVideo(const std::string& adUnitId, const RewardedRequest& request) = 0;
    virtual bool HasRewardedVideo(const std::string& adUnitId) const = 0;
    // Shows the ready rewarded video full-screen; does nothing when none is ready.
    virtual void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData) = 0;

    // A full-screen ad (interstitial or rewarded video) is on the screen now.
    virtual bool IsFullScreenAdShown() const = 0;
};

} // namespace rimshot
