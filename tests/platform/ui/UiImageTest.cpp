/*
 * Checks the vertices an image adds to a draw list in its filled, sliced, aspect-keeping and plain
 * forms. The scene places an image of known size with a sprite that covers half of its texture, so
 * that screen positions and texture coordinates can be told apart. The tests change the image's
 * fields, collect it again and compare vertices; no frame has to run in between.
 */
#include "InterfaceScene.h"

#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace rimshot {
namespace {

using testing::InterfaceScene;

// A sprite on the right half of a 200 × 100 texture, with a 20-pixel border.
std::shared_ptr<Sprite> HalfTextureSprite(float pixelsPerUnit = 100.0f) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(Image(200, 100));
    // In texture coordinates this is u from 0.5 to 1 and v from 0 to 1, so a quad that ignored the
    // sprite's rect would start at u = 0.
    sprite->rect = {100, 0, 100, 100};
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->border = glm::vec4(20.0f);
    return sprite;
}

struct ImageScene : InterfaceScene {
    // A 400 × 200 image with its bottom left corner at (100, 100).
    ImageScene() {
        RectTransform& rect = AddElement("Image", {0, 0}, {100, 100}, {400, 200});
        // With the pivot at the corner, the anchored position is the corner itself, and later size
        // changes grow or shrink the image up and to the right.
        rect.SetPivot({0, 0});
        image = &rect.Owner().AddComponent<UiImage>();
        image->sprite = HalfTextureSprite();
    }
    // The returned reference is to the list's own vertices, so the next call replaces what an
    // earlier result shows. Check one drawing before making another.
    const std::vector<DrawVertex>& Draw() {
        list.Clear();
        image->CollectInterface(list, DrawKey{}, 1.0f);
        return list.Vertices();
    }
    UiImage* image;
    DrawList list;
};

// A quarter of the 400 pixels ends at 100 + 100 = 200, and a quarter of the sprite's half texture
// at 0.5 + 0.125 = 0.625. An amount of 1.5 counts as 1. A right edge of 0 marks the case that must
// draw nothing.
struct FillCase {
    float amount;
    float right; // screen x of the right edge
    float u1;
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, CutsTheQuadAndItsTextureFromTheLeft) {
    ImageScene ui;
    ui.image->type = UiImage::Type::Filled;
    ui.image->fillAmount = GetParam().amount;
    const auto& vertices = ui.Draw();
    if (GetParam().right == 0.0f) {
        EXPECT_TRUE(vertices.empty());
        return;
    }
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_FLOAT_EQ(vertices[0].position.x, 100.0f);
    EXPECT_FLOAT_EQ(vertices[0].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(vertices[2].position.x, GetParam().right);
    EXPECT_FLOAT_EQ(vertices[2].uv.x, GetParam().u1);
    EXPECT_FLOAT_EQ(vertices[2].position.y, 300.0f);
}

INSTANTIATE_TEST_SUITE_P(Amounts, ImageFill,
                         ::testing::Values(FillCase{0.25f, 200.0f, 0.625f}, FillCase{1.0f, 500.0f, 1.0f},
                                           FillCase{1.5f, 500.0f, 1.0f}, FillCase{0.0f, 0.0f, 0.0f}));

TEST(ImageSlicing, KeepsTheBorderAndShrinksItWhenTheRectIsTooSmall) {
    ImageScene ui;
    ui.image->type = UiImage::Type::Sliced;
    const auto& vertices = ui.Draw();
    // Four rows of four vertices share their corners between nine quads, and nine quads of two
    // triangles take 54 indices. Vertex 4 therefore starts the second row.
    ASSERT_EQ(vertices.size(), 16u);
    ASSERT_EQ(ui.list.Indices().size(), 54u);
    // Row by row from the bottom: x at the edges and 20 pixels in from them.
    EXPECT_FLOAT_EQ(vertices[1].position.x, 120.0f);
    EXPECT_FLOAT_EQ(vertices[2].position.x, 480.0f);
    EXPECT_FLOAT_EQ(vertices[4].position.y, 120.0f);
    EXPECT_FLOAT_EQ(vertices[1].uv.x, 0.6f) << "20 texels in from the sprite's left edge";
    EXPECT_FLOAT_EQ(vertices[4].uv.y, 0.2f);

    // Two borders of 20 do not fit into a height of 20, so both shrink to 10 and the inner rows
    // meet at y = 110.
    ui.image->GetComponent<RectTransform>()->SetSizeDelta({400, 20});
    const auto& squeezed = ui.Draw();
    EXPECT_FLOAT_EQ(squeezed[4].position.y, 110.0f) << "half the height each";
    EXPECT_FLOAT_EQ(squeezed[8].position.y, 110.0f);

    ui.image->sprite = HalfTextureSprite(50.0f);
    ui.image->GetComponent<RectTransform>()->SetSizeDelta({400, 200});
    EXPECT_FLOAT_EQ(ui.Draw()[1].position.x, 140.0f)
        << "a sprite of half the pixels per unit has twice the border";
}

TEST(ImageAspect, FitsTheSpriteByThePivot) {
    ImageScene ui;
    // The largest square that fits is 200 × 200, and the pivot keeps it at the left, so it ends at
    // x = 300.
    ui.image->preserveAspect = true; // a square sprite in a 400 × 200 rect, pivot at the bottom left
    const auto& vertices = ui.Draw();
    EXPECT_FLOAT_EQ(vertices[0].position.x, 100.0f);
    EXPECT_FLOAT_EQ(vertices[2].position.x, 300.0f);
    EXPECT_FLOAT_EQ(vertices[2].position.y, 300.0f);
}

TEST(ImageColor, PlainColorWithoutASpriteAndNothingWhenInvisible) {
    ImageScene ui;
    ui.image->sprite = nullptr;
    ui.image->color = {1, 0.5f, 0, 0.5f};
    ui.image->tint = {0.5f, 1, 1, 1};
    ui.list.Clear();
    // Collected by hand to pass a group alpha of 0.5. Colour, tint and that alpha multiply: red is
    // 1 × 0.5 and alpha is 0.5 × 1 × 0.5 = 0.25.
    ui.image->CollectInterface(ui.list, DrawKey{}, 0.5f);
    ui.list.SortAndBatch();
    ASSERT_EQ(ui.list.Commands().size(), 1u);
    EXPECT_EQ(ui.list.Commands()[0].key.texture, nullptr) << "white";
    EXPECT_EQ(ui.list.Vertices()[0].color, glm::vec4(0.5f, 0.5f, 0, 0.25f));
    EXPECT_EQ(ui.list.Vertices()[0].uv, glm::vec2(0, 0));

    ui.image->color.a = 0.0f;
    EXPECT_TRUE(ui.Draw().empty());
}

} // namespace
} // namespace rimshot
