/*
 * Checks that a slider turns its value into the fill's right anchor and the handle's position, and
 * reports real changes to its listeners. The scene wires both rects to the slider before the first
 * frame, which applies the start value.
 */
#include "InterfaceScene.h"

#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

namespace rimshot {
namespace {

using testing::InterfaceScene;

struct SliderScene : InterfaceScene {
    SliderScene() {
        RectTransform& bar = AddElement("Bar", {0.5f, 0.5f}, {0, 0}, {800, 40});
        fill = &AddElement("Fill", {0, 0}, {0, 0}, {0, 0}, &bar);
        fill->SetAnchors({0, 0}, {1, 1});
        handle = &AddElement("Handle", {0, 0.5f}, {0, 0}, {40, 40}, &bar);
        slider = &bar.Owner().AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->OnValueChanged.Add([this](float value) { changes.push_back(value); });
    }
    RectTransform* fill;
    RectTransform* handle;
    Slider* slider;
    std::vector<float> changes;
};

TEST(SliderValue, MovesFillAndHandleAndTellsOfChanges) {
    SliderScene ui;
    ui.Frame();
    EXPECT_FLOAT_EQ(ui.fill->AnchorMax().x, 0.0f) << "set up at the start value";

    ui.slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(ui.fill->AnchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(ui.fill->AnchorMax().y, 1.0f);
    // The bar's left edge is at 540 − 400 = 140, and a quarter of its 800 pixels is 200.
    EXPECT_FLOAT_EQ(ui.handle->GetTransform().Position().x, 140.0f + 200.0f);
    EXPECT_FLOAT_EQ(ui.fill->Size().x, 200.0f);

    ui.slider->SetValue(0.25f);
    ui.slider->SetValue(7.0f);
    EXPECT_EQ(ui.changes, (std::vector<float>{0.25f, 1.0f})) << "no call without a change; clamped";

    // The value stays at 1 from the clamped call before, now a quarter of the range.
    ui.slider->SetRange(0.0f, 4.0f);
    EXPECT_FLOAT_EQ(ui.slider->NormalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(ui.fill->AnchorMax().x, 0.25f);
}

} // namespace
} // namespace rimshot
