#include "content/interface/MenuScreen.h"

#include "content/interface/InterfaceKit.h"
#include "content/interface/InterfaceMotions.h"
#include "content/interface/InterfaceSkeletons.h"
#include "content/interface/MenuLayout.h"
#include "content/interface/MenuPanels.h"
#include "content/interface/ResetControls.h"
#include "content/sound/GameAudio.h"
#include "flow/GameManager.h"
#include "look/SfxManager.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/ReferenceManager.h"
#include "screens/UIManager.h"

namespace rimshot {

namespace {

using namespace kit;

constexpr glm::vec2 kPlayMarkAnchor{0.5f, 0.285f};
constexpr glm::vec2 kBestScoreAnchor{0.5f, 0.63f};
constexpr glm::vec2 kBestScoreSize{720.0f, 220.0f};
constexpr float kBadgeSize = 220.0f;
// The play mark, smaller than a resume control: the tutorial hand above it is the bigger invitation.
constexpr float kPlayMarkSize = 200.0f;

// A tap anywhere on the field that no other control takes starts the run; the play icon marks it.
SceneObject& BuildPlayPanel(Scene& scene, UIManager& ui, GameManager& game, SceneObject& canvas) {
    UiImage& field = MakeBackdrop(scene, "Play Button", canvas, kClear, true);
    SceneObject& panel = field.Owner();
    auto& start = panel.AddComponent<Button>();
    start.targetGraphic = &field;
    OnClick(start, game, [](GameManager& manager) { manager.StartGame(); });
    ui.startPanelCanvasGroup = &panel.AddComponent<CanvasGroup>();
    SceneObject& mark =
        MakeElement(scene, "Play Mark", panel, kPlayMarkAnchor, {0.0f, 0.0f}, {kPlayMarkSize, kPlayMarkSize});
    UiImage& disc = MakeImage(scene, "Play Disc", mark, kMiddle, {0.0f, 0.0f}, {kPlayMarkSize, kPlayMarkSize},
                              "circle", kCream);
    disc.raycastTarget = false;
    UiImage& icon = MakeImage(scene, "Play Icon", mark, kMiddle, {10.0f, 0.0f},
                              glm::vec2(kPlayMarkSize * 0.5f), "iconPlay", kInk);
    icon.raycastTarget = false;
    MakeOutlinedText(scene, "Play Hint", mark, kMiddle, {0.0f, -kPlayMarkSize * 0.5f - 45.0f},
                     {700.0f, 70.0f}, kLabelFont, "TAP TO PLAY");
    PopFromZero(mark);
    ui.panelPlay = &panel;
    game.panelStart = &panel;
    ui.menuElements.push_back(&mark);
    return panel;
}

// The best score: its badge, a word saying what it is and the bare number.
void BuildBestScore(Scene& scene, UIManager& ui, SceneObject& canvas) {
    SceneObject& block =
        MakeElement(scene, "Best Score", canvas, kBestScoreAnchor, {0.0f, 0.0f}, kBestScoreSize);
    SceneObject& badge = MakeElement(scene, "Best Score Badge", block, {0.0f, 0.5f},
                                     {kBadgeSize * 0.5f, 0.0f}, glm::vec2(kBadgeSize));
    auto& figure = badge.AddComponent<SkeletonGraphic>(MakeBestScoreSkeleton());
    figure.size = glm::vec2(kBadgeSize);
    ui.bestScoreAnimation = &figure;
    MakeOutlinedText(scene, "Best Score Label", block, kMiddle, {110.0f, 50.0f}, {480.0f, 70.0f}, kLabelFont,
                     "BEST SCORE");
    UiText& number = MakeOutlinedText(scene, "Best Score Text", block, kMiddle, {110.0f, -40.0f},
                                      {480.0f, 120.0f}, 110.0f, "0");
    ui.scoreText = &number;
    SlideFrom(block, {-1500.0f, 0.0f});
    ui.menuElements.push_back(&block);
}

// The sound and vibration switches in the top corners, on a row that slides down into the screen; the
// current scene's holder of their icons, and the sound manager that the switches flip (a reload's copy
// brings these icons up to date).
void BuildSoundSwitches(Scene& scene, UIManager& ui, SceneObject& canvas) {
    SceneObject& row = MakeFill(scene, "Menu Top Row", canvas);
    const IconButton sound =
        MakeIconButton(scene, "Sound Button", row, kTopLeft, {kCornerInset, -kCornerInset}, "iconSoundOn");
    const IconButton vibration = MakeIconButton(scene, "Vibration Button", row, kTopRight,
                                                {-kCornerInset, -kCornerInset}, "iconVibrationOn");
    ui.audioButton = &sound.button;
    ui.vibrationButton = &vibration.button;
    SlideFrom(row, {0.0f, 500.0f});
    ui.menuElements.push_back(&row);

    auto& references = scene.CreateObject("Reference Manager").AddComponent<ReferenceManager>();
    references.audioImage = &sound.icon;
    references.vibrationImage = &vibration.icon;
    SfxManager& sfx = BuildSfxManager(scene);
    sfx.audioImage = &sound.icon;
    sfx.vibrationImage = &vibration.icon;
}

void BuildSkinsButton(Scene& scene, UIManager& ui, SceneObject& canvas) {
    const IconButton skins =
        MakeIconButton(scene, "Skins Button", canvas, kBottom, kSkinsButtonPlace, "iconSkins");
    OnClick(skins.button, ui, [](UIManager& screens) { screens.ToggleSkins(true); });
    PopFromZero(skins.button.Owner(), 0.4f);
    ui.menuElements.push_back(&skins.button.Owner());
}

} // namespace

void BuildMenuScreen(Scene& scene, UIManager& ui, GameManager& game) {
    SceneObject& canvas = MakeCanvas(scene, "Menu Canvas", 2, true);
    ui.canvasMenu = &canvas;
    // The best score stands on the play panel, so that a tap on it starts the run too.
    SceneObject& play = BuildPlayPanel(scene, ui, game, canvas);
    BuildBestScore(scene, ui, play);
    BuildSoundSwitches(scene, ui, canvas);
    BuildSkinsButton(scene, ui, canvas);
    BuildSettingsFan(scene, ui, canvas);
    BuildSocialFan(scene, ui, canvas);
    BuildResetPopup(scene, ui, canvas);
    // The open panels shade every button of the menu but their own; the reset question stands on top.
    ui.settingsPanel->transform.SetAsLastSibling();
    ui.socialPanel->transform.SetAsLastSibling();
    ui.resetPopup->transform.SetAsLastSibling();
}

} // namespace rimshot
