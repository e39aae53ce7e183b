#include "platform/sdk/StandInNativeAds.h"

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/sdk/StandInAdPictures.h"

#include <algorithm>

namespace rimshot {

namespace {

constexpr float kDoneSeconds = kStandInTimerDoneSeconds;
constexpr glm::vec2 kLargeSize{400.0f, 600.0f};
constexpr glm::vec2 kSmallSize{300.0f, 300.0f};
// The ad type every native ad event of this SDK names.
constexpr const char* kNativeAdType = "NATIVE_AD";
// Keeps the stand-ins' random streams apart when they share a seed.
constexpr uint64_t kFillStream = 0x9e3779b97f4a7c15ULL;

const char* FormatName(NativeAdFormat format) {
    return format == NativeAdFormat::Large2x3 ? "large 2x3" : "small 1x1";
}

glm::vec2 SizeOf(NativeAdFormat format) {
    return format == NativeAdFormat::Large2x3 ? kLargeSize : kSmallSize;
}

// One native ad of the stand-in: asks the stand-in's picture queue for its picture, which is drawn when
// it comes.
class StandInNativeAd : public NativeAd, public std::enable_shared_from_this<StandInNativeAd> {
public:
    StandInNativeAd(NativeAdFormat format, std::weak_ptr<StandInNativeAds::PictureQueue> queue, float seconds)
        : format(format), queue(std::move(queue)), pictureSeconds(seconds) {}

    // The request holds a shared pointer to the ad, which keeps it alive until its picture comes
    // even if the game lets go of it. The ad must therefore be owned by a shared_ptr, as
    // MakeAvailable makes it.
    void LoadPicture(std::function<void(NativeAd&)> onLoaded) override {
        if (const std::shared_ptr<StandInNativeAds::PictureQueue> pending = queue.lock()) {
            pending->push_back({shared_from_this(), std::move(onLoaded), pictureSeconds});
        }
    }

    std::shared_ptr<Texture> Picture() const override { return picture; }

    // Two LoadPicture calls give two callbacks but a single drawing.
    void DrawPicture() {
        if (!picture) {
            picture = DrawStandInHouseAdPicture(glm::ivec2(SizeOf(format)));
        }
    }

private:
    NativeAdFormat format;
    std::weak_ptr<StandInNativeAds::PictureQueue> queue;
    float pictureSeconds;
    std::shared_ptr<Texture> picture;
};

} // namespace

StandInNativeAds::StandInNativeAds(const StandInSettings& settings)
    : settings(settings.native), fill(settings.fill, settings.seed ^ kFillStream),
      pictures(std::make_shared<PictureQueue>()) {}

StandInNativeAds::~StandInNativeAds() = default;

bool StandInNativeAds::IsInitialized() const {
    return initialized;
}

void StandInNativeAds::Initialize() {
    if (initialized) {
        return;
    }
    // Set before the configuration event arrives, so IsInitialized does not tell whether the
    // configuration loaded.
    initialized = true;
    configurationSecondsLeft = settings.configurationSeconds;
    Log::Debug("Stand-in native ads: initialising");
}

void StandInNativeAds::LoadAd(NativeAdFormat format, const std::string& tag) {
    adRequests.push_back({format, tag, settings.loadSeconds});
    Log::Debug(std::string("Stand-in native ads: ") + FormatName(format) + " ad requested for " + tag);
}

// The ad stays in the map, so repeated calls return the same one until a later fill replaces it;
// null before the first fill.
std::shared_ptr<NativeAd> StandInNativeAds::GetAd(NativeAdFormat format, const std::string& tag) {
    const auto found = ads.find({format, tag});
    return found != ads.end() ? found->second : nullptr;
}

void StandInNativeAds::ReportImpression(const NativeAd& /*ad*/) {
    ++impressions;
    Log::Debug("Stand-in native ads: impression " + std::to_string(impressions));
}

void StandInNativeAds::ReportClick(const NativeAd& /*ad*/) {
    ++clicks;
    Log::Debug("Stand-in native ads: click " + std::to_string(clicks));
}

void StandInNativeAds::SetPaused(bool pausedNow) {
    paused = pausedNow;
}

glm::vec2 StandInNativeAds::NominalSize(NativeAdFormat format) const {
    return SizeOf(format);
}

// The order matters for timing: a picture asked for in an OnAdAvailable handler is already queued
// when TickPictures runs, so this frame counts towards it. With 0.5 s to wait and a 0.1 s frame,
// 0.4 s are left afterwards.
void StandInNativeAds::Tick(Scene& /*scene*/, float realSeconds) {
    if (paused) {
        return;
    }
    TickConfiguration(realSeconds);
    TickAdRequests(realSeconds);
    TickPictures(realSeconds);
}

void StandInNativeAds::TickConfiguration(float seconds) {
    if (configurationSecondsLeft < 0.0f) {
        return;
    }
    configurationSecondsLeft -= seconds;
    if (configurationSecondsLeft > kDoneSeconds) {
        return;
    }
    // Rearmed before the event is raised, after a failure as well as a success. The next wait is
    // the full interval: an overshoot of 0.03 s is dropped, not taken off the 60 s. A refresh of 0
    // gives -1, which stops the timer.
    configurationSecondsLeft = settings.refreshSeconds > 0.0f ? settings.refreshSeconds : -1.0f;
    if (settings.configurationLoads) {
        Log::Debug("Stand-in native ads: configuration loaded");
        OnConfigurationLoaded.Invoke();
    } else {
        Log::Debug("Stand-in native ads: configuration failed");
        OnConfigurationFailed.Invoke("the stand-in is set to fail its configuration");
    }
}

void StandInNativeAds::TickAdRequests(float seconds) {
    if (adRequests.empty()) {
        return;
    }
    MoveDueRequests(adRequests, seconds, finishedRequests);
    // Handlers may ask for more; those wait in adRequests for the next Tick.
    for (const AdRequest& request : finishedRequests) {
        MakeAvailable(request);
    }
    finishedRequests.clear();
}

// An unfilled request raises no event and leaves an earlier ad for the same format and tag in
// place.
void StandInNativeAds::MakeAvailable(const AdRequest& request) {
    if (!fill.Fills()) {
        Log::Debug(std::string("Stand-in native ads: ") + FormatName(request.format) + " ad not filled for " +
                   request.tag);
        return;
    }
    // Stored before the event, so a handler can fetch the ad with GetAd straight away.
    ads[{request.format, request.tag}] =
        std::make_shared<StandInNativeAd>(request.format, pictures, settings.pictureSeconds);
    Log::Debug(std::string("Stand-in native ads: ") + FormatName(request.format) + " ad available for " +
               request.tag);
    OnAdAvailable.Invoke(NativeAdAvailable{kNativeAdType, request.tag, request.format});
}

void StandInNativeAds::TickPictures(float seconds) {
    PictureQueue& pending = *pictures;
    if (pending.empty()) {
        return;
    }
    // Due requests leave the shared queue first, because a callback may call LoadPicture, and
    // growing the vector being looped over would invalidate the loop.
    MoveDueRequests(pending, seconds, picturesDue);
    for (PictureRequest& request : picturesDue) {
        // The cast holds because StandInNativeAd::LoadPicture is what fills this queue, with the
        // ad itself.
        static_cast<StandInNativeAd&>(*request.ad).DrawPicture();
        Log::Debug("Stand-in native ads: picture loaded");
        if (request.onLoaded) {
            request.onLoaded(*request.ad);
        }
    }
    // Also releases the ads and whatever the callbacks captured.
    picturesDue.clear();
}

} // namespace rimshot
