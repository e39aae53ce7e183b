#pragma once

#include "platform/core/Component.h"

#include <functional>

namespace rimshot {

class SkinScriptableObject;

// Banner, interstitials, rewarded videos and the cross-promotion panel. For now the operations only
// log or do nothing: the advertising comes later.
class AdsManager : public Component {
public:
    // The end of a run: an interstitial attempt and the cross-promotion.
    void OnGameOver();
    // Shows an interstitial when one is allowed.
    void TryShowInterstitial();
    void ShowCrossPromoObjects(float delay);
    void HideCrossPromoObjects(bool animate);
    void OnPromoClick();
    // Shows a rewarded video offered for the skin; once it has paid out the skin manager counts it, then
    // refresh runs.
    void ShowRewardedVideoAd(const SkinScriptableObject& skinAsset, std::function<void()> refresh);
};

} // namespace rimshot
