#include "platform/sdk/StandInSdks.h"

#include "platform/core/Scene.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/sdk/StandInAdMediation.h"
#include "platform/sdk/StandInGamesServices.h"
#include "platform/sdk/StandInNativeAds.h"
#include "platform/sdk/StandInSdkHost.h"
#include "platform/ui/Button.h"

#include <memory>

namespace rimshot {

namespace {

constexpr std::string_view kHostName = "Stand-in SDKs";

Ref<StandInSdkHost>& Host() {
    static Ref<StandInSdkHost> host;
    return host;
}

StandInSdkHost& MakeHost(Scene& scene) {
    SceneObject& object = scene.CreateObject(std::string(kHostName));
    scene.KeepAcrossLoads(object);
    StandInSdkHost& host = object.AddComponent<StandInSdkHost>();
    Host() = &host;
    return host;
}

// The active object of that name with a Button, at any depth below the host.
Button* ActiveButtonNamed(const Transform& parent, std::string_view name) {
    for (const Transform* child : parent.Children()) {
        const SceneObject& object = child->Owner();
        // Skips the whole subtree, so a view that was hidden on closing is not found while it
        // awaits destruction.
        if (!object.ActiveSelf()) {
            continue;
        }
        if (object.name == name) {
            return object.GetComponent<Button>();
        }
        if (Button* found = ActiveButtonNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

Button* FindOnHost(std::string_view name) {
    const StandInSdkHost* host = Host().Get();
    return host != nullptr ? ActiveButtonNamed(host->Owner().transform, name) : nullptr;
}

} // namespace

void InstallStandInSdks(Scene& scene, const StandInSettings& settings) {
    RemoveStandInSdks();
    StandInSdkHost& host = MakeHost(scene);
    auto mediation = std::make_unique<StandInAdMediation>(scene, host.Owner().transform, settings);
    // The plain pointer is taken before the move; the object keeps its address when the registry
    // takes ownership.
    host.standIns.push_back(mediation.get());
    SdkRegistry::SetMediation(std::move(mediation));
    auto native = std::make_unique<StandInNativeAds>(settings);
    host.standIns.push_back(native.get());
    SdkRegistry::SetNative(std::move(native));
    auto games = std::make_unique<StandInGamesServices>(scene, settings.games);
    host.standIns.push_back(games.get());
    SdkRegistry::SetGames(std::move(games));
}

void RemoveStandInSdks() {
    if (StandInSdkHost* host = Host().Get()) {
        host->standIns.clear();
        host->GetScene().Destroy(host->Owner());
    }
    Host() = {};
    SdkRegistry::Clear();
}

Button* FindStandInAdClose(const Scene& /*scene*/) {
    // Searches the current host, whichever scene is passed; null when nothing is installed.
    return FindOnHost(kStandInAdCloseName);
}

Button* FindStandInLeaderboardClose(const Scene& /*scene*/) {
    return FindOnHost(kStandInLeaderboardCloseName);
}

} // namespace rimshot
