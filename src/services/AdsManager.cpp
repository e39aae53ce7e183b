#include "services/AdsManager.h"

#include "platform/core/Log.h"

namespace rimshot {

void AdsManager::OnGameOver() {
    Log::Debug("OnGameOver");
}

void AdsManager::TryShowInterstitial() {}

void AdsManager::ShowCrossPromoObjects(float /*delay*/) {}

void AdsManager::HideCrossPromoObjects(bool /*animate*/) {}

void AdsManager::OnPromoClick() {}

void AdsManager::ShowRewardedVideoAd(const SkinScriptableObject& /*skinAsset*/,
                                     std::function<void()> /*refresh*/) {
    Log::Debug("AdsManager: no rewarded video is ready");
}

} // namespace rimshot
