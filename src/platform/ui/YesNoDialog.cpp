/*
 * Asks a yes or no question in a modal canvas built from code and reused within a scene. Show
 * finds or builds the dialog, fills in its texts and callbacks, gives the question a new number
 * and activates the object. The buttons and the back key all lead to Answer, which hides the
 * dialog and then runs the chosen callback. YesNoQuestion remembers the number it was shown under,
 * so it can tell its own question from a later one in the same dialog.
 */
#include "platform/ui/YesNoDialog.h"

#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace rimshot {

namespace {

constexpr glm::vec4 kDimColor{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 kPanelColor{0.97f, 0.97f, 0.98f, 1.0f};
constexpr glm::vec4 kInkColor{0.13f, 0.13f, 0.16f, 1.0f};
constexpr glm::vec4 kNoColor{0.86f, 0.87f, 0.9f, 1.0f};
constexpr glm::vec4 kYesColor{0.2f, 0.48f, 0.95f, 1.0f};
constexpr glm::vec4 kYesInkColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec2 kPanelSize{920.0f, 640.0f};
constexpr glm::vec2 kButtonSize{380.0f, 130.0f};

// A white rounded square, anti-aliased, sliced at its corners: the panel's and the buttons' shape.
std::shared_ptr<Sprite> MakeRoundedSprite() {
    constexpr int kSize = 96;
    constexpr float kRadius = 40.0f;
    Image image(kSize, kSize);
    const float half = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Signed distance to the rounded square's edge, at the pixel's centre.
            const float dx = std::max(std::abs(x + 0.5f - half) - (half - kRadius), 0.0f);
            const float dy = std::max(std::abs(y + 0.5f - half) - (half - kRadius), 0.0f);
            const float distance = std::sqrt(dx * dx + dy * dy) - kRadius;
            // Alpha falls over one pixel across the edge: a distance of -0.5 gives 1, 0 gives 0.5
            // and 0.5 gives 0.
            image.Set(x, y, {1.0f, 1.0f, 1.0f, std::clamp(0.5f - distance, 0.0f, 1.0f)});
        }
    }
    // The border must contain the whole curve, or slicing would stretch it. Two borders of 44
    // leave 8 of the 96 pixels to stretch.
    constexpr float kBorder = kRadius + 4.0f;
    return Sprite::FromTexture(std::make_shared<Texture>(std::move(image)), 100.0f, glm::vec2(0.5f),
                               glm::vec4(kBorder));
}

const std::shared_ptr<Sprite>& RoundedSprite() {
    static const std::shared_ptr<Sprite> sprite = MakeRoundedSprite();
    return sprite;
}

UiImage& AddRoundedImage(SceneObject& object, glm::vec4 color) {
    UiImage& image = object.AddComponent<UiImage>();
    image.sprite = RoundedSprite();
    image.type = UiImage::Type::Sliced;
    image.color = color;
    return image;
}

UiText& MakeText(Scene& scene, std::string name, Transform& parent, float fontSize, glm::vec4 color) {
    UiText& text = MakeUiElement(scene, std::move(name), parent).AddComponent<UiText>();
    text.fontSize = fontSize;
    text.color = color;
    return text;
}

Button& MakeButton(Scene& scene, std::string name, Transform& panel, float anchorX, glm::vec4 color,
                   glm::vec4 ink, Ref<UiText>& label) {
    SceneObject& object = MakeUiElement(scene, std::move(name), panel);
    RectTransform& rect = *object.GetComponent<RectTransform>();
    // With the pivot at the bottom centre, the y of 56 is the gap below the button. On the 920
    // wide panel, anchors 0.27 and 0.73 put the buttons at about 58 to 438 and 482 to 862.
    rect.SetPivot({0.5f, 0.0f});
    rect.SetPlacement({anchorX, 0.0f}, {anchorX, 0.0f}, {0.0f, 56.0f}, kButtonSize);
    AddRoundedImage(object, color);
    Button& button = object.AddComponent<Button>();
    UiText& text = MakeText(scene, "Label", object.transform, 52.0f, ink);
    text.GetComponent<RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    label = &text;
    return button;
}

} // namespace

YesNoDialog* YesNoDialog::Find(const Scene& scene) {
    // An answered dialog is only deactivated, so the search has to cover inactive objects, or Show
    // would build another.
    return scene.FindObjectOfType<YesNoDialog>(true);
}

bool YesNoDialog::IsShownIn(const Scene& scene) {
    const YesNoDialog* dialog = Find(scene);
    return dialog != nullptr && dialog->IsShown();
}

YesNoDialog& YesNoDialog::Show(Scene& scene, std::string_view titleText, std::string_view messageText,
                               std::string_view yesText, std::string_view noText, std::function<void()> yes,
                               std::function<void()> no) {
    // Touches and the back key reach the dialog through the event system, so one must exist.
    EventSystem::Ensure(scene);
    YesNoDialog* found = Find(scene);
    YesNoDialog& dialog = found != nullptr ? *found : Build(scene);
    for (auto [part, text] : {std::pair{dialog.title, titleText}, std::pair{dialog.message, messageText},
                              std::pair{dialog.yesLabel, yesText}, std::pair{dialog.noLabel, noText}}) {
        if (UiText* shown = part.Get()) {
            shown->text = text;
        }
    }
    // A question still open is replaced here, and its callbacks are dropped without being called.
    dialog.onYes = std::move(yes);
    dialog.onNo = std::move(no);
    static uint64_t questionsAsked = 0;
    // Counting starts at 1, which leaves 0 to mean never shown in YesNoQuestion. The counter is
    // shared by all scenes, so numbers don't repeat between them.
    dialog.questionNumber = ++questionsAsked;
    dialog.Owner().SetActive(true);
    return dialog;
}

YesNoDialog& YesNoDialog::Build(Scene& scene) {
    SceneObject& built = scene.Instantiate([](Scene& s) -> SceneObject& {
        SceneObject& root = s.CreateObject("YesNoDialog");
        root.AddComponent<RectTransform>();
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.sortOrder = kSortOrder;
        canvas.modal = true;
        // Added after the Canvas, which OnEnable looks up on the same object to hook the back key.
        YesNoDialog& dialog = root.AddComponent<YesNoDialog>();

        // Created before the panel, since drawables are visited in hierarchy order and the dimming
        // belongs behind it.
        SceneObject& dim = MakeUiElement(s, "Dim", root.transform);
        dim.GetComponent<RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
        dim.AddComponent<UiImage>().color = kDimColor;

        SceneObject& panel = MakeUiElement(s, "Panel", root.transform);
        panel.GetComponent<RectTransform>()->SetSizeDelta(kPanelSize);
        AddRoundedImage(panel, kPanelColor);

        UiText& title = MakeText(s, "Title", panel.transform, 64.0f, kInkColor);
        RectTransform& titleRect = *title.GetComponent<RectTransform>();
        titleRect.SetPivot({0.5f, 1.0f});
        // Stretched along the panel's top edge and hung from it: 920 - 96 = 824 wide, from 592
        // down to 496 above the panel's bottom.
        titleRect.SetPlacement({0, 1}, {1, 1}, {0, -48}, {-96, 96});
        dialog.title = &title;

        UiText& message = MakeText(s, "Message", panel.transform, 46.0f, kInkColor);
        message.GetComponent<RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
        // Leaves the message 210 to 480 above the bottom, between the button tops at 186 and the
        // title at 496.
        message.GetComponent<RectTransform>()->SetOffsets({56, 210}, {-56, -160});
        dialog.message = &message;

        dialog.noButton = &MakeButton(s, "No", panel.transform, 0.27f, kNoColor, kInkColor, dialog.noLabel);
        dialog.yesButton =
            &MakeButton(s, "Yes", panel.transform, 0.73f, kYesColor, kYesInkColor, dialog.yesLabel);
        // Hooked once at building, not in OnEnable, so showing the dialog again doesn't add the
        // listeners twice.
        dialog.noButton->OnClick.Add(&dialog, &YesNoDialog::AnswerNo);
        dialog.yesButton->OnClick.Add(&dialog, &YesNoDialog::AnswerYes);
        return root;
    });
    return *built.GetComponent<YesNoDialog>();
}

bool YesNoDialog::IsShown() const {
    return Owner().ActiveSelf() && IsActiveAndEnabled();
}

void YesNoDialog::Answer(bool yes) {
    if (!IsShown()) {
        return;
    }
    // The callback is taken out, and the dialog cleared and hidden, before it runs. It may call
    // Show for a follow-up question, which clearing or hiding afterwards would wipe out.
    std::function<void()> answer = std::exchange(yes ? onYes : onNo, nullptr);
    onYes = nullptr;
    onNo = nullptr;
    Owner().SetActive(false);
    if (answer) {
        answer();
    }
}

void YesNoDialog::OnEnable() {
    if (Canvas* canvas = GetComponent<Canvas>()) {
        // Paired with the removal in OnDisable, so a reused dialog answers the back key once.
        canvas->OnBackKey.Add(this, &YesNoDialog::AnswerNo);
    }
}

void YesNoDialog::OnDisable() {
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->OnBackKey.Remove(this, &YesNoDialog::AnswerNo);
    }
}

void YesNoQuestion::Show(Scene& scene) {
    // The callbacks are passed as copies, so the same question can be shown again.
    shownAs = YesNoDialog::Show(scene, title, message, yesText, noText, onYes, onNo).QuestionNumber();
}

bool YesNoQuestion::IsOpen(const Scene& scene) const {
    const YesNoDialog* dialog = YesNoDialog::Find(scene);
    // The number must match because the dialog is shared: if this question was 3 and another Show
    // made it 4, this one is no longer open though the dialog is visible.
    return shownAs != 0 && dialog != nullptr && dialog->IsShown() && dialog->QuestionNumber() == shownAs;
}

} // namespace rimshot
