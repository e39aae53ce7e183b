/*
 * Builds the popup that shows a locked skin's challenge and hands its changing parts to UIManager.
 * BuildChallengePanel makes a shade and a box side by side on the canvas, then has the helpers
 * fill the box with the challenge, the video offer and the close control. The pointers stored in
 * `ui` are how the texts, bar and video button are reached later, so these objects must outlive
 * that use. Tapping the shade or the close control ends in the same UIManager call.
 */
#include "content/interface/ChallengePanel.h"

#include "content/interface/InterfaceKit.h"
#include "content/interface/InterfaceMotions.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/UIManager.h"

namespace rimshot {

namespace {

using namespace kit;

constexpr glm::vec2 kBoxSize{880.0f, 1000.0f};
constexpr glm::vec2 kBarSize{640.0f, 40.0f};
constexpr glm::vec2 kWatchSize{460.0f, 150.0f};
constexpr float kLockSize = 120.0f;

// The close control in the box's top right corner, inside its rounded rim.
void BuildCloseButton(Scene& scene, UIManager& ui, SceneObject& box) {
    const IconButton close =
        MakeIconButton(scene, "Challenge Close Button", box, kTopRight,
                       {-kMinTouch * 0.5f - 20.0f, -kMinTouch * 0.5f - 20.0f}, "iconClose", kMinTouch);
    OnClick(close.button, ui, [](UIManager& screens) { screens.TurnOffChallengePanel(); });
}

void BuildChallenge(Scene& scene, UIManager& ui, SceneObject& box) {
    MakeImage(scene, "Challenge Lock", box, kMiddle, {0.0f, 350.0f}, glm::vec2(kLockSize), "iconLock",
              kAccent)
        .raycastTarget = false;
    ui.popupDescription =
        &MakeText(scene, "Challenge Description", box, kMiddle, {0.0f, 200.0f}, {780.0f, 150.0f}, 50.0f, "");
    // MakeBar sets this pointer to the bar's filling image, so it must run before the color is
    // assigned.
    UiImage* fill = nullptr;
    ui.popupProgressSlider =
        &MakeBar(scene, "Challenge Progress Bar", box, kMiddle, {0.0f, 60.0f}, kBarSize, fill);
    fill->color = kAccent;
    ui.popupProgress =
        &MakeText(scene, "Challenge Progress", box, kMiddle, {0.0f, -20.0f}, {640.0f, 80.0f}, 56.0f, "0/0");
}

// The other way to the skin: the videos it still takes, and the button that plays one.
void BuildVideos(Scene& scene, UIManager& ui, SceneObject& box) {
    // The line lies between the progress text, which ends at −60, and the videos row, which begins
    // at −135.
    MakeImage(scene, "Challenge Divider", box, kMiddle, {0.0f, -95.0f}, {640.0f, 4.0f}, "roundedBar",
              glm::vec4(kCream.r, kCream.g, kCream.b, 0.2f))
        .raycastTarget = false;
    MakeText(scene, "Videos Label", box, kMiddle, {-70.0f, -175.0f}, {560.0f, 80.0f}, 44.0f,
             "VIDEOS TO UNLOCK:");
    // The number is a text of its own, so it can change without rewriting the label beside it.
    ui.popupVideosLeftToUnlock = &MakeText(scene, "Videos Left", box, kMiddle, {270.0f, -175.0f},
                                           {140.0f, 100.0f}, 80.0f, "0", kAccent);
    Button& watch = MakeWordButton(scene, "Video Button", box, kMiddle, {0.0f, -340.0f}, kWatchSize, "WATCH");
    SceneObject& face = watch.Owner();
    // The icon is 150 × 0.55 = 82.5 units wide. Half of that plus 60 puts its centre 101.25 from
    // the button's left edge, leaving 60 units free before it.
    const float iconSize = kWatchSize.y * 0.55f;
    MakeImage(scene, "Icon", face, {0.0f, 0.5f}, {iconSize * 0.5f + 60.0f, 0.0f}, glm::vec2(iconSize),
              "iconVideo", kInk)
        .raycastTarget = false;
    // The word moves right of the icon.
    if (auto* label = face.GetComponentInChildren<UiText>(true)) {
        // Half the icon's width plus 10 shifts the word by 51.25 units; a larger icon pushes it
        // further.
        label->GetComponent<RectTransform>()->SetAnchoredPosition({iconSize * 0.5f + 10.0f, 0.0f});
    }
    ui.popupVideosButton = &watch;
}

} // namespace

void BuildChallengePanel(Scene& scene, UIManager& ui, SceneObject& canvas) {
    UiImage& shade = MakeBackdrop(scene, "Challenge Background", canvas, kDim, false);
    auto& closer = shade.Owner().AddComponent<Button>();
    closer.targetGraphic = &shade;
    OnClick(closer, ui, [](UIManager& screens) { screens.TurnOffChallengePanel(); });
    FadeImageIn(shade, kDim);
    UiImage& box = MakePanel(scene, "Challenge Panel", canvas, kMiddle, {0.0f, 0.0f}, kBoxSize, kSolidPanel);
    box.raycastTarget = false;
    // The box is not a child of the shade, so its scaling leaves the shade at full size while that
    // fades.
    PopFromZero(box.Owner());
    SceneObject& panel = box.Owner();
    BuildChallenge(scene, ui, panel);
    BuildVideos(scene, ui, panel);
    BuildCloseButton(scene, ui, panel);
    ui.popupPanel = &shade;
    ui.popupSubPanel = &box;
    // Both roots are listed because neither contains the other; the box's contents come along as
    // its children.
    ui.skinsPopupElements = {&shade.Owner(), &panel};
}

} // namespace rimshot
