#include "screens/UIManager.h"

#include "field/Heart.h"
#include "field/PlatformManager.h"
#include "field/Player.h"
#include "flow/GameState.h"
#include "look/SfxManager.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/AppControl.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InterfaceTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/DifficultyManager.h"
#include "progress/ProgressManager.h"
#include "progress/Saturating.h"
#include "services/AdsManager.h"

#include <algorithm>
#include <string>

namespace rimshot {

Ref<UIManager> UIManager::instance;

namespace {

constexpr int kTrack = 0;

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* target = object.Get()) {
        target->SetActive(active);
    }
}

void SetText(const Ref<UiText>& label, int value) {
    if (UiText* text = label.Get()) {
        text->text = std::to_string(value);
    }
}

void SetButtonInteractable(const Ref<SceneObject>& panel, bool interactable) {
    SceneObject* object = panel.Get();
    if (Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr) {
        button->SetInteractable(interactable);
    }
}

// Plays a one-off animation on an interface figure.
void PlayOnce(const Ref<SkeletonGraphic>& figure, std::string_view name) {
    if (SkeletonGraphic* graphic = figure.Get()) {
        graphic->state.SetAnimation(kTrack, name, false);
    }
}

// Plays the looping animation and detaches the handler that asked for it.
void LoopAndDetach(const Ref<SkeletonGraphic>& figure, std::string_view name, UIManager* owner,
                   void (UIManager::*handler)(const AnimationEntry&)) {
    if (SkeletonGraphic* graphic = figure.Get()) {
        graphic->state.SetAnimation(kTrack, name, true);
        graphic->state.OnComplete.Remove(owner, handler);
    }
}

const DifficultyManager* Difficulty() {
    return DifficultyManager::instance.Get();
}

int CurrentScore() {
    const DifficultyManager* difficulty = Difficulty();
    return difficulty != nullptr ? difficulty->CurrentScore() : 0;
}

int CurrentLevel() {
    const DifficultyManager* difficulty = Difficulty();
    return difficulty != nullptr ? difficulty->CurrentLevel() : 0;
}

float LevelProgress() {
    const DifficultyManager* difficulty = Difficulty();
    return difficulty != nullptr ? difficulty->LevelProgress() : 0.0f;
}

} // namespace

void UIManager::OnCreate() {
    instance = this;
    adsManager = GetScene().FindObjectOfType<AdsManager>(true);
}

void UIManager::OnStart() {
    StartRoutine(ToggleMenuUI(true));
    if (SkeletonGraphic* title = titleAnimation.Get()) {
        title->state.SetAnimation(kTrack, "start", false);
        title->state.OnComplete.Add(this, &UIManager::OnMenuTitleAnimationComplete);
    }
    // The best score as it stood when the scene was loaded.
    SetText(scoreText, ProgressManager::LastMaxScore);
    CreateLevelBarTween();
    // Single tweens start by themselves; sequences wait until they are played.
    GetScene().tweens.autoPlayTweens = true;
    GetScene().tweens.autoPlaySequences = false;
}

void UIManager::OnUpdate() {}

void UIManager::OnDisable() {
    tweener.Kill(false);
}

void UIManager::CreateLevelBarTween() {
    if (!levelSlider) {
        return;
    }
    const Ref<Slider> bar = levelSlider;
    tweener = GetScene()
                  .tweens
                  .Create([bar] { return bar ? bar->Value() : 0.0f; },
                          [bar](float value) {
                              if (Slider* slider = bar.Get()) {
                                  slider->SetValue(value);
                              }
                          },
                          LevelProgress(), kLevelBarSeconds, TweenTarget(*this))
                  .SetAutoKill(false);
}

void UIManager::ToggleGroup(const std::vector<Ref<SceneObject>>& elements, bool show) {
    std::vector<UiGraphic*> graphics;
    std::vector<SkeletonGraphic*> figures;
    for (const Ref<SceneObject>& element : elements) {
        SceneObject* object = element.Get();
        if (object == nullptr) {
            continue;
        }
        graphics.clear();
        figures.clear();
        object->GetComponentsInChildren(graphics, true);
        object->GetComponentsInChildren(figures, true);
        for (UiGraphic* graphic : graphics) {
            graphic->raycastTarget = show;
        }
        for (SkeletonGraphic* figure : figures) {
            figure->raycastTarget = show;
        }
    }
}

Routine UIManager::ToggleMenuUI(bool show) {
    if (show) {
        if (PlatformManager* platforms = platformManager.Get()) {
            platforms->TogglePlayer(true);
        }
        SetActive(canvasMenu, true);
        if (SkeletonGraphic* badge = bestScoreAnimation.Get()) {
            badge->state.SetAnimation(kTrack, "Start", false);
            badge->state.OnComplete.Add(this, &UIManager::OnBestScoreStartAnimationComplete);
        }
    } else {
        SetButtonInteractable(panelPlay, false);
    }
    ToggleGroup(menuElements, show);
    if (!show) {
        PlayOnce(bestScoreAnimation, "end");
    }
    co_await Seconds(kToggleSeconds);
    if (show) {
        SetButtonInteractable(panelPlay, true);
    } else {
        SetActive(canvasMenu, false);
    }
}

Routine UIManager::ToggleInGameUI(bool show) {
    if (show) {
        SetActive(canvasInGame, true);
    }
    ToggleGroup(inPlayElements, show);
    if (CanvasGroup* group = inGameScoreCanvasGroup.Get()) {
        FadeTo(*group, show ? 1.0f : 0.0f, kToggleSeconds);
    }
    co_await Seconds(kToggleSeconds);
    if (!show) {
        SetActive(canvasInGame, false);
    }
}

Routine UIManager::TurnOffUIGameStart() {
    if (CanvasGroup* group = endCanvasGroup.Get()) {
        // An end popup left over the menu by a reset fades away here.
        const Ref<SceneObject> canvas = canvasEndGame;
        FadeTo(*group, 0.0f, kEndFadeSeconds).OnComplete([canvas] { SetActive(canvas, false); });
    }
    SetActive(canvasSkins, false);
    ToggleGroup(titleElements, false);
    PlayOnce(titleAnimation, "end");
    co_await ToggleMenuUI(false);
    SetActive(canvasTitle, false);
    if (PlatformManager* platforms = platformManager.Get()) {
        platforms->TogglePlayer(true);
    }
    StartRoutine(ToggleInGameUI(true));
}

Routine UIManager::InitiateEndSequence() {
    if (SfxManager* sfx = SfxManager::instance.Get()) {
        sfx->ToggleMusicVolume(false);
    }
    co_await ToggleInGameUI(false);
    SetActive(canvasEndGame, true);
    if (CanvasGroup* group = endCanvasGroup.Get()) {
        FadeTo(*group, 1.0f, kEndFadeSeconds);
    }
    SetActive(panelEnd, true);
    ShowEndScores();
    ShowEndLevel();
    if (DidUnlockNewSkin) {
        ToggleEndPopup(true);
    }
    co_await Seconds(kEndFadeSeconds);
    SetButtonInteractable(panelEnd, true);
}

void UIManager::ShowEndScores() {
    const int score = CurrentScore();
    // Compared with the best score that stood when the scene was loaded.
    if (ProgressManager::LastMaxScore < score) {
        SetActive(endNewBestScoreVisual, true);
        if (SkeletonGraphic* badge = newBestScoreAnimation.Get()) {
            badge->state.SetAnimation(kTrack, "New Best Start", false);
            badge->state.OnComplete.Add(this, &UIManager::OnNewBestScoreStartAnimationComplete);
        }
    } else {
        SetActive(endBestScoreVisual, true);
        SetText(lastBestScore, ProgressManager::LastMaxScore);
    }
    SetText(scoreEndGameText, score);
}

void UIManager::ShowEndLevel() {
    const int level = CurrentLevel();
    SetText(levelEndCurrentText, level);
    SetText(levelEndNextText, PlusOneSaturated(level));
    const float progress = LevelProgress();
    if (Slider* bar = levelEndSlider.Get()) {
        bar->SetValue(progress);
    }
    UiText* percent = levelEndPercentText.Get();
    if (percent == nullptr || progress < 0.6f) {
        return;
    }
    percent->Owner().SetActive(true);
    const int shown = static_cast<int>(std::min(100.0f, progress * 100.0f));
    percent->text = std::to_string(shown) + "% COMPLETED";
}

void UIManager::ToggleEndPopup(bool show) {
    SceneObject* popup = endPopupPanel.Get();
    if (popup == nullptr) {
        return;
    }
    // While shown it blocks the end screen behind it.
    if (UiImage* image = popup->GetComponent<UiImage>()) {
        image->raycastTarget = show;
    }
    Log::Debug(show ? "UIManager: the end popup's animation comes later"
                    : "UIManager: the end popup's closing animation comes later");
}

void UIManager::RestartWithEndPopup() {
    Log::Debug("UIManager: the unlock announcement over the new menu comes later");
    GetScene().RequestReload();
}

void UIManager::EscapeButtonPressed() {
    const SceneObject* end = panelEnd.Get();
    if (end != nullptr && end->ActiveSelf() && DidUnlockNewSkin) {
        ToggleEndPopup(false);
        return;
    }
    const SceneObject* levelUp = canvasLevelUp.Get();
    if (levelUp != nullptr && levelUp->ActiveSelf()) {
        ResumeFromLevelUp();
        return;
    }
    // Until the exit dialog asks first, the back key on the menu leaves the game at once.
    if (GameState::Mode == GameMode::Menu) {
        AppControl::Quit(GetScene());
        return;
    }
    Log::Debug("UIManager: the back key's panels and the exit dialog come later");
}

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
    Log::Debug("UIManager: the rate-us offer at a level-up comes later");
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

void UIManager::OnMenuTitleAnimationComplete(const AnimationEntry& /*entry*/) {
    if (SkeletonGraphic* title = titleAnimation.Get()) {
        title->state.timeScale = 1.0f;
    }
    LoopAndDetach(titleAnimation, "idle", this, &UIManager::OnMenuTitleAnimationComplete);
}

void UIManager::OnBestScoreStartAnimationComplete(const AnimationEntry& /*entry*/) {
    LoopAndDetach(bestScoreAnimation, "Idle", this, &UIManager::OnBestScoreStartAnimationComplete);
}

void UIManager::OnNewBestScoreStartAnimationComplete(const AnimationEntry& /*entry*/) {
    LoopAndDetach(newBestScoreAnimation, "New Best Idle", this,
                  &UIManager::OnNewBestScoreStartAnimationComplete);
}

} // namespace rimshot
