/*
 * Plays a menu of buttons, a canvas group, a grid and a slider through frames of taps, slider
 * moves and draw-list collection, and checks that such frames allocate nothing once warm. One
 * scene and one draw list serve both the warm-up and the measured frames, so the warm-up has to
 * come before counting starts.
 */
#include "InterfaceScene.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace rimshot {
namespace {

using testing::AllocationCounter;
using testing::InterfaceScene;

// A screen's worth of interface: a grid of buttons under a group, a slider bar.
struct MenuScene : InterfaceScene {
    MenuScene() {
        RectTransform& panel = AddElement("Panel", {0.5f, 0.5f}, {0, 0}, {900, 1200});
        panel.Owner().AddComponent<CanvasGroup>().alpha = 0.9f;
        panel.Owner().AddComponent<UiImage>().type = UiImage::Type::Sliced;
        panel.Owner().AddComponent<GridLayout>().columnCount = 3;
        for (int i = 0; i < 9; ++i) {
            RectTransform& cell = AddElement("Cell", {0.5f, 0.5f}, {0, 0}, {0, 0}, &panel);
            cell.Owner().AddComponent<UiImage>();
            // The handler holds this object's address, so the scene must not be copied or moved
            // while its buttons can still be clicked.
            cell.Owner().AddComponent<Button>().OnClick.Add([this] { ++clicks; });
        }
        RectTransform& bar = AddElement("Bar", {0.5f, 0}, {0, 100}, {800, 40});
        bar.Owner().AddComponent<UiImage>().type = UiImage::Type::Filled;
        slider = &bar.Owner().AddComponent<Slider>();
        slider->fillRect = &AddElement("Fill", {0, 0}, {0, 0}, {0, 0}, &bar);
    }
    // A frame as the program runs it: a tap on the first cell every other frame, then collection.
    void PlayFrame(int frame) {
        if (frame % 2 == 0) {
            Press(firstCell);
        } else {
            Release(firstCell);
        }
        slider->SetValue(static_cast<float>(frame % 10) / 10.0f);
        list.Clear();
        Canvas::CollectCanvases(scene, list);
    }
    Slider* slider;
    DrawList list;
    // A point 50 units inside the panel's top-left corner: left edge 540 - 450 = 90, top edge 960
    // + 600 = 1560, so (140, 1510).
    glm::vec2 firstCell{540 - 450 + 50, 960 + 600 - 50};
    int clicks = 0;
};

TEST(InterfaceFrames, AllocateNothingOnceWarm) {
    MenuScene ui;
    for (int frame = 0; frame < 30; ++frame) {
        ui.PlayFrame(frame);
    }
    const int clicksBefore = ui.clicks;
    const AllocationCounter allocations;
    for (int frame = 0; frame < 120; ++frame) {
        ui.PlayFrame(frame);
    }
    EXPECT_EQ(allocations.Count(), 0u);
    // Of 120 frames the 60 even ones press and the 60 odd ones release. Idle frames could meet the
    // allocation check without exercising the buttons.
    EXPECT_EQ(ui.clicks - clicksBefore, 60) << "the frames did press and click";
}

} // namespace
} // namespace rimshot
