/*
 * Builds the in-game canvas as a tree of scene objects and hands the addresses of the parts that
 * change during a run to the UIManager and the MaterialManager. The level bar and the hearts hang
 * under one full-size parent, so a single slide moves both, while the score hangs from the canvas
 * itself. The in-play list gets that parent first and the score second.
 */
#include "content/interface/InGameScreen.h"

#include "content/interface/InterfaceKit.h"
#include "content/interface/InterfaceMotions.h"
#include "field/Heart.h"
#include "look/MaterialManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/UIManager.h"

namespace rimshot {

namespace {

using namespace kit;

constexpr float kHeartSize = 90.0f;
constexpr glm::vec2 kFlagSize{14.0f, 64.0f};
constexpr float kScoreFont = 180.0f;
constexpr glm::vec2 kScoreSize{600.0f, 220.0f};

void BuildScore(Scene& scene, UIManager& ui, SceneObject& canvas) {
    SceneObject& score = MakeElement(scene, "Score", canvas, kTop, {0.0f, -330.0f}, kScoreSize);
    // Faded in when the in-game screen comes.
    auto& group = score.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    ui.inGameScoreCanvasGroup = &group;
    // The shadow first, so that it draws behind the score.
    ui.scoreInGameShadowText =
        &MakeText(scene, "Score Shadow", score, kMiddle, {8.0f, -8.0f}, kScoreSize, kScoreFont, "0", kInk);
    // Same box as the shadow, which sits 8 right and 8 down. The two are separate texts, so a
    // changed score has to be written to both.
    ui.scoreInGameText =
        &MakeText(scene, "Score Text", score, kMiddle, {0.0f, 0.0f}, kScoreSize, kScoreFont, "0");
    ui.inPlayElements.push_back(&score);
}

// The best-progress flag: a slider whose handle is a small upright marker across the bar.
Slider& BuildProgressFlag(Scene& scene, SceneObject& bar) {
    // As long as the level slider, so both values are measured along the same length. The marker
    // is 64 high against the bar's 36 and stands out 14 above and below it.
    SceneObject& flag = MakeElement(scene, "Best Progress", bar, kMiddle, {0.0f, 0.0f}, kLevelBarSize);
    SceneObject& handle = MakeElement(scene, "Flag", flag, {0.0f, 0.5f}, {0.0f, 0.0f}, kFlagSize);
    UiImage& marker = handle.AddComponent<UiImage>();
    marker.sprite = Art("roundedBar");
    marker.type = UiImage::Type::Sliced;
    marker.color = kCream;
    marker.raycastTarget = false;
    auto& slider = flag.AddComponent<Slider>();
    // A handle but no fill: the value moves the marker and draws no second bar.
    slider.handleRect = handle.GetComponent<RectTransform>();
    slider.SetInteractable(false);
    flag.SetActive(false);
    return slider;
}

void BuildLevelBar(Scene& scene, UIManager& ui, SceneObject& canvas, MaterialManager& materials) {
    SceneObject& bar = MakeElement(scene, "Level Bar", canvas, kTop, {0.0f, -150.0f}, {900.0f, 90.0f});
    UiImage* fill = nullptr;
    ui.levelSlider = &MakeBar(scene, "Level Slider", bar, kMiddle, {0.0f, 0.0f}, kLevelBarSize, fill);
    materials.levelBarImage = fill;
    ui.maxProgressSlider = &BuildProgressFlag(scene, bar);
    // The bar is 900 wide and its slider 620, which leaves 140 at each end for a 120-wide number.
    ui.levelCurrentText = &MakeOutlinedText(scene, "Level Current", bar, {0.0f, 0.5f}, {60.0f, 0.0f},
                                            {120.0f, 90.0f}, 64.0f, "1");
    ui.levelNextText = &MakeOutlinedText(scene, "Level Next", bar, {1.0f, 0.5f}, {-60.0f, 0.0f},
                                         {120.0f, 90.0f}, 64.0f, "2");
    materials.currentLevelText = ui.levelCurrentText;
    materials.nextLevelText = ui.levelNextText;
}

void BuildLives(Scene& scene, UIManager& ui, SceneObject& canvas) {
    SceneObject& lives = MakeElement(scene, "Lives", canvas, kTopLeft, {300.0f, -260.0f}, {500.0f, 100.0f});
    auto& grid = lives.AddComponent<GridLayout>();
    grid.cellSize = {kHeartSize, kHeartSize};
    grid.spacing = {12.0f, 12.0f};
    // Five hearts take 5 × 90 + 4 × 12 = 498 of the 500 width; a sixth would not fit beside them.
    grid.columnCount = 5;
    ui.livesGrid = lives.GetComponent<RectTransform>();
    HeartTemplate heart;
    heart.leftHalfSprite = Art("heartLeft");
    heart.rightHalfSprite = Art("heartRight");
    heart.size = kHeartSize;
    // The template is captured by value because the local one is gone by the time the UIManager
    // calls this.
    ui.heartPrefab = [heart](Scene& s) -> SceneObject& { return heart.Build(s); };
}

} // namespace

void BuildInGameScreen(Scene& scene, UIManager& ui, MaterialManager& materials) {
    SceneObject& canvas = MakeCanvas(scene, "In Game Canvas", 4, false);
    // The bar and the hearts slide down from above the screen together.
    SceneObject& top = MakeFill(scene, "In Play Top", canvas);
    BuildLevelBar(scene, ui, top, materials);
    BuildLives(scene, ui, top);
    // The offset must clear the lowest row: the hearts at -260 go to 190 above the top edge.
    SlideFrom(top, {0.0f, 450.0f});
    ui.inPlayElements.push_back(&top);
    BuildScore(scene, ui, canvas);
    // Valid only after BuildScore, which sets this pointer.
    materials.scoreShadowText = ui.scoreInGameShadowText;
    ui.canvasInGame = &canvas;
}

} // namespace rimshot
