/*
 * Builds the skins screen and the popup that announces a new skin. The grid is left empty here:
 * its rectangle, the selection frame, two cell-building functions and the shadow go to the skin
 * manager, which fills it. The shadow comes from the player's character, so the world must have
 * its player and skin manager before this runs. The popup has its own canvas, which lets it appear
 * while the skins canvas is hidden.
 */
#include "content/interface/SkinsScreen.h"

#include "content/GameWorld.h"
#include "content/interface/ChallengePanel.h"
#include "content/interface/InterfaceKit.h"
#include "content/interface/InterfaceMotions.h"
#include "content/interface/InterfaceSkeletons.h"
#include "content/interface/SkinCells.h"
#include "field/Player.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/SkeletonView.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/UIManager.h"
#include "skins/SkinManager.h"

namespace rimshot {

namespace {

using namespace kit;

// The grid hangs a little below the middle: the title takes the top left corner, the banner the bottom.
constexpr glm::vec2 kGridAnchor{0.5f, 0.46f};
// Three columns take 3 * 260 + 2 * 30 = 840, and four rows take 4 * 260 + 3 * 30 = 1130.
constexpr glm::vec2 kGridSize{kSkinColumns * kSkinCellSize + (kSkinColumns - 1) * kSkinCellSpacing,
                              kSkinRows* kSkinCellSize + (kSkinRows - 1) * kSkinCellSpacing};
constexpr glm::vec2 kUnlockPopupSize{600.0f, 230.0f};
// The popup's box reaches this far past the screen's left edge, so that only its right end is round.
constexpr float kUnlockBoxOverhang = 80.0f;
constexpr float kUnlockSkinSize = 190.0f;

RectTransform& BuildGrid(Scene& scene, UIManager& ui, SceneObject& canvas) {
    SceneObject& grid = MakeElement(scene, "Skins Grid", canvas, kGridAnchor, {0.0f, 0.0f}, kGridSize);
    auto& layout = grid.AddComponent<GridLayout>();
    // Cell size, spacing and columns come from the same constants as kGridSize, so a full row
    // fills the grid's width exactly.
    layout.cellSize = glm::vec2(kSkinCellSize);
    layout.spacing = glm::vec2(kSkinCellSpacing);
    layout.columnCount = kSkinColumns;
    RectTransform& rect = *grid.GetComponent<RectTransform>();
    ui.skinsGrid = &rect;
    return rect;
}

// The frame over the selected cell: beside the grid (the grid holds only the cells), drawn after it, and
// hidden until the skins screen opens.
RectTransform& BuildSelectionHighlight(Scene& scene, SceneObject& canvas) {
    UiImage& frame = MakeImage(scene, "Skin Selection", canvas, kGridAnchor, {0.0f, 0.0f},
                               glm::vec2(kSkinCellSize), "selectionFrame", kAccent);
    // The frame lies over the selected cell and must let taps through to it.
    frame.raycastTarget = false;
    // Hidden by zero scale while the object stays active, so showing it means setting the scale,
    // not activating it.
    frame.Owner().transform.SetLocalScale(glm::vec3(0.0f));
    return *frame.Owner().GetComponent<RectTransform>();
}

void BuildBackButton(Scene& scene, UIManager& ui, SceneObject& canvas) {
    const IconButton back =
        MakeIconButton(scene, "Back Button", canvas, kTopRight, {-110.0f, -110.0f}, "iconBack");
    OnClick(back.button, ui, [](UIManager& screens) { screens.BackButtonPressed(); });
    PopFromZero(back.button.Owner(), 0.4f);
    ui.backButton = &back.button;
}

// Adds a skeleton picture whose place is measured from the middle of the parent's left edge to the
// picture's centre.
SkeletonGraphic& AddPicture(Scene& scene, SceneObject& parent, const char* name, glm::vec2 place,
                            std::shared_ptr<SkeletonData> data) {
    SceneObject& holder = MakeElement(scene, name, parent, {0.0f, 0.5f}, place, glm::vec2(kUnlockSkinSize));
    auto& picture = holder.AddComponent<SkeletonGraphic>(std::move(data));
    picture.size = glm::vec2(kUnlockSkinSize);
    return picture;
}

// The unlock popup waits just off the left edge of the screen; it slides in to its anchor and back.
void BuildUnlockPopup(Scene& scene, UIManager& ui, std::shared_ptr<SkeletonData> shadow) {
    SceneObject& canvas = MakeCanvas(scene, "Unlock Canvas", 8, true);
    // Starts one popup width to the left of its anchor on the screen's edge. With the pivot set
    // below on the popup's left edge, it spans -600 to 0 and is just out of sight; at x = 0 it
    // stands flush with the edge. A centred pivot would leave half of it outside there.
    SceneObject& popup = MakeElement(scene, "Unlock Popup", canvas, {0.0f, 0.7f}, {-kUnlockPopupSize.x, 0.0f},
                                     kUnlockPopupSize);
    auto& rect = *popup.GetComponent<RectTransform>();
    rect.SetPivot({0.0f, 0.5f});
    // The box is 600 + 80 = 680 wide and centred at 680 / 2 - 80 = 260, so it runs from -80 to 600
    // in the popup: the right ends meet and the surplus lies on the left.
    const glm::vec2 boxSize{kUnlockPopupSize.x + kUnlockBoxOverhang, kUnlockPopupSize.y};
    MakePanel(scene, "Unlock Box", popup, {0.0f, 0.5f}, {boxSize.x * 0.5f - kUnlockBoxOverhang, 0.0f},
              boxSize, kSolidPanel)
        .raycastTarget = false;
    // The centre is at 190 / 2 + 20 = 115, so the picture covers 20 to 210.
    const glm::vec2 skinPlace{kUnlockSkinSize * 0.5f + 20.0f, 0.0f};
    // The shadow is added before the skin, at the same place, so that it is drawn underneath.
    ui.inGamePopupSkinShadow = &AddPicture(scene, popup, "Unlock Skin Shadow", skinPlace, std::move(shadow));
    ui.inGamePopupSkin = &AddPicture(scene, popup, "Unlock Skin", skinPlace, MakePlaceholderSkinSkeleton());
    // Twice the picture's centre is 230, its right end plus the same margin of 20. The text is
    // then 600 - 230 - 20 = 350 wide, centred at 405, and ends 20 before the popup's right end.
    const float textLeft = skinPlace.x * 2.0f;
    const float textWidth = kUnlockPopupSize.x - textLeft - 20.0f;
    MakeOutlinedText(scene, "Unlock Title", popup, {0.0f, 0.5f}, {textLeft + textWidth * 0.5f, 30.0f},
                     {textWidth, 80.0f}, 60.0f, "NEW SKIN!", kAccent);
    MakeText(scene, "Unlock Text", popup, {0.0f, 0.5f}, {textLeft + textWidth * 0.5f, -45.0f},
             {textWidth, 60.0f}, 38.0f, "UNLOCKED");
    ui.inGamePopup = &rect;
}

void HandToSkinManager(const WorldParts& world, RectTransform& grid, RectTransform& highlight,
                       std::shared_ptr<SkeletonData> shadow) {
    SkinManager* skins = world.skinManager.Get();
    // Without a skin manager the screen still stands, but its grid stays empty; the error is
    // logged and the build goes on.
    if (skins == nullptr) {
        Log::Error("BuildSkinsScreen: no skin manager to fill the skins grid");
        return;
    }
    skins->skinGrid = &grid;
    skins->selectionHighlightRect = &highlight;
    // Stored as functions, not finished objects, so each call builds a fresh cell in the scene
    // passed to it. They capture nothing and so do not depend on the scene being built now.
    skins->skinUnlockedPrefab = [](Scene& scene) -> SceneObject& { return BuildUnlockedSkinCell(scene); };
    skins->skinLockedPrefab = [](Scene& scene) -> SceneObject& { return BuildLockedSkinCell(scene); };
    skins->shadowAsset = std::move(shadow);
}

} // namespace

std::shared_ptr<SkeletonData> SkinShadow(const WorldParts& world) {
    const Player* player = world.player.Get();
    // The character's second view is its shadow.
    const SkeletonView* shadow = player != nullptr && player->characterAnimations.size() > 1
                                     ? player->characterAnimations[1].Get()
                                     : nullptr;
    if (shadow == nullptr) {
        Log::Error("BuildSkinsScreen: the character has no shadow for the skins' pictures");
        return nullptr;
    }
    // Returns shared ownership of the character's own data, not a separate skeleton, so a change
    // to that data would show on the character too.
    return shadow->skeletonData;
}

void BuildSkinsScreen(Scene& scene, UIManager& ui, const WorldParts& world) {
    // May be null, after an error in the log; the build does not stop for it and passes the null
    // on.
    std::shared_ptr<SkeletonData> shadow = SkinShadow(world);
    SceneObject& canvas = MakeCanvas(scene, "Skins Canvas", 3, false);
    RectTransform& grid = BuildGrid(scene, ui, canvas);
    // Comes after the grid, as a later child of the same canvas, so that the frame is drawn over
    // the cells.
    RectTransform& highlight = BuildSelectionHighlight(scene, canvas);
    BuildBackButton(scene, ui, canvas);
    BuildChallengePanel(scene, ui, canvas);
    ui.canvasSkins = &canvas;
    // The popup gets a copy of the pointer and the skin manager the original. The move has to stay
    // in the last use, or the popup would be handed an empty pointer.
    BuildUnlockPopup(scene, ui, shadow);
    HandToSkinManager(world, grid, highlight, std::move(shadow));
}

} // namespace rimshot
