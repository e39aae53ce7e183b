#pragma once

#include "platform/core/Event.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>

namespace rimshot {

class Texture;

// The formats a native ad comes in.
enum class NativeAdFormat { Small1x1, Large2x3 };

// What an "ad available" event names: the ad type ("NATIVE_AD" for a native ad), the placement tag and
// the native format.
struct NativeAdAvailable {
    std::string adType;
    std::string tag;
    NativeAdFormat format = NativeAdFormat::Large2x3;
};

// One native ad, owned by the SDK and shared with whoever shows it.
class NativeAd {
public:
    virtual ~NativeAd() = default;
    // Loads the ad's picture; onLoaded runs later, during a frame, with this ad (also when the picture
    // could not be had: Picture() is then null). Whoever passes onLoaded checks that it is still alive.
    virtual void LoadPicture(std::function<void(NativeAd&)> onLoaded) = 0;
    // The loaded picture, or null.
    virtual std::shared_ptr<Texture> Picture() const = 0;
};

// The native-ads SDK as the game sees it: a configuration that loads once per run (and may be
// refreshed), ads asked for by format and placement tag, and impression and click reports. Its events are
// raised on the frame thread during a frame.
class NativeAds {
public:
    virtual ~NativeAds() = default;

    Event<> OnConfigurationLoaded;
    Event<const std::string&> OnConfigurationFailed; // the error
    Event<const NativeAdAvailable&> OnAdAvailable;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    // Asks for an ad of the format for the tag; OnAdAvailable follows when one fills.
    virtual void LoadAd(NativeAdFormat format, const std::string& tag) = 0;
    // The ad last made available for the format and tag, or null.
    virtual std::shared_ptr<NativeAd> GetAd(NativeAdFormat format, const std::string& tag) = 0;
    virtual void ReportImpression(const NativeAd& ad) = 0;
    virtual void ReportClick(const NativeAd& ad) = 0;
    virtual void SetPaused(bool paused) = 0;
    // The size a format is shown at, in the interface's reference units.
    virtual glm::vec2 NominalSize(NativeAdFormat format) const = 0;
};

} // namespace rimshot
