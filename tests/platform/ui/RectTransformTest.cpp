/*
 * Checks how anchors, pivot, anchored position and size delta turn into a rectangle in screen
 * pixels. The table tests place one element under the canvas and compare its corners, pivot and
 * size, then do the same for whole screens of different shapes, where the canvas scale comes in.
 * The remaining tests change a parent, the screen or the element's rotation and scale afterwards.
 * Changes to a parent or to the screen are read after a frame has run; an element's own changes
 * are read at once.
 */
#include "InterfaceScene.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace rimshot {
namespace {

using testing::InterfaceScene;

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

glm::vec2 Xy(glm::vec3 v) {
    return {v.x, v.y};
}

// The anchors span a part of the canvas, and sizeDelta is added to that span. The pivot lies at
// its own fraction of the span, moved by anchoredPosition. StretchWithInsets: the size is 1080 −
// 40 = 1040 by 1920 − 60 = 1860, the pivot is at (540 − 10, 960 − 10) = (530, 950), and the bottom
// left corner is (530 − 520, 950 − 930) = (10, 20).
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 anchoredPosition;
    glm::vec2 sizeDelta;
    // Expected, in screen pixels of a 1080 × 1920 screen (scale 1).
    glm::vec2 bottomLeft;
    glm::vec2 topRight;
    glm::vec2 pivotPosition;
};

class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, PlacesTheRectWithinTheCanvas) {
    const LayoutCase& c = GetParam();
    InterfaceScene ui;
    RectTransform& rect =
        ui.scene.CreateObject("Element", &ui.canvas->GetTransform()).AddComponent<RectTransform>();
    rect.SetPivot(c.pivot);
    rect.SetPlacement(c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta);

    // Corner 0 is the bottom left and corner 2 the top right. No frame runs between placing and
    // reading, so the setters must take effect at once.
    const auto corners = rect.WorldCorners();
    ExpectNear(Xy(corners[0]), c.bottomLeft, "bottom left");
    ExpectNear(Xy(corners[2]), c.topRight, "top right");
    ExpectNear(Xy(rect.GetTransform().Position()), c.pivotPosition, "pivot");
    ExpectNear(rect.Size(), c.topRight - c.bottomLeft, "size");
}

// Stretched with insets left 10, bottom 20, right 30, top 40: sizeDelta −(l + r, b + t), and the pivot
// moved by half the difference of the opposite insets.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        LayoutCase{"CentrePoint",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {200, 100},
                   {440, 910},
                   {640, 1010},
                   {540, 960}},
        LayoutCase{"BottomLeftWithOffset",
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {30, 50},
                   {200, 100},
                   {30, 50},
                   {230, 150},
                   {30, 50}},
        LayoutCase{"TopRightPivotOnCorner",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-20, -20},
                   {300, 80},
                   {760, 1820},
                   {1060, 1900},
                   {1060, 1900}},
        LayoutCase{
            "FullStretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}, {540, 960}},
        LayoutCase{"StretchWithInsets",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {-10, -10},
                   {-40, -60},
                   {10, 20},
                   {1050, 1880},
                   {530, 950}},
        LayoutCase{"StretchWithInsetsLowPivot",
                   {0, 0},
                   {1, 1},
                   {0, 0},
                   {10, 20},
                   {-40, -60},
                   {10, 20},
                   {1050, 1880},
                   {10, 20}},
        LayoutCase{"HorizontalStretchAtTop",
                   {0, 1},
                   {1, 1},
                   {0.5f, 1},
                   {0, -100},
                   {-100, 200},
                   {50, 1620},
                   {1030, 1820},
                   {540, 1820}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(RectLayout, OffsetsGiveTheStretchedInsets) {
    InterfaceScene ui;
    RectTransform& rect =
        ui.scene.CreateObject("Element", &ui.canvas->GetTransform()).AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    // Offsets are measured from the anchors to the matching corners, so insets from the right and
    // top are negative: 1080 − 30 = 1050 and 1920 − 40 = 1880.
    rect.SetOffsets({10, 20}, {-30, -40});
    ExpectNear(Xy(rect.WorldCorners()[0]), {10, 20}, "bottom left");
    ExpectNear(Xy(rect.WorldCorners()[2]), {1050, 1880}, "top right");
    ExpectNear(rect.OffsetMin(), {10, 20}, "offset min");
    ExpectNear(rect.OffsetMax(), {-30, -40}, "offset max");
}

// The scale is the smaller of width ÷ 1080 and height ÷ 1920, so the whole reference area fits,
// and the canvas grows along the other axis. For 1920 × 1080 the ratios are 1.78 and 0.5625;
// 0.5625 wins, and the canvas is 1920 ÷ 0.5625 = 3413.33 wide and 1920 high.
struct ScreenCase {
    int width;
    int height;
    float scale;
    glm::vec2 canvasSize; // reference pixels
};

class CanvasScale : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScale, FitsTheReferenceAndKeepsElementsInScreenPixels) {
    const ScreenCase& c = GetParam();
    InterfaceScene ui(c.width, c.height);
    EXPECT_FLOAT_EQ(ui.canvas->ScaleFactor(), c.scale);
    ExpectNear(ui.canvas->Size(), c.canvasSize, "canvas size");

    // A 200 × 100 box 100 reference pixels in from the top right corner.
    RectTransform& box = ui.AddElement("Box", {1, 1}, {-200, -150}, {200, 100});
    ui.Frame();
    const glm::vec2 screen{static_cast<float>(c.width), static_cast<float>(c.height)};
    // World positions are in screen pixels, so reference distances are multiplied by the scale. On
    // the 1920 × 1080 screen the centre lies 112.5 left of and 84.375 below the corner.
    ExpectNear(Xy(box.GetTransform().Position()), screen - glm::vec2(200, 150) * c.scale, "box centre");
    ExpectNear(Xy(box.WorldCorners()[2]) - Xy(box.WorldCorners()[0]), glm::vec2(200, 100) * c.scale,
               "box size");
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(ScreenCase{540, 960, 0.5f, {1080, 1920}},
                                           ScreenCase{1080, 2400, 1.0f, {1080, 2400}},
                                           ScreenCase{1920, 1080, 0.5625f, {3413.333f, 1920}}));

TEST(RectLayout, ChildFollowsItsParentByTheNextFrame) {
    InterfaceScene ui;
    RectTransform& parent = ui.AddElement("Parent", {0.5f, 0.5f}, {0, 0}, {400, 400});
    // Anchored to the parent's top right corner, the child starts at (540 + 200, 960 + 200). After
    // the resize that corner is (540 + 300, 960 + 100). On the half-size screen the centre is
    // (270, 480) and the offsets halve to 150 and 50, giving (420, 530).
    RectTransform& child = ui.AddElement("Child", {1, 1}, {0, 0}, {10, 10}, &parent);
    ExpectNear(Xy(child.GetTransform().Position()), {740, 1160}, "before");

    parent.SetSizeDelta({600, 200});
    ui.Frame();
    ExpectNear(Xy(child.GetTransform().Position()), {840, 1060}, "after the parent grew");

    ui.scene.screen.width = 540;
    ui.scene.screen.height = 960;
    ui.Frame();
    ExpectNear(Xy(child.GetTransform().Position()), {420, 530}, "after the screen shrank");
}

// The bar covers x 340 to 740 and y 940 to 980. Turned by 90 degrees it covers x 520 to 560 and y
// 760 to 1160, so the two probe points swap their results.
TEST(RectLayout, HitTestFollowsRotationAndIgnoresAZeroScale) {
    InterfaceScene ui;
    RectTransform& bar = ui.AddElement("Bar", {0.5f, 0.5f}, {0, 0}, {400, 40});
    EXPECT_TRUE(bar.ContainsScreenPoint({700, 960}));
    EXPECT_FALSE(bar.ContainsScreenPoint({540, 1100}));

    bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(bar.ContainsScreenPoint({700, 960}));
    EXPECT_TRUE(bar.ContainsScreenPoint({540, 1100}));

    // A zero scale cannot be inverted to bring the point into the bar's own space, so even the
    // centre must count as a miss.
    bar.GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(bar.ContainsScreenPoint({540, 960}));
}

} // namespace
} // namespace rimshot
