/*
 * Builds the hidden level-up canvas: a shade, a card with the passed level and its score, and a
 * resume button that calls back into the UIManager. The two number texts start empty and are
 * handed to the UIManager to be filled in.
 */
#include "content/interface/LevelUpScreen.h"

#include "content/interface/InterfaceKit.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/UIManager.h"

namespace rimshot {

using namespace kit;

void BuildLevelUpScreen(Scene& scene, UIManager& ui) {
    SceneObject& canvas = MakeCanvas(scene, "Level Up Canvas", 6, false);
    UiImage& shade = MakeBackdrop(scene, "Level Up Background", canvas, kDim, true);
    // The shade has its own switch besides the canvas's, so activating the canvas alone does not
    // show it.
    shade.Owner().SetActive(false);
    ui.backgroundGameobject = &shade.Owner();
    // A card under the numbers, so that they read over the platforms passing behind.
    MakePanel(scene, "Level Up Card", canvas, kMiddle, {0.0f, 310.0f}, {920.0f, 700.0f}, kCard)
        .raycastTarget = false;
    MakeOutlinedText(scene, "Level Complete Label", canvas, kMiddle, {0.0f, 560.0f}, {1000.0f, 110.0f}, 90.0f,
                     "LEVEL COMPLETE!", kAccent);
    MakeOutlinedText(scene, "Passed Level Label", canvas, kMiddle, {0.0f, 430.0f}, {600.0f, 70.0f},
                     kLabelFont, "LEVEL");
    ui.passedLevelText = &MakeOutlinedText(scene, "Passed Level", canvas, kMiddle, {0.0f, 320.0f},
                                           {600.0f, 160.0f}, 150.0f, "");
    MakeOutlinedText(scene, "Passed Level Score Label", canvas, kMiddle, {0.0f, 170.0f}, {600.0f, 70.0f},
                     kLabelFont, "SCORE");
    ui.passedLevelScoreText = &MakeOutlinedText(scene, "Passed Level Score", canvas, kMiddle, {0.0f, 70.0f},
                                                {600.0f, 130.0f}, 110.0f, "");
    const IconButton resume =
        MakeIconButton(scene, "Resume Button", canvas, kMiddle, {0.0f, -220.0f}, "iconPlay", kBigButtonSize);
    // A child of the button, so it moves with it. Its centre is 120 + 50 = 170 below the button's,
    // which puts the 70-high box 15 below the circle.
    MakeOutlinedText(scene, "Resume Label", resume.button.Owner(), kMiddle,
                     {0.0f, -kBigButtonSize * 0.5f - 50.0f}, {600.0f, 70.0f}, kLabelFont, "CONTINUE");
    // The UIManager comes in as the argument instead of being captured, so the click does nothing
    // once it is gone.
    OnClick(resume.button, ui, [](UIManager& screens) { screens.ResumeFromLevelUp(); });
    ui.canvasLevelUp = &canvas;
}

} // namespace rimshot
