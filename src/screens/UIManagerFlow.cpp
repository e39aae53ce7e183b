/*
 * Moves the interface between menu, play and end screen through routines, and holds the handlers
 * that keep the skeleton animations going. Each toggle routine switches its canvas on before
 * anything animates and, when hiding, off only after a fixed wait, so the animations have
 * something to run on. Starting a game waits for the menu to leave before the in-game screen comes
 * in, and ending one waits for the in-game screen before the end screen. The restart methods
 * either reload the scene with a hook that reopens the wanted screen, or act in place.
 */
#include "screens/UIManager.h"

#include "field/PlatformManager.h"
#include "flow/GameState.h"
#include "look/AnimationBase.h"
#include "look/SfxManager.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InterfaceTweens.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/ProgressManager.h"
#include "progress/Saturating.h"
#include "screens/ScreenRules.h"
#include "screens/UIManagerHelpers.h"

namespace rimshot {

using namespace screens;

namespace {

// Plays the looping animation and detaches the handler that asked for it.
void LoopAndDetach(const Ref<SkeletonGraphic>& figure, std::string_view name, UIManager* owner,
                   void (UIManager::*handler)(const AnimationEntry&)) {
    if (SkeletonGraphic* graphic = figure.Get()) {
        graphic->state.SetAnimation(kTrack, name, true);
        // Called from inside the handler it removes. If the handler stayed attached, a later
        // completion on this state would start the loop over again.
        graphic->state.OnComplete.Remove(owner, handler);
    }
}

// Changes only the alpha of the button's CanvasGroup, not whether the button takes taps. A button
// without such a group stays as it is.
void FadeButtonGroup(const Ref<Button>& button, float alpha) {
    const Button* target = button.Get();
    if (CanvasGroup* group = target != nullptr ? target->GetComponent<CanvasGroup>() : nullptr) {
        FadeTo(*group, alpha, UIManager::kLeaderboardFadeSeconds);
    }
}

void TogglePlayer(const Ref<PlatformManager>& platformManager, bool show) {
    if (PlatformManager* platforms = platformManager.Get()) {
        platforms->TogglePlayer(show);
    }
}

} // namespace

// Both directions run the same element animations and the same wait, but the canvas and the play
// button change at opposite ends of it: the canvas is on first and off last, the button is closed
// first and opened last.
Routine UIManager::ToggleMenuUI(bool show) {
    if (show) {
        TogglePlayer(platformManager, true);
        SetActive(canvasMenu, true);
        if (SkeletonGraphic* badge = bestScoreAnimation.Get()) {
            badge->state.SetAnimation(kTrack, "Start", false);
            // Added on each showing and removed again by the handler itself, which goes on to the
            // idle loop and fades the leaderboard button in.
            badge->state.OnComplete.Add(this, &UIManager::OnBestScoreStartAnimationComplete);
        }
    } else {
        // Closed before the wait, so a tap during the hide animation does not reach the play
        // button.
        SetButtonInteractable(panelPlay, false);
    }
    ToggleGroup(menuElements, show);
    if (!show) {
        PlayOnce(bestScoreAnimation, "end");
        FadeButtonGroup(leaderboardButton, 0.0f);
    }
    co_await Seconds(kToggleSeconds);
    if (show) {
        SetButtonInteractable(panelPlay, true);
        // Asked only once the menu has come in, so the rating panel does not open over a moving
        // menu.
        CheckShowRateUs();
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
    // The score fade takes this same time, so it has run its course when the canvas goes off.
    co_await Seconds(kToggleSeconds);
    if (!show) {
        SetActive(canvasInGame, false);
    }
}

// Leaves the menu and the title for play. The caller may find the menu, the skins screen or a
// leftover end popup still showing, and each is dealt with here.
Routine UIManager::TurnOffUIGameStart() {
    if (CanvasGroup* group = endCanvasGroup.Get()) {
        // An end popup left over the menu by a reset fades away here.
        const Ref<SceneObject> canvas = canvasEndGame;
        FadeTo(*group, 0.0f, kEndFadeSeconds).OnComplete([canvas] { SetActive(canvas, false); });
    }
    SetActive(canvasSkins, false);
    for (const Ref<SceneObject>& element : titleElements) {
        if (SceneObject* object = element.Get()) {
            // Touch is taken from the title elements before they animate out, since they stay on
            // screen until the menu has finished hiding.
            SetTouchable(*object, false);
            PlayAnimations(*object, false);
        }
    }
    PlayOnce(titleAnimation, "end");
    // Awaited because the title canvas may go off only after the title's end animation has had its
    // time on screen.
    co_await ToggleMenuUI(false);
    SetActive(canvasTitle, false);
    TogglePlayer(platformManager, true);
    // Started on its own and not awaited, so this routine ends while the in-game screen is still
    // coming in.
    StartRoutine(ToggleInGameUI(true));
}

// Needs the score, level and unlock flag of the finished game still in place: they are read after
// the in-game screen has gone, not at the call.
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
    // The end panel's button opens only after the fade time, so a tap left over from play does not
    // skip the screen.
    SetButtonInteractable(panelEnd, true);
}

// Switches on one of two visuals and neither of them off, so both have to be inactive when the end
// screen opens.
void UIManager::ShowEndScores() {
    const int score = CurrentScore();
    // Compared with the best score that stood when the scene was loaded: an equal score is no new best.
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
    // The percent label is switched on only when PercentLine gives a text. Without one it keeps
    // both its state and its old words.
    UiText* percent = levelEndPercentText.Get();
    const std::optional<std::string> line = PercentLine(progress);
    if (percent == nullptr || !line) {
        return;
    }
    percent->Owner().SetActive(true);
    percent->text = *line;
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
    PlayAnimations(*popup, show);
}

void UIManager::RestartWithEndPopup() {
    // The hook is registered before the reload is requested, so it is in place when the scene
    // loads again.
    RegisterSceneLoadHook(GetScene(), &UIManager::OnSceneReloadWithPopup);
    GetScene().RequestReload();
}

// After a finished game the skins screen is reached by way of a reload. In the other modes the
// menu is already there, so the popup closes and the skins open in place.
void UIManager::RestartWithOpenSkins() {
    if (GameState::Mode == GameMode::End) {
        RegisterSceneLoadHook(GetScene(), &UIManager::OnSceneReload);
        GetScene().RequestReload();
        return;
    }
    // The end popup over the menu after a reset.
    ToggleEndPopup(false);
    ToggleSkins(true);
}

void UIManager::OnMenuTitleAnimationComplete(const AnimationEntry& /*entry*/) {
    if (SkeletonGraphic* title = titleAnimation.Get()) {
        title->state.timeScale = 1.0f;
    }
    LoopAndDetach(titleAnimation, "idle", this, &UIManager::OnMenuTitleAnimationComplete);
}

// Does the same as the menu title handler but has to be a method of its own, because each handler
// detaches itself by its own address. The speed goes back to 1 here because ToggleSkinsUI raises
// it for the turn.
void UIManager::OnShowSkinsTitleAnimationComplete(const AnimationEntry& /*entry*/) {
    if (SkeletonGraphic* title = titleAnimation.Get()) {
        title->state.timeScale = 1.0f;
    }
    LoopAndDetach(titleAnimation, "idle", this, &UIManager::OnShowSkinsTitleAnimationComplete);
}

void UIManager::OnBestScoreStartAnimationComplete(const AnimationEntry& /*entry*/) {
    LoopAndDetach(bestScoreAnimation, "Idle", this, &UIManager::OnBestScoreStartAnimationComplete);
    // The leaderboard button comes in only after the badge's start animation. ToggleMenuUI fades
    // it out again when the menu leaves.
    FadeButtonGroup(leaderboardButton, 1.0f);
}

void UIManager::OnNewBestScoreStartAnimationComplete(const AnimationEntry& /*entry*/) {
    LoopAndDetach(newBestScoreAnimation, "New Best Idle", this,
                  &UIManager::OnNewBestScoreStartAnimationComplete);
    FadeButtonGroup(newBestLeaderboardButton, 1.0f);
}

} // namespace rimshot
