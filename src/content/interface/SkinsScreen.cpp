#include "content/interface/SkinsScreen.h"

#include "content/interface/InterfaceKit.h"
#include "content/interface/InterfaceMotions.h"
#include "content/interface/InterfaceSkeletons.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/Scene.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/UIManager.h"

namespace rimshot {

namespace {

using namespace kit;

constexpr glm::vec2 kGridAnchor{0.5f, 0.44f};
constexpr glm::vec2 kGridSize{900.0f, 1140.0f};
constexpr float kCellSize = 260.0f;
constexpr glm::vec2 kChallengeBoxSize{860.0f, 900.0f};
constexpr glm::vec2 kUnlockPopupSize{560.0f, 220.0f};
constexpr float kUnlockSkinSize = 180.0f;

void BuildGrid(Scene& scene, UIManager& ui, SceneObject& canvas) {
    SceneObject& grid = MakeElement(scene, "Skins Grid", canvas, kGridAnchor, {0.0f, 0.0f}, kGridSize);
    auto& layout = grid.AddComponent<GridLayout>();
    layout.cellSize = glm::vec2(kCellSize);
    layout.spacing = {30.0f, 30.0f};
    layout.columnCount = 3;
    ui.skinsGrid = grid.GetComponent<RectTransform>();
}

void BuildBackButton(Scene& scene, UIManager& ui, SceneObject& canvas) {
    const IconButton back =
        MakeIconButton(scene, "Back Button", canvas, kTopRight, {-110.0f, -110.0f}, "iconBack");
    OnClick(back.button, ui, [](UIManager& screens) { screens.BackButtonPressed(); });
    PopFromZero(back.button.Owner(), 0.4f);
    ui.backButton = &back.button;
}

// The challenge panel: a shade that blocks the grid while the panel shows, and a box with the challenge,
// its progress and the video button. Both let touches through until the panel opens.
void BuildChallengePanel(Scene& scene, UIManager& ui, SceneObject& canvas) {
    UiImage& shade = MakeBackdrop(scene, "Challenge Background", canvas, kDim, false);
    UiImage& box = MakePanel(scene, "Challenge Panel", canvas, kMiddle, {0.0f, 0.0f}, kChallengeBoxSize);
    box.raycastTarget = false;
    FadeImageIn(shade, kDim);
    PopFromZero(box.Owner());
    SceneObject& panel = box.Owner();
    MakeImage(scene, "Challenge Lock", panel, kMiddle, {0.0f, 320.0f}, {130.0f, 130.0f}, "iconLock", kAccent)
        .raycastTarget = false;
    ui.popupDescription = &MakeText(scene, "Challenge Description", panel, kMiddle, {0.0f, 170.0f},
                                    {760.0f, 140.0f}, 48.0f, "");
    UiImage* fill = nullptr;
    ui.popupProgressSlider =
        &MakeBar(scene, "Challenge Progress Bar", panel, kMiddle, {0.0f, 30.0f}, {620.0f, 36.0f}, fill);
    fill->color = kAccent;
    ui.popupProgress =
        &MakeText(scene, "Challenge Progress", panel, kMiddle, {0.0f, -40.0f}, {600.0f, 70.0f}, 48.0f, "0/0");
    MakeText(scene, "Videos Label", panel, kMiddle, {0.0f, -140.0f}, {760.0f, 60.0f}, 40.0f,
             "OR WATCH VIDEOS");
    const IconButton video =
        MakeIconButton(scene, "Video Button", panel, kMiddle, {-80.0f, -280.0f}, "iconVideo");
    ui.popupVideosButton = &video.button;
    ui.popupVideosLeftToUnlock =
        &MakeText(scene, "Videos Left", panel, kMiddle, {90.0f, -280.0f}, {160.0f, 120.0f}, 90.0f, "0");
    ui.popupPanel = &shade;
    ui.popupSubPanel = &box;
    ui.skinsPopupElements = {&shade.Owner(), &panel};
}

// The unlock popup waits off the left edge of the screen; it slides in to its anchor and back.
void BuildUnlockPopup(Scene& scene, UIManager& ui) {
    SceneObject& canvas = MakeCanvas(scene, "Unlock Canvas", 8, true);
    SceneObject& popup = MakeElement(scene, "Unlock Popup", canvas, {0.0f, 0.7f}, {-kUnlockPopupSize.x, 0.0f},
                                     kUnlockPopupSize);
    auto& rect = *popup.GetComponent<RectTransform>();
    rect.SetPivot({0.0f, 0.5f});
    auto& box = popup.AddComponent<UiImage>();
    box.sprite = Art("roundedBar");
    box.type = UiImage::Type::Sliced;
    box.color = kPanel;
    box.raycastTarget = false;
    SceneObject& shadow = MakeElement(scene, "Unlock Skin Shadow", popup, {0.0f, 0.5f}, {130.0f, -10.0f},
                                      glm::vec2(kUnlockSkinSize));
    auto& shadowFigure = shadow.AddComponent<SkeletonGraphic>(MakePlaceholderSkinSkeleton());
    shadowFigure.size = glm::vec2(kUnlockSkinSize);
    shadowFigure.color = {0.0f, 0.0f, 0.0f, 0.35f};
    SceneObject& skin =
        MakeElement(scene, "Unlock Skin", popup, {0.0f, 0.5f}, {120.0f, 0.0f}, glm::vec2(kUnlockSkinSize));
    auto& figure = skin.AddComponent<SkeletonGraphic>(MakePlaceholderSkinSkeleton());
    figure.size = glm::vec2(kUnlockSkinSize);
    MakeText(scene, "Unlock Text", popup, {0.0f, 0.5f}, {390.0f, 0.0f}, {300.0f, 120.0f}, 50.0f, "NEW SKIN!",
             kAccent);
    ui.inGamePopup = &rect;
    ui.inGamePopupSkin = &figure;
    ui.inGamePopupSkinShadow = &shadowFigure;
}

} // namespace

void BuildSkinsScreen(Scene& scene, UIManager& ui) {
    SceneObject& canvas = MakeCanvas(scene, "Skins Canvas", 3, false);
    BuildGrid(scene, ui, canvas);
    BuildBackButton(scene, ui, canvas);
    BuildChallengePanel(scene, ui, canvas);
    ui.canvasSkins = &canvas;
    BuildUnlockPopup(scene, ui);
}

} // namespace rimshot
