#include "look/SfxManager.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <string>

namespace rimshot {

Ref<SfxManager> SfxManager::instance;

void SfxManager::OnCreate() {
    // One manager lives for the whole app: the copy built by a reloaded scene removes itself.
    if (instance && instance.Get() != this) {
        GetScene().Destroy(Owner());
        return;
    }
    instance = this;
    GetScene().KeepAcrossLoads(Owner());
}

void SfxManager::PlaySingle(std::string_view clipName) {
    Log::Info("SfxManager: play \"" + std::string(clipName) + "\"");
}

void SfxManager::ToggleMusicVolume(bool /*increase*/) {}

} // namespace rimshot
