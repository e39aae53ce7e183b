#include "content/interface/MenuScreen.h"

#include "content/interface/InterfaceKit.h"
#include "content/interface/InterfaceSkeletons.h"
#include "content/interface/MenuLayout.h"
#include "content/interface/MenuPanels.h"
#include "content/interface/ResetControls.h"
#include "flow/GameManager.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/UIManager.h"

namespace rimshot {

namespace {

using namespace kit;

constexpr glm::vec2 kPlayMarkAnchor{0.5f, 0.42f};
constexpr glm::vec2 kBestScoreAnchor{0.5f, 0.63f};
constexpr glm::vec2 kBestScoreSize{720.0f, 220.0f};
constexpr float kBadgeSize = 220.0f;

// A tap anywhere on the field that no other control takes starts the run; the play icon marks it.
SceneObject& BuildPlayPanel(Scene& scene, UIManager& ui, GameManager& game, SceneObject& canvas) {
    UiImage& field = MakeBackdrop(scene, "Play Button", canvas, kClear, true);
    SceneObject& panel = field.Owner();
    auto& start = panel.AddComponent<Button>();
    start.targetGraphic = &field;
    OnClick(start, game, [](GameManager& manager) { manager.StartGame(); });
    ui.startPanelCanvasGroup = &panel.AddComponent<CanvasGroup>();
    SceneObject& mark = MakeElement(scene, "Play Mark", panel, kPlayMarkAnchor, {0.0f, 0.0f},
                                    {kBigButtonSize, kBigButtonSize});
    UiImage& disc = MakeImage(scene, "Play Disc", mark, kMiddle, {0.0f, 0.0f},
                              {kBigButtonSize, kBigButtonSize}, "circle", kCream);
    disc.raycastTarget = false;
    UiImage& icon = MakeImage(scene, "Play Icon", mark, kMiddle, {10.0f, 0.0f},
                              glm::vec2(kBigButtonSize * 0.5f), "iconPlay", kInk);
    icon.raycastTarget = false;
    MakeOutlinedText(scene, "Play Hint", mark, kMiddle, {0.0f, -kBigButtonSize * 0.5f - 50.0f},
                     {700.0f, 70.0f}, kLabelFont, "TAP TO PLAY");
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
    ui.menuElements.push_back(&block);
}

void BuildCornerButtons(Scene& scene, UIManager& ui, SceneObject& canvas) {
    const IconButton leaderboard = MakeIconButton(scene, "Leaderboard Button", canvas, kTopLeft,
                                                  {kCornerInset, -kCornerInset}, "iconLeaderboard");
    // Faded in once the best-score badge has come in.
    leaderboard.button.Owner().AddComponent<CanvasGroup>().alpha = 0.0f;
    ui.leaderboardButton = &leaderboard.button;
    const IconButton rate = MakeIconButton(scene, "Rate Us Button", canvas, kTopRight,
                                           {-kCornerInset, -kCornerInset}, "iconRate");
    ui.rateUsButton = &rate.button;
    ui.menuElements.push_back(&leaderboard.button.Owner());
    ui.menuElements.push_back(&rate.button.Owner());
}

void BuildSkinsButton(Scene& scene, UIManager& ui, SceneObject& canvas) {
    const IconButton skins =
        MakeIconButton(scene, "Skins Button", canvas, kBottomLeft, kSkinsButtonPlace, "iconSkins");
    OnClick(skins.button, ui, [](UIManager& screens) { screens.ToggleSkins(true); });
    ui.menuElements.push_back(&skins.button.Owner());
}

} // namespace

void BuildMenuScreen(Scene& scene, UIManager& ui, GameManager& game) {
    SceneObject& canvas = MakeCanvas(scene, "Menu Canvas", 2, true);
    ui.canvasMenu = &canvas;
    BuildPlayPanel(scene, ui, game, canvas);
    BuildBestScore(scene, ui, canvas);
    BuildCornerButtons(scene, ui, canvas);
    BuildSkinsButton(scene, ui, canvas);
    BuildResetButton(scene, ui, canvas);
    BuildSettingsFan(scene, ui, canvas);
    BuildSocialFan(scene, ui, canvas);
    BuildResetPopup(scene, ui, canvas);
}

} // namespace rimshot
