#pragma once

#include <memory>

namespace rimshot {

class AdMediation;
class NativeAds;
class GamesServices;

// The SDKs of this run of the program, one of each kind: installed before the first scene is built and
// removed when the run is over. Each may be absent; the game then does without it. What the getters
// return stays valid until the next Set or Clear.
class SdkRegistry {
public:
    static AdMediation* Mediation();
    static NativeAds* Native();
    static GamesServices* Games();

    static void SetMediation(std::unique_ptr<AdMediation> sdk);
    static void SetNative(std::unique_ptr<NativeAds> sdk);
    static void SetGames(std::unique_ptr<GamesServices> sdk);
    // Removes all three (and the active social platform).
    static void Clear();

    // The social platform that score reports go through: the games services once made active, else null.
    static void ActivateSocial(GamesServices* services);
    static GamesServices* ActiveSocial();
};

} // namespace rimshot
