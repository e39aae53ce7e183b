/*
 * Supplies the two halves of the reset flow. DescribeResetButton turns a ready-made round button
 * into the one that asks for a reset, and BuildResetPopup builds the question it opens. The button
 * and the cancel answer both go through the UI manager's ToggleResetPopup, while the confirming
 * answer goes straight to the difficulty manager.
 */
#include "content/interface/ResetControls.h"

#include "content/interface/InterfaceKit.h"
#include "content/interface/InterfaceMotions.h"
#include "content/interface/MenuLayout.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/DifficultyManager.h"
#include "screens/UIManager.h"

namespace rimshot {

namespace {

using namespace kit;

constexpr glm::vec2 kBoxSize{860.0f, 640.0f};
constexpr glm::vec2 kAnswerSize{320.0f, 140.0f};
constexpr glm::vec4 kCancelColor{0.75f, 0.78f, 0.85f, 1.0f};

} // namespace

void DescribeResetButton(Scene& scene, UIManager& ui, const IconButton& reset) {
    // The label's centre lies 130 / 2 + 28 = 93 below the button's centre, so it hangs clear of
    // the rim.
    MakeOutlinedText(scene, "Reset Level", reset.button.Owner(), kMiddle,
                     {0.0f, -kSubButtonSize * 0.5f - 28.0f}, {260.0f, 56.0f}, 40.0f, "Lvl. 1");
    OnClick(reset.button, ui, [](UIManager& screens) { screens.ToggleResetPopup(true); });
    ui.resetButton = &reset.button;
    // The manager gets the icon together with both sprites, so that it can switch between lock and
    // arrow without looking up art.
    ui.lockImage = &reset.icon;
    ui.lockSprite = Art("iconLock");
    ui.resetSprite = Art("iconReset");
}

void BuildResetPopup(Scene& scene, UIManager& ui, SceneObject& canvas) {
    UiImage& shade = MakeBackdrop(scene, "Reset Popup", canvas, kDim, false);
    SceneObject& popup = shade.Owner();
    // The motion is set on the shade, the parent of everything else here, so the box, texts and
    // answers scale with it.
    PopFromZero(popup);
    // Taps on the box pass through to the shade, which has no button, so only the two answers
    // react.
    MakePanel(scene, "Reset Box", popup, kMiddle, {0.0f, 0.0f}, kBoxSize).raycastTarget = false;
    MakeImage(scene, "Reset Icon", popup, kMiddle, {0.0f, 190.0f}, {140.0f, 140.0f}, "iconReset", kAccent)
        .raycastTarget = false;
    MakeText(scene, "Reset Question", popup, kMiddle, {0.0f, 50.0f}, {780.0f, 90.0f}, 60.0f, "START OVER?");
    MakeText(scene, "Reset Message", popup, kMiddle, {0.0f, -40.0f}, {780.0f, 70.0f}, 38.0f,
             "Back to level 1, with one more life");
    Button& confirm = MakeWordButton(scene, "Reset Confirm Button", popup, kMiddle, {-190.0f, -200.0f},
                                     kAnswerSize, "RESET");
    Button& cancel = MakeWordButton(scene, "Reset Cancel Button", popup, kMiddle, {190.0f, -200.0f},
                                    kAnswerSize, "CANCEL", kCancelColor);
    // The difficulty manager of the scene that is live when the player confirms.
    confirm.OnClick.Add([] {
        // Looked up at the moment of the tap and not captured while building; if there is no
        // manager then, the tap does nothing.
        if (DifficultyManager* difficulty = DifficultyManager::instance.Get()) {
            difficulty->ResetPlayerData();
        }
    });
    OnClick(cancel, ui, [](UIManager& screens) { screens.ToggleResetPopup(false); });
    ui.resetPopup = &popup;
}

} // namespace rimshot
