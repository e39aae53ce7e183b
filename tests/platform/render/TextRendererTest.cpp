/*
 * Checks that the bounds a text component reports match the block its glyphs fill, and that
 * collected text carries the right color, sorting order, atlas and material. The fixture puts a
 * fresh component in a fresh scene for each test and skips when there is no default font. Drawing
 * tests set fields on label, collect into list, then call SortAndBatch before reading the
 * commands.
 */
#include "platform/render/TextRenderer.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace rimshot {
namespace {

constexpr float kTolerance = 1e-4f;

class TextTest : public ::testing::Test {
protected:
    TextTest() : label(scene.CreateObject("Label").AddComponent<TextRenderer>()) {}

    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the bodies can dereference
        // Font::Default() without a check.
        if (!Font::Default()) {
            GTEST_SKIP() << "Quicksand is missing (Debian package fonts-quicksand)";
        }
    }

    // Must stay declared before label: members are initialized in declaration order, and label's
    // initializer creates an object in this scene.
    Scene scene;
    TextRenderer& label;
    DrawList list;
};

struct AlignCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // hold no spaces or punctuation.
    const char* name;
    std::string text;
    TextAlign align;
    TextVerticalAlign verticalAlign;
};

class TextBounds : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

// The renderer's bounds are worked out without drawing; they must be the block the drawing fills.
TEST_P(TextBounds, AreTheBlockTheTextIsDrawnIn) {
    const AlignCase& c = GetParam();
    label.text = c.text;
    label.size = 0.5f;
    label.align = c.align;
    label.verticalAlign = c.verticalAlign;
    label.Owner().transform.SetPosition({1, -2, 0});
    // The uneven scale and the offset make bounds that skip the transform, or mix up its axes,
    // come out wrong.
    label.Owner().transform.SetLocalScale({2, 3, 1});

    TextPlacement placement;
    // Has to equal label.size above, or the two blocks would differ for a reason the test is not
    // about.
    placement.size = 0.5f;
    placement.align = c.align;
    placement.verticalAlign = c.verticalAlign;
    // Takes the vertices as a by-product; the comparison needs just the returned bounds.
    DrawList scratch;
    const Bounds drawn = AppendText(*Font::Default(), c.text, placement, scratch);
    const Bounds expected = TransformBounds(label.Owner().transform.LocalToWorld(), drawn);

    const Bounds bounds = label.WorldBounds();
    EXPECT_NEAR(bounds.min.x, expected.min.x, kTolerance);
    EXPECT_NEAR(bounds.min.y, expected.min.y, kTolerance);
    EXPECT_NEAR(bounds.max.x, expected.max.x, kTolerance);
    EXPECT_NEAR(bounds.max.y, expected.max.y, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Aligns, TextBounds,
    ::testing::Values(
        AlignCase{"CenterMiddle", "x2", TextAlign::Center, TextVerticalAlign::Middle},
        AlignCase{"LeftTop", "Combo", TextAlign::Left, TextVerticalAlign::Top},
        AlignCase{"RightBottom", "Combo", TextAlign::Right, TextVerticalAlign::Bottom},
        AlignCase{"ThreeLinesCentered", "a\nwide line\nb", TextAlign::Center, TextVerticalAlign::Middle},
        AlignCase{"TwoLinesLeftBottom", "x5\nPerfect", TextAlign::Left, TextVerticalAlign::Bottom}),
    [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST_F(TextTest, DrawsWithTheFontsAtlasAndTheTextMaterial) {
    label.text = "x3";
    label.color = {1, 0.5f, 0, 1};
    label.sortingOrder = 4;
    label.Collect(list);
    // Without this the color loop below would pass on an empty list.
    ASSERT_FALSE(list.Vertices().empty());
    for (const DrawVertex& v : list.Vertices()) {
        EXPECT_EQ(v.color, label.color);
    }
    list.SortAndBatch();
    // One command means the whole text shares a single key, and it makes the index below valid.
    ASSERT_EQ(list.Commands().size(), 1u);
    const DrawKey& key = list.Commands()[0].key;
    EXPECT_EQ(key.texture, Font::Default()->Atlas().get());
    ASSERT_NE(key.material, nullptr);
    EXPECT_EQ(key.material->shader, "Text");
    EXPECT_EQ(key.sortingOrder, 4);
}

TEST_F(TextTest, WithoutAMaterialStillDrawsAsText) {
    label.text = "x3";
    label.SetSharedMaterial(nullptr);
    label.Collect(list);
    list.SortAndBatch();
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].key.material, TextRenderer::DefaultMaterial().get());
}

TEST_F(TextTest, EmptyTextDrawsNothingAndSitsAtItsPosition) {
    label.Owner().transform.SetPosition({3, 4, 0});
    label.Collect(list);
    EXPECT_TRUE(list.Vertices().empty());
    // With no glyphs the bounds shrink to a point, so min and max are both the object's position.
    EXPECT_EQ(label.WorldBounds().min, glm::vec2(3, 4));
    EXPECT_EQ(label.WorldBounds().max, glm::vec2(3, 4));
}

} // namespace
} // namespace rimshot
