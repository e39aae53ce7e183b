#include "content/interface/EndScreen.h"

#include "content/interface/InterfaceKit.h"
#include "content/interface/InterfaceMotions.h"
#include "content/interface/InterfaceSkeletons.h"
#include "flow/GameManager.h"
#include "look/MaterialManager.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/Scene.h"
#include "platform/sdk/NativeAds.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/UIManager.h"
#include "services/AdsManager.h"

#include <algorithm>

namespace rimshot {

namespace {

using namespace kit;

constexpr float kBadgeSize = 200.0f;
constexpr glm::vec2 kPopupBoxSize{860.0f, 980.0f};
constexpr float kSkinPictureSize = 360.0f;
constexpr glm::vec2 kSkinPicturePlace{0.0f, 130.0f};
// The skin stands on its shadow a little smaller than itself, as in the skins grid.
constexpr float kSkinShadowScale = 0.8f;
// The best-score row's height above the middle.
constexpr float kBestRowY = 230.0f;
// The cross-promotion panel comes in at the left edge of the best-score row; the best score then
// stands this far right of the middle so that both fit, and in the other games at the middle.
constexpr glm::vec2 kPromoPanelSize{280.0f, 420.0f};
// A little above the row, clear of the level bar's numbers below it.
constexpr float kPromoPanelY = kBestRowY + 35.0f;
// The picture sits below the close control.
constexpr glm::vec2 kPromoImageSize{200.0f, 300.0f};
constexpr glm::vec2 kPromoImagePlace{0.0f, -50.0f};
constexpr float kBestBesidePromoX = 130.0f;

void BuildNewBest(Scene& scene, UIManager& ui, SceneObject& canvas) {
    SceneObject& block =
        MakeElement(scene, "New Best Score", canvas, kMiddle, {0.0f, kBestRowY}, {900.0f, 220.0f});
    SceneObject& badge =
        MakeElement(scene, "New Best Badge", block, kMiddle, {-250.0f, 0.0f}, glm::vec2(kBadgeSize));
    auto& figure = badge.AddComponent<SkeletonGraphic>(MakeNewBestScoreSkeleton());
    figure.size = glm::vec2(kBadgeSize);
    ui.newBestScoreAnimation = &figure;
    MakeOutlinedText(scene, "New Best Label", block, kMiddle, {40.0f, 0.0f}, {380.0f, 100.0f}, 72.0f,
                     "NEW BEST!", kAccent);
    const IconButton leaderboard = MakeIconButton(scene, "New Best Leaderboard Button", block, kMiddle,
                                                  {330.0f, 0.0f}, "iconLeaderboard");
    // Faded in once the new-best badge has come in.
    leaderboard.button.Owner().AddComponent<CanvasGroup>().alpha = 0.0f;
    ui.newBestLeaderboardButton = &leaderboard.button;
    block.SetActive(false);
    ui.endNewBestScoreVisual = &block;
}

void BuildBest(Scene& scene, UIManager& ui, SceneObject& canvas) {
    SceneObject& block =
        MakeElement(scene, "Best Score", canvas, kMiddle, {0.0f, kBestRowY}, {900.0f, 200.0f});
    MakeOutlinedText(scene, "Best Score Label", block, kMiddle, {0.0f, 50.0f}, {600.0f, 70.0f}, kLabelFont,
                     "BEST");
    ui.lastBestScore = &MakeOutlinedText(scene, "Best Score Text", block, kMiddle, {0.0f, -40.0f},
                                         {600.0f, 110.0f}, 90.0f, "");
    block.SetActive(false);
    ui.endBestScoreVisual = &block;
}

// The column that holds the best score and the new best: the whole canvas's height, so that centring it
// (the ads manager sets its x anchors to the middle and its position to 0) keeps the rows' heights.
SceneObject& BuildBestScoreColumn(Scene& scene, SceneObject& canvas) {
    SceneObject& column = scene.CreateObject("Best Score Display", &canvas.transform);
    const float x = 0.5f + kBestBesidePromoX / Canvas::kReferenceWidth;
    column.AddComponent<RectTransform>().SetPlacement({x, 0.0f}, {x, 1.0f}, {0.0f, 0.0f}, {900.0f, 0.0f});
    return column;
}

// The native picture takes the SDK's nominal size of its format: scaled so that it fits the panel.
float PictureScale() {
    const NativeAds* native = SdkRegistry::Native();
    if (native == nullptr) {
        return 1.0f;
    }
    const glm::vec2 nominal = native->NominalSize(AdsManager::largePromoAdType);
    if (nominal.x <= 0.0f || nominal.y <= 0.0f) {
        return 1.0f;
    }
    return std::min(kPromoImageSize.x / nominal.x, kPromoImageSize.y / nominal.y);
}

// The native ad's panel: its picture (a tap reports a click), an "Ad" badge and a close control. It
// rests just off the left edge, inactive, until the ads manager slides it in.
void BuildCrossPromo(Scene& scene, AdsManager& ads, SceneObject& canvas) {
    SceneObject& panel = MakePanel(scene, "Cross Promo Panel", canvas, {0.0f, 0.5f}, {0.0f, kPromoPanelY},
                                   kPromoPanelSize, kSolidPanel)
                             .Owner();
    auto& rect = *panel.GetComponent<RectTransform>();
    rect.SetPivot({0.0f, 0.5f});
    rect.SetAnchoredPosition({-kPromoPanelSize.x, kPromoPanelY});
    // Clear until the ads manager puts the native ad's picture in.
    auto& picture = MakeElement(scene, "Cross Promo Image", panel, kMiddle, kPromoImagePlace, kPromoImageSize)
                        .AddComponent<UiImage>();
    picture.color = kClear;
    picture.GetTransform().SetLocalScale(glm::vec3(PictureScale()));
    OnClick(picture.Owner().AddComponent<Button>(), ads, [](AdsManager& manager) { manager.OnPromoClick(); });
    UiImage& badge =
        MakePanel(scene, "Cross Promo Ad Badge", panel, kTopLeft, {60.0f, -40.0f}, {90.0f, 56.0f}, kAccent);
    badge.raycastTarget = false;
    MakeText(scene, "Cross Promo Ad Label", badge.Owner(), kMiddle, {0.0f, 0.0f}, {90.0f, 56.0f}, 38.0f, "Ad",
             kInk);
    const IconButton close = MakeIconButton(scene, "Cross Promo Close Button", panel, kTopRight,
                                            {-60.0f, -60.0f}, "iconClose", kMinTouch);
    OnClick(close.button, ads, [](AdsManager& manager) { manager.HideCrossPromoObjects(true); });
    panel.SetActive(false);
    ads.largeCrossPromoObject = &rect;
    ads.largeCrossPromoImage = &picture;
}

void BuildEndLevel(Scene& scene, UIManager& ui, SceneObject& canvas, MaterialManager& materials) {
    SceneObject& bar = MakeElement(scene, "End Level Bar", canvas, kMiddle, {0.0f, 0.0f}, {900.0f, 90.0f});
    UiImage* fill = nullptr;
    ui.levelEndSlider = &MakeBar(scene, "End Level Slider", bar, kMiddle, {0.0f, 0.0f}, kLevelBarSize, fill);
    materials.endLevelBarImage = fill;
    ui.levelEndCurrentText = &MakeOutlinedText(scene, "End Level Current", bar, {0.0f, 0.5f}, {60.0f, 0.0f},
                                               {120.0f, 90.0f}, 64.0f, "1");
    ui.levelEndNextText = &MakeOutlinedText(scene, "End Level Next", bar, {1.0f, 0.5f}, {-60.0f, 0.0f},
                                            {120.0f, 90.0f}, 64.0f, "2");
    materials.endCurrentLevelText = ui.levelEndCurrentText;
    materials.endNextLevelText = ui.levelEndNextText;
    UiText& percent = MakeOutlinedText(scene, "End Level Percent", bar, kMiddle, {0.0f, -85.0f},
                                       {700.0f, 70.0f}, 52.0f, "");
    percent.Owner().SetActive(false);
    ui.levelEndPercentText = &percent;
}

void BuildRestart(Scene& scene, UIManager& ui, GameManager& game, SceneObject& canvas) {
    const IconButton restart = MakeIconButton(scene, "Restart Button", canvas, kMiddle, {0.0f, -330.0f},
                                              "iconRestart", kBigButtonSize);
    MakeOutlinedText(scene, "Restart Label", restart.button.Owner(), kMiddle,
                     {0.0f, -kBigButtonSize * 0.5f - 50.0f}, {600.0f, 70.0f}, kLabelFont, "PLAY AGAIN");
    restart.button.SetInteractable(false);
    restart.button.Owner().SetActive(false);
    OnClick(restart.button, game, [](GameManager& manager) { manager.Restart(); });
    ui.panelEnd = &restart.button.Owner();
}

// The end popup: a shade that takes every touch while shown, the unlocked skin's picture and challenge,
// a close and an open-skins button. It stands at zero scale until it is shown.
void BuildEndPopup(Scene& scene, UIManager& ui, SceneObject& canvas,
                   std::shared_ptr<SkeletonData> skinShadow) {
    UiImage& shade = MakeBackdrop(scene, "End Popup", canvas, kDim, false);
    SceneObject& popup = shade.Owner();
    PopFromZero(popup);
    MakePanel(scene, "End Popup Box", popup, kMiddle, {0.0f, 0.0f}, kPopupBoxSize, kSolidPanel)
        .raycastTarget = false;
    MakeOutlinedText(scene, "End Popup Title", popup, kMiddle, {0.0f, 390.0f}, {760.0f, 100.0f}, 76.0f,
                     "NEW SKIN!", kAccent);
    auto& ground = MakeElement(scene, "Unlocked Skin Shadow", popup, kMiddle, kSkinPicturePlace,
                               glm::vec2(kSkinPictureSize))
                       .AddComponent<SkeletonGraphic>(std::move(skinShadow));
    ground.size = glm::vec2(kSkinPictureSize);
    ground.GetTransform().SetLocalScale(glm::vec3(kSkinShadowScale));
    SceneObject& picture =
        MakeElement(scene, "Unlocked Skin", popup, kMiddle, kSkinPicturePlace, glm::vec2(kSkinPictureSize));
    auto& skin = picture.AddComponent<SkeletonGraphic>(MakePlaceholderSkinSkeleton());
    skin.size = glm::vec2(kSkinPictureSize);
    ui.unlockedSkin = &skin;
    ui.unlockedSkinDescription = &MakeText(scene, "Unlocked Skin Description", popup, kMiddle,
                                           {0.0f, -130.0f}, {760.0f, 120.0f}, 44.0f, "");
    const IconButton close = MakeIconButton(scene, "End Popup Close Button", popup, kMiddle,
                                            {kPopupBoxSize.x * 0.5f - 60.0f, kPopupBoxSize.y * 0.5f - 60.0f},
                                            "iconClose", kMinTouch);
    Button& skins = MakeWordButton(scene, "End Popup Skins Button", popup, kMiddle, {0.0f, -340.0f},
                                   {420.0f, 140.0f}, "SKINS");
    OnClick(close.button, ui, [](UIManager& screens) { screens.ToggleEndPopup(false); });
    OnClick(skins, ui, [](UIManager& screens) { screens.RestartWithOpenSkins(); });
    ui.endPopupPanel = &popup;
}

} // namespace

void BuildEndScreen(Scene& scene, UIManager& ui, GameManager& game, MaterialManager& materials,
                    std::shared_ptr<SkeletonData> skinShadow) {
    SceneObject& canvas = MakeCanvas(scene, "End Canvas", 5, false);
    auto& group = canvas.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    ui.endCanvasGroup = &group;
    // It lets touches through: after a reset the end popup stands over the menu on this canvas, and the
    // menu must still take taps once the popup is closed.
    MakeBackdrop(scene, "End Background", canvas, kDim, false);
    // A card under the numbers, so that they read over the platforms passing behind.
    MakePanel(scene, "End Card", canvas, kMiddle, {0.0f, 275.0f}, {920.0f, 850.0f}, kCard).raycastTarget =
        false;
    MakeOutlinedText(scene, "End Score Label", canvas, kMiddle, {0.0f, 610.0f}, {600.0f, 70.0f}, kLabelFont,
                     "SCORE");
    ui.scoreEndGameText =
        &MakeOutlinedText(scene, "End Score", canvas, kMiddle, {0.0f, 470.0f}, {900.0f, 220.0f}, 200.0f, "0");
    SceneObject& bestColumn = BuildBestScoreColumn(scene, canvas);
    BuildNewBest(scene, ui, bestColumn);
    BuildBest(scene, ui, bestColumn);
    if (AdsManager* ads = scene.FindObjectOfType<AdsManager>(true)) {
        ads->bestScoreRect = bestColumn.GetComponent<RectTransform>();
        BuildCrossPromo(scene, *ads, canvas);
    }
    BuildEndLevel(scene, ui, canvas, materials);
    BuildRestart(scene, ui, game, canvas);
    BuildEndPopup(scene, ui, canvas, std::move(skinShadow));
    ui.canvasEndGame = &canvas;
}

} // namespace rimshot
