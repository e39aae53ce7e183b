#include "services/SocialManager.h"

#include "platform/core/Scene.h"

namespace rimshot {

Ref<SocialManager> SocialManager::instance;
std::string SocialManager::LeaderboardID;

void SocialManager::OnCreate() {
    // The first scene's manager stays for the whole app; a reloaded scene's copy removes itself.
    if (instance && instance.Get() != this) {
        GetScene().Destroy(Owner());
        return;
    }
    instance = this;
    GetScene().KeepAcrossLoads(Owner());
}

void SocialManager::ShowLeaderboardUI() {}

void SocialManager::ReportScore(int /*score*/) {}

} // namespace rimshot
