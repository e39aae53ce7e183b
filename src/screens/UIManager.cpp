/*
 * Prepares the interface when a scene starts, connects its buttons, and then plays queued unlock
 * popups one by one. The creation step publishes the instance and finds two other managers; the
 * start step picks the skins screen or the menu from a static flag, then changes the tween
 * defaults and adds the click handlers. Static fields carry the chosen screen and the last
 * unlocked skin across a scene reload, so a reload hook has to run after creation and before the
 * start step reads or clears them. Click and popup callbacks hold checked references and do
 * nothing once the manager is gone.
 */
#include "screens/UIManager.h"

#include "field/PlatformManager.h"
#include "look/AnimationBase.h"
#include "look/ExpandHeightAnimation.h"
#include "look/FadeInImageAnimation.h"
#include "look/MoveInFromOutside.h"
#include "look/SfxManager.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InterfaceTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiText.h"
#include "progress/DifficultyManager.h"
#include "progress/ProgressManager.h"
#include "screens/UIManagerHelpers.h"
#include "services/AdsManager.h"
#include "services/SocialManager.h"
#include "skins/SkinManager.h"

#include <memory>
#include <vector>

namespace rimshot {

using namespace screens;

Ref<UIManager> UIManager::instance;
// Static so that it survives a reload: OnSceneReload sets it and the new scene's OnStart branches
// on it.
bool UIManager::skinsAreOpen = false;
// Shared ownership keeps the skeleton data alive while one scene is replaced by the next.
std::shared_ptr<SkeletonData> UIManager::lastUnlockedSkinAsset;
std::string UIManager::lastUnlockedSkinDescription;

namespace screens {

// This and the two readers below fall back to zero when there is no DifficultyManager, so displays
// can be filled without checking for one.
int CurrentScore() {
    const DifficultyManager* difficulty = DifficultyManager::instance.Get();
    return difficulty != nullptr ? difficulty->CurrentScore() : 0;
}

int CurrentLevel() {
    const DifficultyManager* difficulty = DifficultyManager::instance.Get();
    return difficulty != nullptr ? difficulty->CurrentLevel() : 0;
}

float LevelProgress() {
    const DifficultyManager* difficulty = DifficultyManager::instance.Get();
    return difficulty != nullptr ? difficulty->LevelProgress() : 0.0f;
}

} // namespace screens

namespace {

// Animate() on the element's own component of that kind, when it has one.
template <class Animation>
void AnimateOwn(SceneObject& element) {
    if (Animation* animation = element.GetComponent<Animation>()) {
        animation->Animate();
    }
}

// Adds a click handler that reaches this manager through a checked reference.
void OnClickOf(Button* button, UIManager& owner, void (*action)(UIManager&)) {
    // Controls that a scene does not provide are skipped here, so WireButtons can pass null
    // freely.
    if (button == nullptr) {
        return;
    }
    // The handler is stored in the button, so it captures a Ref rather than a raw pointer to a
    // manager that may be destroyed first.
    const Ref<UIManager> ui(&owner);
    button->OnClick.Add([ui, action] {
        if (UIManager* target = ui.Get()) {
            action(*target);
        }
    });
}

Button* ButtonOfRect(const Ref<RectTransform>& rect) {
    const RectTransform* element = rect.Get();
    return element != nullptr ? element->GetComponent<Button>() : nullptr;
}

void ShowLeaderboard() {
    if (SocialManager* social = SocialManager::instance.Get()) {
        social->ShowLeaderboardUI();
    }
}

} // namespace

void UIManager::OnCreate() {
    // Must happen in the creation step, because OnSceneReloadWithPopup works through this instance
    // before OnStart runs.
    instance = this;
    skinManager = GetScene().FindObjectOfType<SkinManager>(true);
    adsManager = GetScene().FindObjectOfType<AdsManager>(true);
}

void UIManager::OnStart() {
    // The reload hook has already used the asset. Clearing it makes a later OnSceneReloadWithPopup
    // return early unless another skin has been remembered since.
    lastUnlockedSkinAsset = nullptr;
    if (skinsAreOpen) {
        OpenSkinsBeforeFirstFrame();
    } else {
        OpenMenuBeforeFirstFrame();
    }
    ToggleResetButton();
    SetText(scoreText, ProgressManager::ProgressData().MaxScore);
    // Created before autoPlayTweens is switched on below; moved after that line, the tween would
    // start by itself.
    CreateLevelBarTween();
    // Read while OnUpdate has not yet played any queued popup, so this is the resting place.
    if (const RectTransform* popup = inGamePopup.Get()) {
        cachedPosition = popup->AnchoredPosition();
    }
    // From now on single tweens start by themselves; sequences wait until they are played (the unlock
    // queue and the end lines rely on it).
    GetScene().tweens.autoPlayTweens = true;
    GetScene().tweens.autoPlaySequences = false;
    WireButtons();
}

void UIManager::OpenSkinsBeforeFirstFrame() {
    if (PlatformManager* platforms = platformManager.Get()) {
        platforms->TogglePlayer(false);
    }
    // The skins screen stands in for the menu, whose play panel would otherwise take taps beside it;
    // leaving the skins screen brings the menu in.
    SetActive(canvasMenu, false);
    // Has to precede the title code below, which overrides the animation this call sets.
    StartRoutine(ToggleSkinsUI(true));
    for (const Ref<SceneObject>& element : titleElements) {
        if (SceneObject* object = element.Get()) {
            PlayAnimations(*object, true);
        }
    }
    MoveTitle(kSkinsTitleScale, kSkinsTitleAnchor, 0.0f);
    // "start" replaces the animation ToggleSkinsUI set.
    if (SkeletonGraphic* title = titleAnimation.Get()) {
        // The turn's double speed belonged to the animation "start" replaces.
        title->state.timeScale = 1.0f;
        title->state.SetAnimation(kTrack, "start", false);
        title->state.OnComplete.Add(this, &UIManager::OnShowSkinsTitleAnimationComplete);
    }
}

void UIManager::OpenMenuBeforeFirstFrame() {
    StartRoutine(ToggleMenuUI(true));
    StartRoutine(ToggleSkinsUI(false));
    // Only the title elements' own entrance animations, not those below them.
    for (const Ref<SceneObject>& element : titleElements) {
        if (SceneObject* object = element.Get()) {
            // An element may carry several of these three kinds, and all it has start together;
            // one with none of them is left as it is.
            AnimateOwn<MoveInFromOutside>(*object);
            AnimateOwn<FadeInImageAnimation>(*object);
            AnimateOwn<ExpandHeightAnimation>(*object);
        }
    }
    if (SkeletonGraphic* title = titleAnimation.Get()) {
        // "start" replaces the "Right" that ToggleSkinsUI set; both handlers then see it complete.
        // The turn's double speed belonged to the animation "start" replaces.
        title->state.timeScale = 1.0f;
        title->state.SetAnimation(kTrack, "start", false);
        title->state.OnComplete.Add(this, &UIManager::OnMenuTitleAnimationComplete);
    }
}

// Call once per manager: handlers are added, not replaced, so a second call would make one click
// toggle the sound twice.
void UIManager::WireButtons() {
    OnClickOf(audioButton.Get(), *this, [](UIManager&) {
        if (SfxManager* sfx = SfxManager::instance.Get()) {
            sfx->ToggleAudio();
        }
    });
    OnClickOf(vibrationButton.Get(), *this, [](UIManager&) {
        if (SfxManager* sfx = SfxManager::instance.Get()) {
            sfx->ToggleVibration();
        }
    });
    OnClickOf(ButtonOfRect(settingsButtonRect), *this, [](UIManager& ui) { ui.ToggleSettingsPanel(true); });
    // The panel is itself a button: its opener only opens it, and a click on the panel closes it.
    OnClickOf(ButtonOn(settingsPanel.Get()), *this, [](UIManager& ui) { ui.ToggleSettingsPanel(false); });
    OnClickOf(ButtonOfRect(socialButtonRect), *this, [](UIManager& ui) { ui.ToggleSocialPanel(true); });
    OnClickOf(ButtonOn(socialPanel.Get()), *this, [](UIManager& ui) { ui.ToggleSocialPanel(false); });
    OnClickOf(leaderboardButton.Get(), *this, [](UIManager&) { ShowLeaderboard(); });
    OnClickOf(newBestLeaderboardButton.Get(), *this, [](UIManager&) { ShowLeaderboard(); });
    OnClickOf(rateUsButton.Get(), *this, [](UIManager& ui) { ui.RateUsShow(); });
}

void UIManager::OnUpdate() {
    // Unlock popups play one at a time, in the order of the unlocks.
    if (unlockSequence.IsActive() || animationQueue.empty()) {
        return;
    }
    // The handle is copied before pop_front destroys the queue's own. While this copy is active,
    // the check above holds back the remaining popups.
    unlockSequence = animationQueue.front();
    animationQueue.pop_front();
    const Ref<UIManager> self(this);
    // Emptying the handle on completion frees the slot. With two popups queued, the second is
    // taken by the first update that runs after the first has finished.
    unlockSequence.OnComplete([self] {
        if (UIManager* ui = self.Get()) {
            ui->unlockSequence = Sequence();
        }
    });
    // Sequences no longer start by themselves after OnStart, so without this call the popup would
    // never play and never free the slot.
    unlockSequence.Play();
}

void UIManager::OnDisable() {
    // Stops only the two animations held by handles; popups still waiting in animationQueue stay
    // there.
    tweener.Kill(false);
    unlockSequence.Kill(false);
}

void UIManager::CreateLevelBarTween() {
    if (!levelSlider) {
        return;
    }
    const Ref<Slider> bar = levelSlider;
    // The end value is LevelProgress() as it stands now: at 0.4 the tween runs to 0.4 in 0.3
    // seconds, whatever progress follows. Turning auto-kill off keeps the finished tween, so the
    // tweener handle remains usable.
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

void UIManager::SetTouchable(SceneObject& root, bool touchable) {
    std::vector<UiGraphic*> graphics;
    std::vector<SkeletonGraphic*> figures;
    // Covers the whole subtree, since a nested label or icon left touchable would still catch taps
    // after its element was hidden.
    root.GetComponentsInChildren(graphics, true);
    root.GetComponentsInChildren(figures, true);
    for (UiGraphic* graphic : graphics) {
        graphic->raycastTarget = touchable;
    }
    for (SkeletonGraphic* figure : figures) {
        figure->raycastTarget = touchable;
    }
}

void UIManager::ToggleGroup(const std::vector<Ref<SceneObject>>& elements, bool show) {
    for (const Ref<SceneObject>& element : elements) {
        if (SceneObject* object = element.Get()) {
            // Touch changes at once while the animations take time, so an element on its way out
            // can no longer be pressed.
            SetTouchable(*object, show);
            PlayAnimations(*object, show);
        }
    }
}

void UIManager::RegisterSceneLoadHook(Scene& scene, void (*hook)()) {
    // The handler lives in the scene's own event, so it never outlives the scene it names.
    auto key = std::make_shared<HandlerKey>();
    *key = scene.OnSceneLoaded.Add([&scene, hook, key] {
        // Makes the hook run once. Left registered, OnSceneReload would open the skins screen
        // again on a later, ordinary load.
        scene.OnSceneLoaded.Remove(*key);
        hook();
    });
}

void UIManager::OnSceneReload() {
    skinsAreOpen = true;
}

void UIManager::OnSceneReloadWithPopup() {
    UIManager* ui = instance.Get();
    // Checked before anything is shown, so without a remembered skin the end canvas stays
    // untouched.
    if (lastUnlockedSkinAsset == nullptr || ui == nullptr) {
        return;
    }
    SetActive(ui->canvasEndGame, true);
    if (CanvasGroup* group = ui->endCanvasGroup.Get()) {
        // Shows the end canvas at full opacity immediately, with no fade.
        group->alpha = 1.0f;
    }
    if (SkeletonGraphic* skin = ui->unlockedSkin.Get()) {
        skin->skeletonData = lastUnlockedSkinAsset;
        // The figure was set up from its previous data, so it is rebuilt after the swap.
        skin->Rebuild();
    }
    if (UiText* description = ui->unlockedSkinDescription.Get()) {
        description->text = lastUnlockedSkinDescription;
    }
    // Comes last, when picture and text already belong to the remembered skin.
    ui->ToggleEndPopup(true);
}

} // namespace rimshot
