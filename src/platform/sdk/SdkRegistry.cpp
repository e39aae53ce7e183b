/*
 * Keeps the run's ad, native-ad and games-services objects in one shared holder that owns them,
 * and hands out plain pointers to them. A separate non-owning pointer marks the active social
 * platform. Getters return null until a setter has run and again after Clear.
 */
#include "platform/sdk/SdkRegistry.h"

#include "platform/sdk/AdMediation.h"
#include "platform/sdk/GamesServices.h"
#include "platform/sdk/NativeAds.h"

namespace rimshot {

namespace {

struct Installed {
    std::unique_ptr<AdMediation> mediation;
    std::unique_ptr<NativeAds> native;
    std::unique_ptr<GamesServices> games;
    GamesServices* social = nullptr;
};

// Built on the first call, so every function here works on the same holder, however early it is
// called.
Installed& Sdks() {
    static Installed installed;
    return installed;
}

} // namespace

AdMediation* SdkRegistry::Mediation() {
    return Sdks().mediation.get();
}

NativeAds* SdkRegistry::Native() {
    return Sdks().native.get();
}

GamesServices* SdkRegistry::Games() {
    return Sdks().games.get();
}

void SdkRegistry::SetMediation(std::unique_ptr<AdMediation> sdk) {
    Sdks().mediation = std::move(sdk);
}

void SdkRegistry::SetNative(std::unique_ptr<NativeAds> sdk) {
    Sdks().native = std::move(sdk);
}

void SdkRegistry::SetGames(std::unique_ptr<GamesServices> sdk) {
    Installed& installed = Sdks();
    // Assigning below destroys the old services, so an active pointer to them must go first or it
    // would dangle.
    if (installed.social == installed.games.get()) {
        installed.social = nullptr;
    }
    installed.games = std::move(sdk);
}

void SdkRegistry::Clear() {
    Installed& installed = Sdks();
    // Dropped before the services it may point to.
    installed.social = nullptr;
    installed.games.reset();
    installed.native.reset();
    installed.mediation.reset();
}

void SdkRegistry::ActivateSocial(GamesServices* services) {
    Sdks().social = services;
}

GamesServices* SdkRegistry::ActiveSocial() {
    return Sdks().social;
}

} // namespace rimshot
