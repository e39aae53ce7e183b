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

} // namespace rimshot
