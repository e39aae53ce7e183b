#pragma once

#include "platform/sdk/StandInSettings.h"
#include "screens/ExternalAddresses.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace rimshot {

// The ad mediation's units of one platform.
struct AdUnitIds {
    std::string banner;
    std::string interstitial;
    std::string rewarded;
};

// What the ads manager is authored with: the units of both platforms and the native placement tag.
struct AdsSettings {
    AdUnitIds android;
    AdUnitIds ios;
    std::string placementTag;
};

// The settings of the build read from data/settings.json: the four external addresses, the ads' ids,
// the leaderboard's id and how the SDKs' local stand-ins behave. When the file cannot be used, an error
// that names the file and the field.
struct SettingsData {
    static constexpr std::string_view kFileName = "settings.json";
    // The stand-ins' times, in seconds.
    static constexpr float kMostSeconds = 600.0f;

    ExternalAddresses addresses;
    AdsSettings ads;
    std::string leaderboardId;
    StandInSettings standIns;
    std::string error; // empty when the file was read whole

    bool Ok() const { return error.empty(); }

    static SettingsData Load(const std::filesystem::path& file);
    // Checks the text of a file; fileName is only used in the error message.
    static SettingsData Parse(std::string_view text, std::string_view fileName);
};

} // namespace rimshot
