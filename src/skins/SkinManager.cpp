#include "skins/SkinManager.h"

namespace rimshot {

void SkinManager::OnStart() {}

bool SkinManager::CheckForChallengeComplete(bool /*showEndPopup*/) {
    return false;
}

void SkinManager::RecordVideoAdWatched(const SkinScriptableObject& /*skinAsset*/) {}

void SkinManager::UnlockSkin(const SkinScriptableObject& /*skinAsset*/) {}

void SkinManager::ToggleSelection(bool /*show*/) {}

void SkinManager::ChangeSkin(int /*index*/) {}

int SkinScriptableObject::GetChallengeCurrentProgress() const {
    return 0;
}

bool SkinScriptableObject::IsChallengeCompleted() const {
    return false;
}

} // namespace rimshot
