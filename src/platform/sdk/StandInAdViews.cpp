/*
 * Builds the banner and the full-screen ad as inactive trees of UI objects, then shows them by
 * switching objects on and changing label text. Build has to run first, as it stores the
 * references through which the other methods work; while a reference gives null, those methods do
 * nothing or answer false. A full-screen ad goes through Open, repeated ShowSecondsLeft calls,
 * ShowCloseControl and Close. No time is measured here: the caller supplies the seconds and
 * decides when the close control appears.
 */
#include "platform/sdk/StandInAdViews.h"

#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/sdk/StandInAdPictures.h"
#include "platform/sdk/StandInSdks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <cmath>
#include <cstdio>

namespace rimshot {

namespace {

constexpr glm::vec2 kBannerSize{960.0f, 150.0f};
constexpr glm::vec2 kPictureSize{720.0f, 720.0f};
constexpr glm::vec2 kCloseSize{150.0f, 150.0f};
constexpr glm::vec4 kBackdropColor{0.06f, 0.06f, 0.08f, 0.96f};
constexpr glm::vec4 kBannerInk{0.1f, 0.1f, 0.14f, 1.0f};
constexpr glm::vec4 kLightInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kCloseColor{0.85f, 0.86f, 0.9f, 1.0f};

// Adds the RectTransform that the Build methods later fetch and dereference without a null check,
// so elements have to be made through here.
SceneObject& MakeElement(Scene& scene, std::string name, Transform& parent) {
    SceneObject& object = scene.CreateObject(std::move(name), &parent);
    object.AddComponent<RectTransform>();
    return object;
}

SceneObject& MakeCanvasRoot(Scene& scene, std::string name, Transform& parent, int sortOrder, bool modal) {
    SceneObject& root = MakeElement(scene, std::move(name), parent);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.modal = modal;
    return root;
}

UiImage& MakePicture(Scene& scene, std::string name, Transform& parent, std::shared_ptr<Texture> texture) {
    UiImage& image = MakeElement(scene, std::move(name), parent).AddComponent<UiImage>();
    image.sprite = Sprite::FromTexture(std::move(texture), UiImage::kReferencePixelsPerUnit);
    return image;
}

UiText& MakeText(Scene& scene, std::string name, Transform& parent, std::string text, float fontSize,
                 glm::vec4 color) {
    UiText& label = MakeElement(scene, std::move(name), parent).AddComponent<UiText>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

} // namespace

void StandInBannerView::Build(Scene& scene, Transform& parent) {
    SceneObject& canvas = MakeCanvasRoot(scene, "Stand-in Banner", parent, kSortOrder, false);
    UiImage& strip = MakePicture(scene, "Banner", canvas.transform, DrawStandInBannerPicture());
    strip.raycastTarget = false;
    RectTransform& rect = *strip.GetComponent<RectTransform>();
    // With pivot and anchors all at the bottom centre, a zero offset puts the strip's lower edge
    // on the parent's lower edge.
    rect.SetPivot({0.5f, 0.0f});
    rect.SetPlacement({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, kBannerSize);
    UiText& caption =
        MakeText(scene, "Caption", strip.Owner().transform, "Stand-in banner", 54.0f, kBannerInk);
    caption.GetComponent<RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Stretched over the strip, then inset so the text clears the badge. The 640-pixel picture is
    // shown 960 wide, so the badge's right edge at pixel 117 comes to about 176, left of 240.
    caption.GetComponent<RectTransform>()->SetOffsets({240, 0}, {-20, 0});
    canvas.SetActive(false);
    root = &canvas;
}

void StandInBannerView::SetVisible(bool visible) {
    // Skips the call when the state would not change, so repeated calls with the same value cost
    // little.
    if (SceneObject* object = root.Get(); object != nullptr && object->ActiveSelf() != visible) {
        object->SetActive(visible);
    }
}

// Also false while a parent is inactive, even after SetVisible(true). The full-screen view's
// IsOpen looks at its own flag alone.
bool StandInBannerView::IsVisible() const {
    const SceneObject* object = root.Get();
    return object != nullptr && object->ActiveInHierarchy();
}

void StandInFullScreenView::Build(Scene& scene, Transform& parent) {
    SceneObject& view = MakeCanvasRoot(scene, "Stand-in Full-screen Ad", parent, kSortOrder, true);
    canvas = view.GetComponent<Canvas>();

    UiImage& backdrop = MakeElement(scene, "Backdrop", view.transform).AddComponent<UiImage>();
    backdrop.color = kBackdropColor;
    backdrop.GetComponent<RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});

    UiImage& picture = MakePicture(scene, "Ad Picture", view.transform, DrawStandInFullScreenPicture());
    // Measured from the elements' centres, the picture reaches from -240 to 480, the caption below
    // from -400 to -280 and the countdown from -510 to -410, so none overlap.
    picture.GetComponent<RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, kPictureSize);

    UiText& title = MakeText(scene, "Caption", view.transform, "Stand-in ad", 80.0f, kLightInk);
    title.GetComponent<RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -340}, {1000, 120});
    caption = &title;

    UiText& seconds = MakeText(scene, "Countdown", view.transform, "", 60.0f, kLightInk);
    seconds.GetComponent<RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -460}, {1000, 100});
    countdown = &seconds;

    SceneObject& close = MakeElement(scene, std::string(kStandInAdCloseName), view.transform);
    RectTransform& closeRect = *close.GetComponent<RectTransform>();
    // The pivot is the button's own top right corner, so the offset of -40 leaves a margin of 40
    // to both edges of the canvas.
    closeRect.SetPivot({1.0f, 1.0f});
    closeRect.SetPlacement({1.0f, 1.0f}, {1.0f, 1.0f}, {-40, -40}, kCloseSize);
    close.AddComponent<UiImage>().color = kCloseColor;
    closeButton = &close.AddComponent<Button>();
    UiText& cross = MakeText(scene, "Label", close.transform, "X", 90.0f, kBannerInk);
    cross.GetComponent<RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    close.SetActive(false);

    view.SetActive(false);
    root = &view;
}

// Sets the caption and hides the close control before the view is switched on, so nothing of the
// previous ad shows.
void StandInFullScreenView::Open(std::string_view text) {
    if (UiText* shown = caption.Get()) {
        shown->text = text;
    }
    if (Button* close = closeButton.Get()) {
        close->Owner().SetActive(false);
    }
    // ShowSecondsLeft never yields a negative number, so -1 makes its next call write the text.
    // Otherwise an ad starting at the number where the last one stopped would keep the old or
    // emptied text.
    shownSeconds = -1;
    if (SceneObject* view = root.Get()) {
        view->SetActive(true);
    }
}

void StandInFullScreenView::Close() {
    if (SceneObject* view = root.Get()) {
        view->SetActive(false);
    }
}

bool StandInFullScreenView::IsOpen() const {
    const SceneObject* view = root.Get();
    return view != nullptr && view->ActiveSelf();
}

void StandInFullScreenView::ShowSecondsLeft(float seconds) {
    // Rounded up, so 4.2 shows 5 and 0.3 still shows 1; 0 appears only when no time is left.
    // Negative values count as 0.
    const int whole = static_cast<int>(std::ceil(std::max(seconds, 0.0f)));
    UiText* text = countdown.Get();
    if (text == nullptr || whole == shownSeconds) {
        return;
    }
    shownSeconds = whole;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d", whole);
    text->text.assign(buffer); // short: kept in the string itself, nothing allocated
}

// Empties the countdown but keeps shownSeconds, so another ShowSecondsLeft with the same number
// leaves it empty.
void StandInFullScreenView::ShowCloseControl() {
    if (Button* close = closeButton.Get()) {
        close->Owner().SetActive(true);
    }
    if (UiText* text = countdown.Get()) {
        text->text.clear();
    }
}

// Reads the button's own flag, which Close does not reset: it stays true on a closed view until
// the next Open.
bool StandInFullScreenView::IsCloseControlShown() const {
    const Button* close = closeButton.Get();
    return close != nullptr && close->Owner().ActiveSelf();
}

} // namespace rimshot
