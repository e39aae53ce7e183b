/*
 * Opens and closes the smaller panels over the screens: the settings and social fans, the reset
 * popup, the rating prompt, the external pages and the exit question. The two fans share one
 * routine and differ in their objects, radius and fade handle. Panels that fade are switched on
 * before the fade and off when it completes, and an earlier fade is killed first so that its
 * completion cannot undo the new state. The back key looks at which panel is active and closes the
 * first match in a fixed order.
 */
#include "screens/UIManager.h"

#include "look/AnimationBase.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/AppControl.h"
#include "platform/device/ExternalAddress.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InterfaceTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/DifficultyManager.h"
#include "progress/PrefsKeys.h"
#include "progress/ProgressManager.h"
#include "progress/WallClock.h"
#include "screens/ReferenceManager.h"
#include "screens/ScreenRules.h"
#include "screens/UIManagerHelpers.h"

#include <algorithm>

namespace rimshot {

using namespace screens;

namespace {

constexpr float kPanelFadeInSeconds = 0.2f;
constexpr float kPanelFadeOutSeconds = 0.5f;
constexpr float kSubButtonFadeInSeconds = 0.1f;
constexpr float kSubButtonFadeOutSeconds = 0.5f;
constexpr float kSubButtonMoveSeconds = 0.3f;
constexpr float kStartPanelFadeOutSeconds = 0.2f;
constexpr float kStartPanelFadeInSeconds = 0.5f;
constexpr float kRateUsFadeSeconds = 0.3f;
constexpr float kRateUsBackgroundAlpha = 0.25f;

// Runs opposite to the fan panel: the start panel is transparent while a fan is open and opaque
// once it is closed.
void FadeStartPanel(const Ref<CanvasGroup>& startPanel, bool panelOpen) {
    if (CanvasGroup* group = startPanel.Get()) {
        FadeTo(*group, panelOpen ? 0.0f : 1.0f,
               panelOpen ? kStartPanelFadeOutSeconds : kStartPanelFadeInSeconds);
    }
}

void FanSubButton(RectTransform& sub, glm::vec2 target, float delay, bool opening) {
    if (CanvasGroup* group = sub.GetComponent<CanvasGroup>()) {
        FadeTo(*group, opening ? 1.0f : 0.0f, opening ? kSubButtonFadeInSeconds : kSubButtonFadeOutSeconds)
            .SetDelay(delay);
    }
    AnchoredPositionTo(sub, target, kSubButtonMoveSeconds)
        .SetEase(opening ? Ease::OutElastic : Ease::InQuint)
        .SetDelay(delay);
}

} // namespace

void UIManager::ToggleSettingsPanel(bool active) {
    ToggleFanPanel(settingsPanel, settingsButtonRect, settingsSubButtonRects, kSettingsFanRadius, active,
                   settingsPanelFade);
}

void UIManager::ToggleSocialPanel(bool active) {
    ToggleFanPanel(socialPanel, socialButtonRect, socialSubButtonRects, kSocialFanRadius, active,
                   socialPanelFade);
}

// The fade handle is passed by reference so that each panel keeps its own: killing the settings
// fade leaves a social fade running.
void UIManager::ToggleFanPanel(const Ref<SceneObject>& panel, const Ref<RectTransform>& opener,
                               const std::vector<Ref<RectTransform>>& subButtons, float radius, bool active,
                               Tween& panelFade) {
    SceneObject* object = panel.Get();
    if (object == nullptr) {
        return;
    }
    if (active) {
        // Opening switches the object on before the fade, while closing leaves that to the fade's
        // completion, or the panel would vanish without fading.
        object->SetActive(true);
        FadeStartPanel(startPanelCanvasGroup, true);
    }
    // Without this, closing a panel and reopening it within half a second would let the old fade
    // finish and switch the reopened panel off.
    panelFade.Kill(false);
    if (CanvasGroup* group = object->GetComponent<CanvasGroup>()) {
        // The completion runs after this call has returned, so it captures its own Ref copies
        // instead of the reference parameter or the manager.
        const Ref<SceneObject> faded = panel;
        const Ref<CanvasGroup> startPanel = startPanelCanvasGroup;
        panelFade = FadeTo(*group, active ? 1.0f : 0.0f, active ? kPanelFadeInSeconds : kPanelFadeOutSeconds)
                        .SetEase(Ease::InExpo)
                        .OnComplete([faded, startPanel, active] {
                            SetActive(faded, active);
                            // On closing, the start panel returns only now, when the fan has faded
                            // out.
                            FadeStartPanel(startPanel, active);
                        });
    } else {
        // Without a CanvasGroup there is nothing to fade, so the panel switches at once.
        object->SetActive(active);
    }
    const int n = static_cast<int>(subButtons.size());
    const RectTransform* home = opener.Get();
    for (int k = 0; k < n; ++k) {
        RectTransform* sub = subButtons[static_cast<size_t>(k)].Get();
        if (sub == nullptr) {
            continue;
        }
        // The sub-buttons rest on the opening button while the panel is closed.
        const glm::vec2 target = active
                                     ? sub->AnchoredPosition() + FanOffset(k, n, radius)
                                     : (home != nullptr ? home->AnchoredPosition() : sub->AnchoredPosition());
        FanSubButton(*sub, target, FanDelaySeconds(k, n, active), active);
    }
}

// One ResetButtonState decides the tap state, the icon and the label together, so the three cannot
// disagree. It is worked out at the call and has to be asked for again when the level changes.
void UIManager::ToggleResetButton() {
    const DifficultyManager* difficulty = DifficultyManager::instance.Get();
    Button* button = resetButton.Get();
    if (difficulty == nullptr || button == nullptr) {
        return;
    }
    const ResetButtonState state =
        ResetButtonFor(difficulty->CurrentLevel(), difficulty->GetLevelForNextReset());
    button->SetInteractable(state.available);
    if (UiImage* icon = lockImage.Get()) {
        icon->sprite = state.available ? resetSprite : lockSprite;
    }
    if (UiText* label = button->Owner().GetComponentInChildren<UiText>(true)) {
        label->text = state.label;
    }
}

// The popup object stays active when hidden, so its image must stop taking touches or it would go
// on blocking what is behind it.
void UIManager::ToggleResetPopup(bool show) {
    SceneObject* popup = resetPopup.Get();
    if (popup == nullptr) {
        return;
    }
    if (UiImage* image = popup->GetComponent<UiImage>()) {
        image->raycastTarget = show;
    }
    PlayAnimations(*popup, show);
}

void UIManager::CheckShowRateUs() {
    const bool rated = GetScene().prefs.GetInt(PrefsKeys::Rated) == 1;
    if (!IsRateUsPromptDue(rated, ProgressManager::ProgressData().LastRateUsShowDateTime, WallClockNow())) {
        return;
    }
    // The showing is recorded here and not in RateUsShow, so a prompt opened by a level-up does
    // not move this date.
    ProgressManager::UpdateLastRateUsShow();
    RateUsShow();
}

void UIManager::RateUsShow() {
    CanvasGroup* group = rateUsCanvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    // Set to transparent before the object is switched on, so the panel does not flash at its old
    // alpha.
    group->alpha = 0.0f;
    group->Owner().SetActive(true);
    // A hide still in progress would otherwise end by switching the panel off and clearing the
    // stars.
    rateUsFade.Kill(false);
    rateUsFade = FadeTo(*group, 1.0f, kRateUsFadeSeconds);
    if (UiImage* background = rateUsBackgroundImage.Get()) {
        FadeTo(*background, kRateUsBackgroundAlpha, kRateUsFadeSeconds);
    }
}

// Lights the first hearts and darkens the rest. With five hearts, 3 lights the first three and 7
// lights all five.
void UIManager::SetStars(int count) {
    starsSelected = count;
    for (const Ref<SceneObject>& star : rateUsHeartGameobjects) {
        SetActive(star, false);
    }
    // Negative counts become 0 before the cast. Cast directly, -1 would turn into a huge size_t
    // and light every heart.
    const size_t shown = std::min(rateUsHeartGameobjects.size(), static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < shown; ++i) {
        SetActive(rateUsHeartGameobjects[i], true);
    }
}

// With no star chosen nothing is stored, so the prompt may come back. Any other choice marks the
// game as rated, but only a count of exactly kStoreStars opens the store page.
void UIManager::RateUsSuccess() {
    if (starsSelected > 0) {
        GetScene().prefs.SetInt(PrefsKeys::Rated, 1);
        if (starsSelected == kStoreStars) {
            RateApp();
        }
    }
    // Comes last because the hide ends by setting the stars back to 0.
    RateUsHide();
}

void UIManager::RateUsCancel() {
    RateUsHide();
}

void UIManager::RateUsHide() {
    if (UiImage* background = rateUsBackgroundImage.Get()) {
        FadeTo(*background, 0.0f, kRateUsFadeSeconds);
    }
    CanvasGroup* group = rateUsCanvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    rateUsFade.Kill(false);
    // The fade may outlast the manager, for example across a scene reload, so the completion looks
    // it up again through a Ref.
    const Ref<UIManager> self(this);
    rateUsFade = FadeTo(*group, 0.0f, kRateUsFadeSeconds).OnComplete([self] {
        if (UIManager* ui = self.Get()) {
            if (CanvasGroup* faded = ui->rateUsCanvasGroup.Get()) {
                faded->Owner().SetActive(false);
            }
            // The hearts are cleared after the fade, so the player's choice stays visible while
            // the panel leaves.
            ui->SetStars(0);
        }
    });
}

// Stays true during the hide fade, because the object is switched off only when that fade
// completes.
bool UIManager::IsRateUsPanelActive() const {
    const CanvasGroup* group = rateUsCanvasGroup.Get();
    return group != nullptr && group->Owner().ActiveSelf();
}

void UIManager::RateApp() {
    OpenAddress(externalAddresses.store, "store page");
}

void UIManager::OpenTwitterURL() {
    OpenAddress(externalAddresses.twitter, "Twitter page");
}

void UIManager::OpenFacebookURL() {
    OpenAddress(externalAddresses.facebook, "Facebook page");
}

void UIManager::OpenInstagramURL() {
    OpenAddress(externalAddresses.instagram, "Instagram page");
}

// An address left empty opens nothing and leaves a warning. The second argument only names the
// page in that warning.
void UIManager::OpenAddress(const std::string& address, const char* what) {
    if (address.empty()) {
        Log::Warning(std::string("UIManager: no address set for the ") + what);
        return;
    }
    ExternalAddress::Open(address);
}

void UIManager::EscapeButtonPressed() {
    // The first matching row acts, and only that one. An open rate-us panel closes before the level-up
    // screen resumes play under it.
    if (IsActiveSelf(settingsPanel.Get())) {
        ToggleSettingsPanel(false);
    } else if (IsActiveSelf(socialPanel.Get())) {
        ToggleSocialPanel(false);
    } else if (isPopupOpen) {
        TurnOffChallengePanel();
    } else if (IsActiveSelf(canvasSkins.Get())) {
        ToggleSkins(false);
    } else if (IsActiveSelf(panelEnd.Get()) && DidUnlockNewSkin) {
        ToggleEndPopup(false);
    } else if (IsRateUsPanelActive()) {
        RateUsHide();
    } else if (IsActiveSelf(canvasLevelUp.Get())) {
        ResumeFromLevelUp();
    } else {
        // Reached only when none of the panels above is open, so the back key closes what is on
        // top before it offers to leave the game.
        ShowExitDialog();
    }
}

void UIManager::ShowExitDialog() {
    ReferenceManager* references = ReferenceManager::instance.Get();
    if (references == nullptr) {
        Log::Warning("UIManager: no exit question in this scene");
        return;
    }
    // Play goes on behind the question; the dialog takes the touches and the back key (which answers no).
    references->ExitDialog().Show(GetScene());
}

void UIManager::ExitGame() {
    AppControl::Quit(GetScene());
}

} // namespace rimshot
