/*
 * Builds the two kinds of cell for the skins grid, both from the same square base and rounded
 * card. The owned cell leaves its card deaf to touches and carries a hidden mark, while the locked
 * cell makes its card a button. Each call returns a new cell, which the skin manager obtains
 * through the functions the skins screen hands it.
 */
#include "content/interface/SkinCells.h"

#include "content/interface/InterfaceKit.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace rimshot::kit {

namespace {

constexpr glm::vec4 kOwnedCard{0.24f, 0.27f, 0.4f, 1.0f};
constexpr glm::vec4 kLockedCard{0.08f, 0.09f, 0.14f, 1.0f};
constexpr glm::vec4 kLockColor{0.98f, 0.95f, 0.88f, 0.55f};
constexpr glm::vec4 kMarkColor{0.95f, 0.3f, 0.36f, 1.0f};
constexpr float kLockSize = 110.0f;
constexpr float kMarkSize = 64.0f;
// The mark stands on the card's top right corner, half over its rim.
constexpr glm::vec2 kMarkPlace{-kMarkSize * 0.4f, -kMarkSize * 0.4f};

// The cell is created without a parent, so the caller has to put it into the grid.
SceneObject& MakeCell(Scene& scene, const char* name) {
    SceneObject& cell = scene.CreateObject(name);
    cell.AddComponent<RectTransform>().SetPlacement(kMiddle, kMiddle, {0.0f, 0.0f}, glm::vec2(kSkinCellSize));
    return cell;
}

UiImage& MakeCard(Scene& scene, SceneObject& cell, glm::vec4 color) {
    auto& card = MakeFill(scene, "Card", cell).AddComponent<UiImage>();
    card.sprite = Art("roundedBar");
    // Slicing stretches only the middle of the picture, so the round corners keep their shape at
    // the card's size.
    card.type = UiImage::Type::Sliced;
    card.color = color;
    return card;
}

void BuildNotification(Scene& scene, SceneObject& cell) {
    // The shared constant must stay the object's name, as the mark is looked up by it. Built after
    // the card, it is drawn over it.
    UiImage& mark = MakeImage(scene, kNotificationName, cell, kTopRight, kMarkPlace, glm::vec2(kMarkSize),
                              "circle", kMarkColor);
    mark.raycastTarget = false;
    MakeText(scene, "Mark", mark.Owner(), kMiddle, {0.0f, 2.0f}, glm::vec2(kMarkSize), 46.0f, "!", kCream);
    // Hidden by default, so a cell shows the mark only when it is switched on for its skin.
    mark.Owner().SetActive(false);
}

} // namespace

SceneObject& BuildUnlockedSkinCell(Scene& scene) {
    SceneObject& cell = MakeCell(scene, "Skin Unlocked");
    // The picture on the card takes the taps.
    MakeCard(scene, cell, kOwnedCard).raycastTarget = false;
    BuildNotification(scene, cell);
    return cell;
}

SceneObject& BuildLockedSkinCell(Scene& scene) {
    SceneObject& cell = MakeCell(scene, "Skin Locked");
    UiImage& card = MakeCard(scene, cell, kLockedCard);
    // The button belongs to the card, a child of the cell, so a search on the cell object alone
    // will not find it.
    auto& button = card.Owner().AddComponent<Button>();
    button.targetGraphic = &card;
    // The lock ignores touches so that a tap on the middle of the cell still reaches the card's
    // button.
    MakeImage(scene, "Lock", card.Owner(), kMiddle, {0.0f, 0.0f}, glm::vec2(kLockSize), "iconLock",
              kLockColor)
        .raycastTarget = false;
    return cell;
}

} // namespace rimshot::kit
