/*
 * Runs the skins screen, the challenge panel inside it and the popups that announce an unlocked
 * skin. Going to or from the screen is a routine that lets one side finish leaving before the
 * other comes in. The challenge panel is one set of widgets refilled for each skin, and its video
 * button hands the skin and a label refresh to the ads manager. An unlock fills the end popup at
 * once and queues an in-game popup that takes its picture only when its turn comes.
 */
#include "screens/UIManager.h"

#include "field/PlatformManager.h"
#include "look/AnimationBase.h"
#include "look/MoveTopLeftCornerAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/ProgressManager.h"
#include "screens/UIManagerHelpers.h"
#include "services/AdsManager.h"
#include "skins/SkinManager.h"
#include "skins/SkinScriptableObject.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace rimshot {

using namespace screens;

namespace {

constexpr float kTitleMoveSeconds = 0.5f;
// Doubles the speed of the title's turn. OnShowSkinsTitleAnimationComplete sets it back to 1
// before the idle loop.
constexpr float kTitleTurnTimeScale = 2.0f;

void SetImageTouchable(const Ref<UiImage>& image, bool touchable) {
    if (UiImage* target = image.Get()) {
        target->raycastTarget = touchable;
    }
}

// A challenge of count 0 is met from the start: its bar is full.
float ChallengeFraction(int progress, int count) {
    // Both numbers are cast first because an integer division would give 0 until the challenge is
    // met: 3 of 12 has to give 0.25.
    return count == 0 ? 1.0f : static_cast<float>(progress) / static_cast<float>(count);
}

void ShowVideosLeft(const Ref<UiText>& label, int id, int required) {
    UiText* text = label.Get();
    if (text == nullptr) {
        return;
    }
    // A skin with no entry counts as 0 videos watched. With 5 required, 2 watched leaves 3, and 7
    // watched shows 0 and not -2.
    const auto& watched = ProgressManager::ProgressData().skinVideosWatched;
    const auto found = watched.find(id);
    const int left = required - (found == watched.end() ? 0 : found->second);
    text->text = std::to_string(std::max(left, 0));
}

} // namespace

// The player is hidden at once, before the menu starts to leave. On the way back it is
// ToggleMenuUI that shows the player again.
void UIManager::ToggleSkins(bool show) {
    if (show) {
        if (PlatformManager* platforms = platformManager.Get()) {
            platforms->TogglePlayer(false);
        }
    }
    StartRoutine(SwapMenuAndSkins(show));
}

// Each step is awaited, so the menu and skins canvases do not animate over each other.
Routine UIManager::SwapMenuAndSkins(bool show) {
    if (show) {
        co_await ToggleMenuUI(false);
        co_await ToggleSkinsUI(true);
    } else {
        co_await ToggleSkinsUI(false);
        co_await ToggleMenuUI(true);
    }
}

// Both anchors go to the same point with the same delay and length. They stay together on the way,
// so the title moves without being stretched.
void UIManager::MoveTitle(glm::vec3 scale, glm::vec2 anchor, float delay) {
    SkeletonGraphic* title = titleAnimation.Get();
    RectTransform* rect = title != nullptr ? title->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    LocalScaleTo(*rect, scale, kTitleMoveSeconds).SetDelay(delay);
    AnchorMinTo(*rect, anchor, kTitleMoveSeconds).SetDelay(delay);
    AnchorMaxTo(*rect, anchor, kTitleMoveSeconds).SetDelay(delay);
}

// Serves both directions. The flag skinsAreOpen changes at the start of the move, while the canvas
// goes off only after the wait.
Routine UIManager::ToggleSkinsUI(bool show) {
    if (show) {
        SetActive(canvasSkins, true);
    }
    skinsAreOpen = show;
    MoveTitle(show ? kSkinsTitleScale : kMenuTitleScale, show ? kSkinsTitleAnchor : kMenuTitleAnchor,
              kTitleMoveDelay);
    if (SkeletonGraphic* title = titleAnimation.Get()) {
        title->state.SetAnimation(kTrack, show ? "Left" : "Right", false);
        title->state.timeScale = kTitleTurnTimeScale;
        // The handler takes the title from the turn to its idle loop and then removes itself, so
        // it is added anew for each turn.
        title->state.OnComplete.Add(this, &UIManager::OnShowSkinsTitleAnimationComplete);
    }
    if (const Button* back = backButton.Get()) {
        if (AnimationBase* animation = back->GetComponent<AnimationBase>()) {
            show ? animation->Animate() : animation->AnimateBackwards();
        }
    }
    std::vector<MoveTopLeftCornerAnimation*> corners;
    for (const Ref<SceneObject>& element : titleElements) {
        SceneObject* object = element.Get();
        if (object == nullptr) {
            continue;
        }
        SetTouchable(*object, show);
        // The vector is reused between elements, and emptied so that no corner of the element
        // before is animated a second time.
        corners.clear();
        object->GetComponentsInChildren(corners, true);
        for (MoveTopLeftCornerAnimation* corner : corners) {
            show ? corner->Animate() : corner->AnimateBackwards();
        }
    }
    if (const RectTransform* grid = skinsGrid.Get()) {
        // Goes over the grid's direct children, so cells added while the game runs take part
        // without being registered.
        for (Transform* cell : grid->GetTransform().Children()) {
            PlayAnimations(cell->Owner(), show);
        }
    }
    if (SkinManager* skins = skinManager.Get()) {
        skins->ToggleSelection(show);
    }
    co_await Seconds(kToggleSeconds);
    if (Button* back = backButton.Get()) {
        // Opened again in both directions, because BackButtonPressed closes it and the next visit
        // needs it.
        back->SetInteractable(true);
    }
    if (!show) {
        SetActive(canvasSkins, false);
    }
}

// While the challenge panel is open, the first press closes only that panel and the skins screen
// stays.
void UIManager::BackButtonPressed() {
    if (isPopupOpen) {
        TurnOffChallengePanel();
        return;
    }
    // Further taps wait until the screen change has run.
    if (Button* back = backButton.Get()) {
        back->SetInteractable(false);
    }
    ToggleSkins(false);
}

// Fills the shared panel for one skin and opens it. The numbers are read at the call, and only the
// count of videos left is refreshed later.
void UIManager::TurnOnChallengePanel(SkinScriptableObject& skinAsset) {
    if (UiText* description = popupDescription.Get()) {
        description->text = skinAsset.challenge.description;
    }
    const int progress = skinAsset.GetChallengeCurrentProgress();
    const int count = skinAsset.challenge.count;
    if (UiText* text = popupProgress.Get()) {
        text->text = std::to_string(progress) + "/" + std::to_string(count);
    }
    if (Slider* bar = popupProgressSlider.Get()) {
        bar->SetValue(ChallengeFraction(progress, count));
    }
    const Ref<UiText> videosLeft = popupVideosLeftToUnlock;
    const int id = skinAsset.id;
    const int required = skinAsset.requiredRewardedVideoCount;
    // Holds the label, the id and the required count by value, so it still works after this call
    // and without the skin object. It runs once now and again when a video has paid out.
    const std::function<void()> refresh = [videosLeft, id, required] {
        ShowVideosLeft(videosLeft, id, required);
    };
    refresh();
    if (Button* videos = popupVideosButton.Get()) {
        // The button is shared by all skins. Without clearing it, a tap would also ask for the
        // video of each skin shown earlier.
        videos->OnClick.Clear();
        const Ref<AdsManager> ads = adsManager;
        // A copy: the skin is known by its id, whoever owns the one passed in.
        videos->OnClick.Add([ads, skin = skinAsset, refresh] {
            if (AdsManager* manager = ads.Get()) {
                manager->ShowRewardedVideoAd(skin, refresh);
            }
        });
    }
    // The backgrounds block the grid behind the panel.
    SetImageTouchable(popupPanel, true);
    SetImageTouchable(popupSubPanel, true);
    ToggleGroup(skinsPopupElements, true);
    // The back button and the back key read this flag to decide whether to close the panel or the
    // whole screen.
    isPopupOpen = true;
}

void UIManager::TurnOffChallengePanel() {
    // The backgrounds let touches through at once, without waiting for the closing animation, so
    // the grid can be used again straight away.
    SetImageTouchable(popupPanel, false);
    SetImageTouchable(popupSubPanel, false);
    ToggleGroup(skinsPopupElements, false);
    isPopupOpen = false;
}

// A second unlock in the same game overwrites the end popup and the remembered skin, so the end
// screen shows the latest one. The in-game popups queue instead, and each skin gets its own.
void UIManager::SetupEndPopup(SkinScriptableObject& skinAsset) {
    DidUnlockNewSkin = true;
    if (SkeletonGraphic* skin = unlockedSkin.Get()) {
        skin->skeletonData = skinAsset.skeletonAsset;
        skin->Rebuild();
    }
    lastUnlockedSkinAsset = skinAsset.skeletonAsset;
    if (UiText* description = unlockedSkinDescription.Get()) {
        description->text = skinAsset.challenge.description;
    }
    lastUnlockedSkinDescription = skinAsset.challenge.description;
    PlayUnlockAnimation(skinAsset.skeletonAsset);
}

void UIManager::PlayUnlockAnimation(std::shared_ptr<SkeletonData> skeletonAsset) {
    RectTransform* popup = inGamePopup.Get();
    if (popup == nullptr) {
        return;
    }
    const Ref<SkeletonGraphic> skin = inGamePopupSkin;
    const Ref<SkeletonGraphic> shadow = inGamePopupSkinShadow;
    // Built now, played by OnUpdate when the popups before it have gone.
    Sequence popupSequence = GetScene().tweens.CreateSequence(TweenTarget(*this));
    // The popup is shared by the queued unlocks, so its picture changes only when this sequence
    // starts. Set earlier, it would replace the skin still being shown for the one before.
    popupSequence.OnStart([skin, shadow, skeletonAsset] {
        if (SkeletonGraphic* picture = skin.Get()) {
            picture->skeletonData = skeletonAsset;
            picture->Rebuild();
        }
        // The shadow keeps its own data.
        if (SkeletonGraphic* copy = shadow.Get()) {
            copy->Rebuild();
        }
    });
    // Slides in to the anchor point, holds, and slides back to cachedPosition, which is read now
    // while the sequence is built.
    popupSequence.Append(AnchoredPositionTo(*popup, glm::vec2(0.0f), kUnlockMoveSeconds))
        .AppendInterval(kUnlockHoldSeconds)
        .Append(AnchoredPositionTo(*popup, cachedPosition, kUnlockMoveSeconds));
    animationQueue.push_back(popupSequence);
}

} // namespace rimshot
