#pragma once

#include "platform/sdk/GamesServices.h"

#include <cstdint>
#include <string>

namespace rimshot {

// Whether a stand-in ad request fills: always, never, or with probability `rate` drawn from the
// stand-ins' own seeded random stream (the same seed gives the same fills).
struct AdFill {
    enum class Mode { Always, Never, Rate };
    Mode mode = Mode::Always;
    float rate = 1.0f; // 0 to 1, used by Rate
};

// The ad mediation stand-in's simulated times, in real seconds.
struct MediationStandInSettings {
    float initSeconds = 0.5f;         // start to the initialisation event
    float loadSeconds = 2.0f;         // request to loaded (or to the failed fill)
    float bannerRetrySeconds = 30.0f; // a banner that did not fill asks again after this
    float interstitialSeconds = 5.0f; // countdown before an interstitial can be closed
    float rewardedSeconds = 15.0f;    // the video's length: it pays out at the end
};

// The native-ads stand-in's configuration and times, in real seconds.
struct NativeStandInSettings {
    bool configurationLoads = true;    // false: the configuration fails to load
    float configurationSeconds = 1.0f; // Initialize to the configuration event
    float refreshSeconds = 60.0f;      // the configuration event comes again this often (0: never)
    float loadSeconds = 1.0f;          // LoadAd to the ad available
    float pictureSeconds = 0.5f;       // LoadPicture to its callback
};

// The games-services stand-in: who signs in, whether that works, and its times, in real seconds.
struct GamesStandInSettings {
    bool signInSucceeds = true;
    float signInSeconds = 0.5f;
    float reportSeconds = 0.25f;
    LocalUser user{"Player", "local-player", false};
    // The file in the data folder where the stand-in keeps the leaderboard's best scores.
    std::string leaderboardFile = "leaderboard.json";
};

// Everything the local stand-ins of the three SDKs are set up with.
struct StandInSettings {
    AdFill fill; // banner, interstitial, rewarded and native requests alike
    MediationStandInSettings mediation;
    NativeStandInSettings native;
    GamesStandInSettings games;
    // Full-screen ads close themselves once their countdown is over, as a player would close them
    // (headless runs); otherwise their close control waits for a touch.
    bool adsCloseThemselves = false;
    uint64_t seed = 1;
};

} // namespace rimshot
