#pragma once

#include "platform/sdk/NativeAds.h"
#include "platform/sdk/StandInFill.h"
#include "platform/sdk/StandInSettings.h"
#include "platform/sdk/TickedStandIn.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rimshot {

class Scene;

// The local stand-in of the native-ads SDK: a configuration that loads (or fails) a while after
// Initialize and again every refresh, ads that fill as set a while after they are asked for, pictures of
// a house ad marked "AD" drawn in code, and impression and click reports that are counted. Its clock
// stops while paused. Every event and picture callback comes from Tick, during a frame.
class StandInNativeAds : public NativeAds, public TickedStandIn {
public:
    explicit StandInNativeAds(const StandInSettings& settings);
    ~StandInNativeAds() override;
    StandInNativeAds(const StandInNativeAds&) = delete;
    StandInNativeAds& operator=(const StandInNativeAds&) = delete;

    bool IsInitialized() const override;
    void Initialize() override;
    void LoadAd(NativeAdFormat format, const std::string& tag) override;
    std::shared_ptr<NativeAd> GetAd(NativeAdFormat format, const std::string& tag) override;
    void ReportImpression(const NativeAd& ad) override;
    void ReportClick(const NativeAd& ad) override;
    void SetPaused(bool paused) override;
    glm::vec2 NominalSize(NativeAdFormat format) const override;
    void Tick(Scene& scene, float realSeconds) override;

    int Impressions() const { return impressions; }
    int Clicks() const { return clicks; }
    bool IsPaused() const { return paused; }

    // A picture asked for and the time until it comes; shared with the ads that ask, which may outlive
    // the stand-in (their pictures then never come).
    struct PictureRequest {
        std::shared_ptr<NativeAd> ad;
        std::function<void(NativeAd&)> onLoaded;
        float secondsLeft = 0.0f;
    };
    using PictureQueue = std::vector<PictureRequest>;

private:
    struct AdRequest {
        NativeAdFormat format = NativeAdFormat::Large2x3;
        std::string tag;
        float secondsLeft = 0.0f;
    };
    using AdKey = std::pair<NativeAdFormat, std::string>;

    void TickConfiguration(float seconds);
    void TickAdRequests(float seconds);
    void TickPictures(float seconds);
    void MakeAvailable(const AdRequest& request);

    NativeStandInSettings settings;
    StandInFill fill;
    bool initialized = false;
    bool paused = false;
    float configurationSecondsLeft = -1.0f; // below 0: no configuration event to come
    std::vector<AdRequest> adRequests;
    std::vector<AdRequest> finishedRequests; // reused while their events are raised
    std::map<AdKey, std::shared_ptr<NativeAd>> ads;
    std::shared_ptr<PictureQueue> pictures;
    PictureQueue picturesDue; // reused while their callbacks run
    int impressions = 0;
    int clicks = 0;
};

} // namespace rimshot
