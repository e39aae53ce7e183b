#include "content/GameInterface.h"

#include "content/GameWorld.h"
#include "content/art/ArtLibrary.h"
#include "content/sound/GameAudio.h"
#include "field/Heart.h"
#include "flow/GameManager.h"
#include "look/MaterialManager.h"
#include "look/SfxManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/ReferenceManager.h"
#include "screens/UIManager.h"

namespace rimshot {

namespace {

constexpr glm::vec4 kInk{0.16f, 0.18f, 0.26f, 1.0f};
constexpr glm::vec4 kCream{0.98f, 0.95f, 0.88f, 1.0f};
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kMiddle{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr float kHeartSize = 90.0f;
constexpr float kButtonSize = 220.0f;
constexpr float kSmallButtonSize = 150.0f;
constexpr float kIconShare = 120.0f / 220.0f; // of a button's size
constexpr float kCornerInset = 120.0f;

std::shared_ptr<Sprite> Art(std::string_view name) {
    return ArtLibrary::Get().Sprite(name);
}

SceneObject& MakeCanvas(Scene& scene, const char* name, int sortOrder, bool active) {
    SceneObject& root = scene.CreateObject(name);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortOrder = sortOrder;
    root.SetActive(active);
    return root;
}

SceneObject& MakeElement(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size) {
    SceneObject& object = scene.CreateObject(name, &parent.transform);
    object.AddComponent<RectTransform>().SetPlacement(anchor, anchor, position, size);
    return object;
}

// Fills its parent's whole rect.
SceneObject& MakeFill(Scene& scene, const char* name, SceneObject& parent) {
    SceneObject& object = scene.CreateObject(name, &parent.transform);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    return object;
}

UiText& MakeText(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size, float fontSize, const std::string& text, glm::vec4 color = kCream) {
    auto& label = MakeElement(scene, name, parent, anchor, position, size).AddComponent<UiText>();
    label.fontSize = fontSize;
    label.text = text;
    label.color = color;
    return label;
}

UiImage& MakeImage(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, std::string_view sprite, glm::vec4 color) {
    auto& image = MakeElement(scene, name, parent, anchor, position, size).AddComponent<UiImage>();
    image.sprite = Art(sprite);
    image.color = color;
    return image;
}

struct IconButton {
    Button& button;
    UiImage& icon;
};

// A round button with an icon.
IconButton MakeIconButton(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor,
                          glm::vec2 position, std::string_view icon, float size) {
    UiImage& back = MakeImage(scene, name, parent, anchor, position, {size, size}, "circle", kCream);
    auto& button = back.Owner().AddComponent<Button>();
    button.targetGraphic = &back;
    const float iconSize = size * kIconShare;
    UiImage& picture =
        MakeImage(scene, "Icon", back.Owner(), kMiddle, {0.0f, 0.0f}, {iconSize, iconSize}, icon, kInk);
    picture.raycastTarget = false;
    return {button, picture};
}

Button& MakeButton(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                   std::string_view icon) {
    return MakeIconButton(scene, name, parent, anchor, position, icon, kButtonSize).button;
}

// The sound and vibration switches in the menu's top corners, the current scene's holder of their icons,
// and the sound manager that the switches flip (a reload's copy brings these icons up to date).
void BuildSoundSwitches(Scene& scene, UIManager& ui, SceneObject& canvas) {
    const IconButton sound = MakeIconButton(scene, "Sound Button", canvas, {0.0f, 1.0f},
                                            {kCornerInset, -kCornerInset}, "iconSoundOn", kSmallButtonSize);
    const IconButton vibration =
        MakeIconButton(scene, "Vibration Button", canvas, {1.0f, 1.0f}, {-kCornerInset, -kCornerInset},
                       "iconVibrationOn", kSmallButtonSize);
    // The manager lives on across reloads: the switches reach the live one, never this scene's copy.
    sound.button.OnClick.Add([] {
        if (SfxManager* sfx = SfxManager::instance.Get()) {
            sfx->ToggleAudio();
        }
    });
    vibration.button.OnClick.Add([] {
        if (SfxManager* sfx = SfxManager::instance.Get()) {
            sfx->ToggleVibration();
        }
    });
    auto& references = scene.CreateObject("Reference Manager").AddComponent<ReferenceManager>();
    references.audioImage = &sound.icon;
    references.vibrationImage = &vibration.icon;
    SfxManager& sfx = BuildSfxManager(scene);
    sfx.audioImage = &sound.icon;
    sfx.vibrationImage = &vibration.icon;
    ui.audioButton = &sound.button;
    ui.vibrationButton = &vibration.button;
    ui.menuElements.push_back(&sound.button.Owner());
    ui.menuElements.push_back(&vibration.button.Owner());
}

// A bar: a dark track with a fill that follows the value; returns the slider, the fill image through
// `fill`.
Slider& MakeBar(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                glm::vec2 size, UiImage*& fill) {
    UiImage& track =
        MakeImage(scene, name, parent, anchor, position, size, "roundedBar", {0.0f, 0.0f, 0.0f, 0.3f});
    track.type = UiImage::Type::Sliced;
    track.raycastTarget = false;
    SceneObject& fillObject = MakeFill(scene, "Fill", track.Owner());
    fill = &fillObject.AddComponent<UiImage>();
    fill->sprite = Art("roundedBar");
    fill->type = UiImage::Type::Sliced;
    fill->raycastTarget = false;
    auto& slider = track.Owner().AddComponent<Slider>();
    slider.fillRect = fillObject.GetComponent<RectTransform>();
    slider.SetInteractable(false);
    return slider;
}

void BuildTitle(Scene& scene, UIManager& ui) {
    SceneObject& canvas = MakeCanvas(scene, "Title Canvas", 1, true);
    UiText& title =
        MakeText(scene, "Title", canvas, kTop, {0.0f, -360.0f}, {1000.0f, 240.0f}, 190.0f, "RIMSHOT");
    ui.canvasTitle = &canvas;
    ui.titleElements = {&title.Owner()};
}

void BuildMenu(Scene& scene, UIManager& ui, GameManager& game) {
    SceneObject& canvas = MakeCanvas(scene, "Menu Canvas", 2, true);
    SceneObject& panel = MakeElement(scene, "Play Panel", canvas, kBottom, {0.0f, 520.0f}, {600.0f, 400.0f});
    Button& play = MakeButton(scene, "Play Button", panel, kMiddle, {0.0f, 0.0f}, "iconPlay");
    Ref<GameManager> starter = &game;
    play.OnClick.Add([starter] {
        if (GameManager* manager = starter.Get()) {
            manager->StartGame();
        }
    });
    UiText& best =
        MakeText(scene, "Best Score", canvas, kBottom, {0.0f, 260.0f}, {900.0f, 100.0f}, 64.0f, "");
    ui.canvasMenu = &canvas;
    ui.panelPlay = &play.Owner();
    ui.scoreText = &best;
    ui.menuElements = {&panel, &best.Owner()};
    BuildSoundSwitches(scene, ui, canvas);
    game.panelStart = &panel;
    ui.canvasSkins = &MakeCanvas(scene, "Skins Canvas", 3, false);
}

void BuildScore(Scene& scene, UIManager& ui, SceneObject& canvas) {
    SceneObject& score = MakeElement(scene, "Score", canvas, kTop, {0.0f, -330.0f}, {600.0f, 220.0f});
    ui.inGameScoreCanvasGroup = &score.AddComponent<CanvasGroup>();
    // The shadow first, so that it draws behind the score.
    ui.scoreInGameShadowText =
        &MakeText(scene, "Score Shadow", score, kMiddle, {8.0f, -8.0f}, {600.0f, 220.0f}, 180.0f, "0", kInk);
    ui.scoreInGameText =
        &MakeText(scene, "Score Text", score, kMiddle, {0.0f, 0.0f}, {600.0f, 220.0f}, 180.0f, "0");
}

void BuildLevelBar(Scene& scene, UIManager& ui, SceneObject& canvas, MaterialManager& materials) {
    SceneObject& bar = MakeElement(scene, "Level Bar", canvas, kTop, {0.0f, -150.0f}, {900.0f, 90.0f});
    UiImage* fill = nullptr;
    ui.levelSlider = &MakeBar(scene, "Level Slider", bar, kMiddle, {0.0f, 0.0f}, {620.0f, 36.0f}, fill);
    materials.levelBarImage = fill;
    UiImage* flagFill = nullptr;
    Slider& flag = MakeBar(scene, "Best Progress", bar, kMiddle, {0.0f, -34.0f}, {620.0f, 10.0f}, flagFill);
    flag.Owner().SetActive(false);
    ui.maxProgressSlider = &flag;
    ui.levelCurrentText =
        &MakeText(scene, "Level Current", bar, {0.0f, 0.5f}, {60.0f, 0.0f}, {120.0f, 90.0f}, 64.0f, "1");
    ui.levelNextText =
        &MakeText(scene, "Level Next", bar, {1.0f, 0.5f}, {-60.0f, 0.0f}, {120.0f, 90.0f}, 64.0f, "2");
    materials.currentLevelText = ui.levelCurrentText;
    materials.nextLevelText = ui.levelNextText;
    ui.inPlayElements.push_back(&bar);
}

void BuildLives(Scene& scene, UIManager& ui, SceneObject& canvas) {
    SceneObject& lives =
        MakeElement(scene, "Lives", canvas, {0.0f, 1.0f}, {300.0f, -260.0f}, {500.0f, 100.0f});
    auto& grid = lives.AddComponent<GridLayout>();
    grid.cellSize = {kHeartSize, kHeartSize};
    grid.spacing = {12.0f, 12.0f};
    grid.columnCount = 5;
    ui.livesGrid = lives.GetComponent<RectTransform>();
    HeartTemplate heart;
    heart.leftHalfSprite = Art("heartLeft");
    heart.rightHalfSprite = Art("heartRight");
    heart.size = kHeartSize;
    ui.heartPrefab = [heart](Scene& s) -> SceneObject& { return heart.Build(s); };
    ui.inPlayElements.push_back(&lives);
}

void BuildInGame(Scene& scene, UIManager& ui, MaterialManager& materials) {
    SceneObject& canvas = MakeCanvas(scene, "In Game Canvas", 4, false);
    BuildScore(scene, ui, canvas);
    BuildLevelBar(scene, ui, canvas, materials);
    BuildLives(scene, ui, canvas);
    ui.canvasInGame = &canvas;
    ui.inPlayElements.push_back(&ui.inGameScoreCanvasGroup->Owner());
}

void BuildLevelUp(Scene& scene, UIManager& ui) {
    SceneObject& canvas = MakeCanvas(scene, "Level Up Canvas", 6, false);
    SceneObject& dim = MakeFill(scene, "Level Up Background", canvas);
    auto& dimImage = dim.AddComponent<UiImage>();
    dimImage.color = kDim;
    dim.SetActive(false);
    ui.backgroundGameobject = &dim;
    ui.passedLevelText =
        &MakeText(scene, "Passed Level", canvas, kMiddle, {0.0f, 380.0f}, {1000.0f, 160.0f}, 110.0f, "");
    ui.passedLevelScoreText =
        &MakeText(scene, "Passed Level Score", canvas, kMiddle, {0.0f, 200.0f}, {1000.0f, 140.0f}, 90.0f, "");
    Button& resume = MakeButton(scene, "Resume Button", canvas, kMiddle, {0.0f, -220.0f}, "iconPlay");
    Ref<UIManager> screens = &ui;
    resume.OnClick.Add([screens] {
        if (UIManager* manager = screens.Get()) {
            manager->ResumeFromLevelUp();
        }
    });
    ui.canvasLevelUp = &canvas;
}

void BuildEndScores(Scene& scene, UIManager& ui, SceneObject& canvas) {
    ui.scoreEndGameText =
        &MakeText(scene, "End Score", canvas, kMiddle, {0.0f, 460.0f}, {900.0f, 240.0f}, 200.0f, "0");
    SceneObject& newBest =
        MakeElement(scene, "New Best Score", canvas, kMiddle, {0.0f, 680.0f}, {900.0f, 120.0f});
    MakeText(scene, "New Best Label", newBest, kMiddle, {0.0f, 0.0f}, {900.0f, 120.0f}, 80.0f, "NEW BEST!");
    newBest.SetActive(false);
    ui.endNewBestScoreVisual = &newBest;
    SceneObject& best = MakeElement(scene, "Best Score", canvas, kMiddle, {0.0f, 300.0f}, {900.0f, 100.0f});
    ui.lastBestScore =
        &MakeText(scene, "Best Score Text", best, kMiddle, {0.0f, 0.0f}, {900.0f, 100.0f}, 64.0f, "");
    best.SetActive(false);
    ui.endBestScoreVisual = &best;
}

void BuildEndLevel(Scene& scene, UIManager& ui, SceneObject& canvas, MaterialManager& materials) {
    SceneObject& bar = MakeElement(scene, "End Level Bar", canvas, kMiddle, {0.0f, 120.0f}, {900.0f, 90.0f});
    UiImage* fill = nullptr;
    ui.levelEndSlider =
        &MakeBar(scene, "End Level Slider", bar, kMiddle, {0.0f, 0.0f}, {620.0f, 36.0f}, fill);
    materials.endLevelBarImage = fill;
    ui.levelEndCurrentText =
        &MakeText(scene, "End Level Current", bar, {0.0f, 0.5f}, {60.0f, 0.0f}, {120.0f, 90.0f}, 64.0f, "1");
    ui.levelEndNextText =
        &MakeText(scene, "End Level Next", bar, {1.0f, 0.5f}, {-60.0f, 0.0f}, {120.0f, 90.0f}, 64.0f, "2");
    materials.endCurrentLevelText = ui.levelEndCurrentText;
    materials.endNextLevelText = ui.levelEndNextText;
    UiText& percent =
        MakeText(scene, "End Level Percent", bar, kMiddle, {0.0f, -80.0f}, {600.0f, 70.0f}, 52.0f, "");
    percent.Owner().SetActive(false);
    ui.levelEndPercentText = &percent;
}

void BuildEnd(Scene& scene, UIManager& ui, GameManager& game, MaterialManager& materials) {
    SceneObject& canvas = MakeCanvas(scene, "End Canvas", 5, false);
    ui.endCanvasGroup = &canvas.AddComponent<CanvasGroup>();
    BuildEndScores(scene, ui, canvas);
    BuildEndLevel(scene, ui, canvas, materials);
    SceneObject& panel = MakeElement(scene, "End Panel", canvas, kBottom, {0.0f, 520.0f}, {600.0f, 400.0f});
    Button& restart = MakeButton(scene, "Restart Button", panel, kMiddle, {0.0f, 0.0f}, "iconRestart");
    restart.SetInteractable(false);
    Ref<GameManager> restarter = &game;
    restart.OnClick.Add([restarter] {
        if (GameManager* manager = restarter.Get()) {
            manager->Restart();
        }
    });
    ui.panelEnd = &restart.Owner();
    SceneObject& popup = MakeElement(scene, "End Popup", canvas, kMiddle, {0.0f, 0.0f}, {800.0f, 500.0f});
    popup.AddComponent<UiImage>().color = kDim;
    popup.SetActive(false);
    ui.endPopupPanel = &popup;
    ui.canvasEndGame = &canvas;
}

} // namespace

void BuildInterface(Scene& scene, UIManager& ui, GameManager& game, const WorldParts& world) {
    EventSystem::Ensure(scene);
    MaterialManager& materials = *world.materialManager;
    BuildTitle(scene, ui);
    BuildMenu(scene, ui, game);
    BuildInGame(scene, ui, materials);
    BuildLevelUp(scene, ui);
    BuildEnd(scene, ui, game, materials);
    materials.scoreShadowText = ui.scoreInGameShadowText;
    ui.player = world.player;
    ui.platformManager = world.platformManager;
    ui.lostHeartParticleSystem = world.lostHeartParticles;
}

} // namespace rimshot
