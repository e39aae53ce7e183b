#include "screens/UIManager.h"

#include "field/Heart.h"
#include "field/PlatformManager.h"
#include "field/Player.h"
#include "flow/GameState.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiText.h"
#include "progress/PrefsKeys.h"
#include "progress/ProgressManager.h"
#include "progress/Saturating.h"
#include "screens/UIManagerHelpers.h"
#include "services/AdsManager.h"

#include <algorithm>

namespace rimshot {

using namespace screens;

void UIManager::UpdateScoreText() {
    const int score = CurrentScore();
    SetText(scoreInGameText, score);
    SetText(scoreInGameShadowText, score);
    UpdateLevelSlider();
}

void UIManager::UpdateLevelSlider() {
    // The first score refresh may come before the tween exists.
    const Slider* bar = levelSlider.Get();
    if (!tweener.IsActive() || bar == nullptr) {
        return;
    }
    tweener.ChangeValues(bar->Value(), LevelProgress());
}

void UIManager::UpdateLevelText() {
    const int level = CurrentLevel();
    SetText(levelCurrentText, level);
    SetText(levelNextText, PlusOneSaturated(level));
}

void UIManager::SetMaxProgressFlag(float maxProgress) {
    Slider* flag = maxProgressSlider.Get();
    if (flag == nullptr) {
        return;
    }
    flag->Owner().SetActive(true);
    // Never in the part of the bar that only the finishing successes fill.
    flag->SetValue(std::clamp(maxProgress, 0.0f, kMaxProgressFlag));
}

void UIManager::GenerateLives() {
    const Player* character = player.Get();
    if (character == nullptr) {
        return;
    }
    const int health = character->Health();
    for (int i = 0; i < health / Heart::MaxLivesInHeart; ++i) {
        CreateHeart(Heart::MaxLivesInHeart);
    }
    if (health > 0 && health % Heart::MaxLivesInHeart == 1) {
        CreateHeart(1);
    }
}

void UIManager::CreateHeart(int lives) {
    if (!heartPrefab) {
        Log::Error("UIManager: no heart template to show the lives with");
        return;
    }
    SceneObject& made =
        GetScene().Instantiate([this](Scene& scene) -> SceneObject& { return heartPrefab(scene); });
    Heart* heart = made.GetComponent<Heart>();
    if (heart == nullptr) {
        Log::Error("UIManager: the heart template makes no Heart");
        return;
    }
    heart->SetLivesActive(lives);
    hearts.emplace_back(heart);
    if (RectTransform* grid = livesGrid.Get()) {
        made.transform.SetParent(&grid->GetTransform());
    }
    made.transform.SetLocalPosition(glm::vec3(0.0f));
    made.transform.SetLocalScale(glm::vec3(1.0f));
}

void UIManager::LoseLife() {
    for (auto slot = hearts.rbegin(); slot != hearts.rend(); ++slot) {
        Heart* heart = slot->Get();
        if (heart == nullptr || !heart->HasLife()) {
            continue;
        }
        heart->TakeDamage();
        if (ParticleSystem* burst = lostHeartParticleSystem.Get()) {
            burst->GetTransform().SetParent(&heart->GetTransform());
            burst->GetTransform().SetLocalPosition(glm::vec3(0.0f));
            burst->Emit(1);
        }
        return;
    }
}

void UIManager::ShowLevelUpUI() {
    StartRoutine(ToggleInGameUI(false));
    GameState::Mode = GameMode::LevelUp;
    // The level just passed and its score: the difficulty manager moves on after this call.
    SetText(passedLevelText, CurrentLevel());
    SetText(passedLevelScoreText, CurrentScore());
    SetActive(backgroundGameobject, true);
    SetActive(canvasLevelUp, true);
    if (AdsManager* ads = adsManager.Get()) {
        ads->TryShowInterstitial();
    }
    // The best level is read before this level-up is recorded in it; no 24-hour spacing here.
    if (ProgressManager::ProgressData().MaxLevel == kRateUsLevel &&
        GetScene().prefs.GetInt(PrefsKeys::Rated) != 1) {
        RateUsShow();
    }
}

void UIManager::ResumeFromLevelUp() {
    // The flag belonged to the level just left.
    if (Slider* flag = maxProgressSlider.Get()) {
        flag->Owner().SetActive(false);
    }
    // A hiding in-game screen that has not finished yet stops here and comes back in.
    StopAllRoutines();
    StartRoutine(ToggleInGameUI(true));
    // A booster chain's wire may still be on its way: taps stay closed until it lands.
    const PlatformManager* platforms = platformManager.Get();
    GameState::Mode =
        platforms != nullptr && platforms->IsWireDrawing() ? GameMode::Drawing : GameMode::Playing;
    SetActive(backgroundGameobject, false);
    SetActive(canvasLevelUp, false);
}

} // namespace rimshot
