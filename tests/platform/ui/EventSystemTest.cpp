/*
 * Drives touches through whole frames and checks which element takes them, when a button clicks
 * and tints, and what stays selected. Press, Release and Tap set the touch state in scene.input
 * and run a frame each time, so results can be read right after the call. ButtonScene adds one
 * centred button that counts its clicks; other tests place images, texts and canvases over or
 * beside that point. ElementAt asks for the element in front at a point without any touch.
 */
#include "InterfaceScene.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <gtest/gtest.h>

namespace rimshot {
namespace {

using testing::InterfaceScene;

// The middle of the default 1080 by 1920 screen, where the tests place the elements they touch.
constexpr glm::vec2 kCentre{540, 960};
constexpr glm::vec2 kCorner{20, 20}; // over nothing

// The button covers x from 390 to 690 and y from 900 to 1020. Its handler holds this, so the scene
// must stay where it was made; image and button point to components owned by the scene.
struct ButtonScene : InterfaceScene {
    ButtonScene() {
        RectTransform& rect = AddElement("Button", {0.5f, 0.5f}, {0, 0}, {300, 120});
        image = &rect.Owner().AddComponent<UiImage>();
        button = &rect.Owner().AddComponent<Button>();
        button->OnClick.Add([this] { ++clicks; });
    }
    UiImage* image;
    Button* button;
    int clicks = 0;
};

TEST(ButtonTouch, ClicksOnReleaseOverItOnly) {
    ButtonScene ui;
    ui.Press(kCentre);
    EXPECT_EQ(ui.clicks, 0);
    EXPECT_TRUE(ui.button->IsPressed());
    // {640, 1000} is still inside the button, so the finger may move between press and release
    // without losing the click.
    ui.Release(kCentre + glm::vec2(100, 40));
    EXPECT_EQ(ui.clicks, 1);
    EXPECT_FALSE(ui.button->IsPressed());

    ui.Press(kCentre);
    ui.Release(kCorner);
    EXPECT_EQ(ui.clicks, 1) << "released over nothing";

    // Covers y from 50 to 150 at the bottom, clear of the button. The release at {540, 100}
    // therefore lands on a real element that is not the one pressed.
    ui.AddElement("Other", {0.5f, 0}, {0, 100}, {200, 100}).Owner().AddComponent<UiImage>();
    ui.Press(kCentre);
    ui.Release({540, 100});
    EXPECT_EQ(ui.clicks, 1) << "released over another element";
}

TEST(ButtonTouch, ClickReachesTheButtonThroughItsChildren) {
    ButtonScene ui;
    // The icon covers the centre in front of the button, so the touch meets the icon first and has
    // to be passed up to its parent.
    RectTransform& label =
        ui.AddElement("Icon", {0.5f, 0.5f}, {0, 0}, {80, 80}, ui.button->GetComponent<RectTransform>());
    label.Owner().AddComponent<UiImage>();
    ui.Tap(kCentre);
    EXPECT_EQ(ui.clicks, 1);
}

TEST(ButtonTouch, AnInertButtonTakesTheTouchButDoesNotClick) {
    ButtonScene ui;
    ui.button->SetInteractable(false);
    ui.Tap(kCentre);
    EXPECT_EQ(ui.clicks, 0);
    EXPECT_EQ(ui.image->tint, ui.button->disabledColor);

    // Turned on again first, so that the group alone can be the reason for the click not coming.
    ui.button->SetInteractable(true);
    ui.button->Owner().AddComponent<CanvasGroup>().interactable = false;
    ui.Tap(kCentre);
    EXPECT_EQ(ui.clicks, 0) << "a group that is not interactable";
}

TEST(ButtonTouch, TintsItsGraphicWhilePressed) {
    ButtonScene ui;
    ui.Press(kCentre);
    EXPECT_EQ(ui.image->tint, ui.button->pressedColor);
    ui.Release(kCentre);
    EXPECT_EQ(ui.image->tint, ui.button->normalColor);
}

TEST(ButtonTouch, ClearedHandlersNoLongerRun) {
    ButtonScene ui;
    ui.button->OnClick.Add([&ui] { ui.clicks += 10; });
    // Removes the handler added by ButtonScene together with the one above, so the count stays at
    // 0 instead of reaching 11.
    ui.button->OnClick.Clear();
    ui.Tap(kCentre);
    EXPECT_EQ(ui.clicks, 0);
}

TEST(Selection, StaysAfterReleaseAndClearsOnAPressOverNothing) {
    ButtonScene ui;
    RectTransform& backdrop = ui.AddElement("Backdrop", {0.5f, 0}, {0, 100}, {400, 100});
    backdrop.Owner().AddComponent<UiImage>();
    EXPECT_FALSE(ui.events->SelectedElement());

    ui.Tap(kCentre);
    EXPECT_EQ(ui.events->SelectedElement().Get(), &ui.button->Owner());
    // A frame without any touch must not be taken for a press over nothing.
    ui.Frame();
    EXPECT_EQ(ui.events->SelectedElement().Get(), &ui.button->Owner()) << "frames later";

    ui.Tap({540, 100});
    EXPECT_EQ(ui.events->SelectedElement().Get(), &ui.button->Owner())
        << "a press on an image that selects nothing";

    // The selection is gone after the press alone, before any release.
    ui.Press(kCorner);
    EXPECT_FALSE(ui.events->SelectedElement()) << "a press over nothing";
}

TEST(Selection, ClearsWhenTheElementIsDestroyed) {
    ButtonScene ui;
    ui.Tap(kCentre);
    // The selection must not keep pointing at a destroyed object; after the next frame the handle
    // reads as empty.
    ui.scene.Destroy(ui.button->Owner());
    ui.Frame();
    EXPECT_FALSE(ui.events->SelectedElement());
}

// What IsPointerOverElement answered inside the frame's update, where the game asks it.
class PointerWitness : public Component {
public:
    // Asks during the update, not after the frame, so the event system must have handled the new
    // touch before components update. Without a new touch, over keeps its last answer.
    void OnUpdate() override {
        if (GetScene().input.touchBegan) {
            over = EventSystem::Current(GetScene())->IsPointerOverElement(0);
        }
    }
    bool over = false;
};

struct PointerCase {
    const char* name;
    // Applied to images alone. A text keeps the default it was made with, which is what the
    // TextByDefault case checks.
    bool raycastTarget;
    bool text; // a text instead of an image
    float groupAlpha;
    bool groupBlocksRaycasts;
    bool expectedOver;
};

class PointerOver : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerOver, AnswersInTheFrameTheTouchBegan) {
    const PointerCase& c = GetParam();
    InterfaceScene ui;
    // The panel carries a group but no graphic, so a hit at the centre can come only from the
    // element inside it.
    RectTransform& panel = ui.AddElement("Panel", {0.5f, 0.5f}, {0, 0}, {600, 600});
    CanvasGroup& group = panel.Owner().AddComponent<CanvasGroup>();
    group.alpha = c.groupAlpha;
    group.blocksRaycasts = c.groupBlocksRaycasts;
    RectTransform& element = ui.AddElement("Element", {0.5f, 0.5f}, {0, 0}, {200, 200}, &panel);
    UiGraphic& graphic = c.text ? static_cast<UiGraphic&>(element.Owner().AddComponent<UiText>())
                                : element.Owner().AddComponent<UiImage>();
    if (!c.text) {
        graphic.raycastTarget = c.raycastTarget;
    }
    PointerWitness& witness = ui.scene.CreateObject("Witness").AddComponent<PointerWitness>();
    ui.Frame(); // the witness starts

    ui.Press(kCentre);
    EXPECT_EQ(witness.over, c.expectedOver);
    EXPECT_EQ(ui.events->IsPointerOverElement(0), c.expectedOver);
    EXPECT_FALSE(ui.events->IsPointerOverElement(1)) << "only touch 0 has a position";

    ui.Release(kCorner);
    // Runs one more frame after the release, so the answer is read when the touch is over and not
    // in the frame that ends it.
    ui.Frame();
    EXPECT_FALSE(ui.events->IsPointerOverElement(0)) << "no touch on the screen";
}

// Each case name becomes part of a test name, so GoogleTest needs it to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Elements, PointerOver,
                         ::testing::Values(PointerCase{"ImageTarget", true, false, 1.0f, true, true},
                                           PointerCase{"ImageNotTarget", false, false, 1.0f, true, false},
                                           PointerCase{"TextByDefault", false, true, 1.0f, true, false},
                                           PointerCase{"InvisibleGroupStillTakesTouches", true, false, 0.0f,
                                                       true, true},
                                           PointerCase{"GroupNotBlocking", true, false, 1.0f, false, false}),
                         [](const ::testing::TestParamInfo<PointerCase>& info) { return info.param.name; });

TEST(Raycast, TheCanvasWithTheHigherOrderTakesTheTouch) {
    ButtonScene ui;
    SceneObject& overlayRoot = ui.scene.CreateObject("Overlay");
    overlayRoot.AddComponent<Canvas>().sortOrder = 5;
    RectTransform& cover =
        ui.scene.CreateObject("Cover", &overlayRoot.transform).AddComponent<RectTransform>();
    // Anchors at {0, 0} and {1, 1} with no extra size stretch the cover over its whole canvas,
    // button included.
    cover.SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    cover.Owner().AddComponent<UiImage>();

    ui.Tap(kCentre);
    EXPECT_EQ(ui.clicks, 0);
    EXPECT_EQ(ui.events->ElementAt(kCentre), &cover.Owner());

    // Below the canvas of the button the same cover no longer takes the touch, so the count goes
    // from 0 to 1.
    overlayRoot.GetComponent<Canvas>()->sortOrder = -5;
    ui.Tap(kCentre);
    EXPECT_EQ(ui.clicks, 1);
}

TEST(Raycast, LaterSiblingsAndChildrenAreInFront) {
    InterfaceScene ui;
    RectTransform& first = ui.AddElement("First", {0.5f, 0.5f}, {0, 0}, {400, 400});
    first.Owner().AddComponent<UiImage>();
    RectTransform& child = ui.AddElement("Child", {0.5f, 0.5f}, {0, 0}, {100, 100}, &first);
    child.Owner().AddComponent<UiImage>();
    RectTransform& second = ui.AddElement("Second", {0.5f, 0.5f}, {100, 0}, {100, 100});
    second.Owner().AddComponent<UiImage>();
    // Lays the elements out before ElementAt is asked, as no touch has run a frame yet.
    ui.Frame();
    EXPECT_EQ(ui.events->ElementAt(kCentre), &child.Owner());
    EXPECT_EQ(ui.events->ElementAt(kCentre + glm::vec2(100, 0)), &second.Owner());
    // x = 390 lies inside First, which spans 340 to 740, but left of Child, which starts at 490,
    // and of Second, which starts at 590.
    EXPECT_EQ(ui.events->ElementAt(kCentre + glm::vec2(-150, 0)), &first.Owner());

    // No frame follows, so ElementAt has to notice the inactive element by itself and fall through
    // to First.
    second.Owner().SetActive(false);
    EXPECT_EQ(ui.events->ElementAt(kCentre + glm::vec2(100, 0)), &first.Owner());
}

TEST(EventSystemInstance, OneHandlesInputAndASecondStaysIdle) {
    ButtonScene ui;
    EventSystem& spare = ui.scene.CreateObject("Spare").AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::Current(ui.scene), ui.events);
    ui.Tap(kCentre);
    EXPECT_EQ(ui.clicks, 1) << "clicked once, not once per event system";
    EXPECT_FALSE(spare.SelectedElement());

    // With the first event system inactive the spare takes over. The total of 2 shows that it
    // handled the second tap, and handled it once.
    ui.events->Owner().SetActive(false);
    EXPECT_EQ(EventSystem::Current(ui.scene), &spare);
    ui.Tap(kCentre);
    EXPECT_EQ(ui.clicks, 2);
}

} // namespace
} // namespace rimshot
