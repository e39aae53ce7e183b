/*
 * Makes the interface's elements in layers: an anchored element or a parent-filling one at the
 * base, then an image or a text on it, then buttons and bars put together from those. Each maker
 * creates the scene object, attaches its component and returns a reference to the result, so
 * callers can adjust it or hang children from its owner. Images get their sprites by name through
 * one lookup in the art library.
 */
#include "content/interface/InterfaceKit.h"

#include "content/art/ArtLibrary.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace rimshot::kit {

namespace {

constexpr float kOutlineWidth = 0.1f;
constexpr float kIconShare = 0.55f; // of a round button's size
constexpr float kBarRim = 6.0f;
constexpr glm::vec4 kBarRimColor{0.08f, 0.09f, 0.14f, 0.9f};
constexpr glm::vec4 kBarTrackColor{1.0f, 1.0f, 1.0f, 0.16f};

// Slicing keeps the sprite's rounded ends in shape at whatever size the caller asks for, where a
// plain image would stretch them.
UiImage& MakeSliced(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size, glm::vec4 color) {
    UiImage& image = MakeImage(scene, name, parent, anchor, position, size, "roundedBar", color);
    image.type = UiImage::Type::Sliced;
    return image;
}

} // namespace

std::shared_ptr<Sprite> Art(std::string_view name) {
    return ArtLibrary::Get().Sprite(name);
}

// The root has no parent. It is switched on or off here, before the caller adds children, so a
// screen made with `active` false is built while hidden.
SceneObject& MakeCanvas(Scene& scene, const char* name, int sortOrder, bool active) {
    SceneObject& root = scene.CreateObject(name);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortOrder = sortOrder;
    root.SetActive(active);
    return root;
}

// Passing the same anchor as minimum and maximum keeps `size` fixed whatever the parent's size,
// with `position` measured from that point. With kTop, {0, -330} lies 330 below the middle of the
// parent's top edge.
SceneObject& MakeElement(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size) {
    SceneObject& object = scene.CreateObject(name, &parent.transform);
    object.AddComponent<RectTransform>().SetPlacement(anchor, anchor, position, size);
    return object;
}

// Anchors in opposite corners with zero offsets make the rect follow the parent's size, so no size
// is passed.
SceneObject& MakeFill(Scene& scene, const char* name, SceneObject& parent) {
    SceneObject& object = scene.CreateObject(name, &parent.transform);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    return object;
}

UiText& MakeText(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size, float fontSize, const std::string& text, glm::vec4 color) {
    auto& label = MakeElement(scene, name, parent, anchor, position, size).AddComponent<UiText>();
    label.fontSize = fontSize;
    label.text = text;
    label.color = color;
    return label;
}

// The outline is always kInk; `color` changes only the letters, so a dark one would merge with it.
UiText& MakeOutlinedText(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size, float fontSize, const std::string& text,
                         glm::vec4 color) {
    UiText& label = MakeText(scene, name, parent, anchor, position, size, fontSize, text, color);
    label.SetOutline(kInk, kOutlineWidth);
    return label;
}

UiImage& MakeImage(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, std::string_view sprite, glm::vec4 color) {
    auto& image = MakeElement(scene, name, parent, anchor, position, size).AddComponent<UiImage>();
    image.sprite = Art(sprite);
    image.color = color;
    return image;
}

UiImage& MakePanel(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, glm::vec4 color) {
    return MakeSliced(scene, name, parent, anchor, position, size, color);
}

// No sprite is set, so the shade is a flat color. Whether it takes touches is set explicitly,
// since a shade that does keeps them from what lies behind.
UiImage& MakeBackdrop(Scene& scene, const char* name, SceneObject& parent, glm::vec4 color, bool blocks) {
    auto& image = MakeFill(scene, name, parent).AddComponent<UiImage>();
    image.color = color;
    image.raycastTarget = blocks;
    return image;
}

IconButton MakeIconButton(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor,
                          glm::vec2 position, std::string_view icon, float size) {
    UiImage& back = MakeImage(scene, name, parent, anchor, position, {size, size}, "circle", kCream);
    auto& button = back.Owner().AddComponent<Button>();
    button.targetGraphic = &back;
    // The icon keeps its share of the circle at any size: 150 gives 82.5 and 240 gives 132.
    const float iconSize = size * kIconShare;
    UiImage& picture =
        MakeImage(scene, "Icon", back.Owner(), kMiddle, {0.0f, 0.0f}, {iconSize, iconSize}, icon, kInk);
    // The icon lies over the circle, so it must let touches through to the button's own graphic.
    picture.raycastTarget = false;
    return {button, picture};
}

Button& MakeWordButton(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, const std::string& word, glm::vec4 color) {
    UiImage& back = MakeSliced(scene, name, parent, anchor, position, size, color);
    auto& button = back.Owner().AddComponent<Button>();
    button.targetGraphic = &back;
    // The font follows the button's height, not the word's length: a height of 120 gives 54, and a
    // long word needs a wider `size`.
    MakeText(scene, "Label", back.Owner(), kMiddle, {0.0f, 0.0f}, size, size.y * 0.45f, word, kInk);
    return button;
}

Slider& MakeBar(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                glm::vec2 size, UiImage*& fill) {
    // `size` is the track's; the rim adds 6 on each side, so a 620 × 36 bar takes up 632 × 48. The
    // rim is the bar's root and carries the slider.
    UiImage& rim =
        MakeSliced(scene, name, parent, anchor, position, size + glm::vec2(2.0f * kBarRim), kBarRimColor);
    rim.raycastTarget = false;
    UiImage& track = MakeSliced(scene, "Track", rim.Owner(), kMiddle, {0.0f, 0.0f}, size, kBarTrackColor);
    track.raycastTarget = false;
    // The fill is a child of the track, not of the rim, so a full bar ends at the track's edge and
    // leaves the rim visible. Its color is not set here; the caller gets the image through `fill`
    // for that.
    SceneObject& fillObject = MakeFill(scene, "Fill", track.Owner());
    fill = &fillObject.AddComponent<UiImage>();
    fill->sprite = Art("roundedBar");
    fill->type = UiImage::Type::Sliced;
    fill->raycastTarget = false;
    auto& slider = rim.Owner().AddComponent<Slider>();
    slider.fillRect = fillObject.GetComponent<RectTransform>();
    // The bar only shows a value, so the player must not be able to drag it.
    slider.SetInteractable(false);
    return slider;
}

} // namespace rimshot::kit
