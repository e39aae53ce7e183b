/*
 * Checks what DrawPlan decides from a sorted DrawList before anything is drawn: which shader a
 * command needs, whether it can go without blending or sampling, whether the frame's clear can
 * stand in for the first draw, and which part of the stencil a pass has to clear. No GL context is
 * needed, since only the plan is read. A test fills a list, calls SortAndBatch, hands it to Make
 * with a small test view and reads the commands back by index. Rectangles are in world units for
 * DrawPass::World and in pixels for Background and Overlay.
 */
#include "platform/render/DrawPlan.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rimshot {
namespace {

// A 100 × 200 pixel screen that shows the world from (-5, -10) to (5, 10): ten pixels a unit.
constexpr int kWidth = 100;
constexpr int kHeight = 200;

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};
const glm::vec4 kWhite{1, 1, 1, 1};

// World (x, y) lands on pixel (50 + 10x, 100 + 10y), so (-5, -10) is (0, 0) and (5, 10) is (100,
// 200). The spread starts at the world's origin, the middle of the screen. A negative radius, the
// default, means that no spread is running.
PlanView TestView(float spreadRadius = -1.0f) {
    PlanView view;
    view.worldToPixels = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(50.0f, 100.0f, 0.0f)),
                                    glm::vec3(10.0f, 10.0f, 1.0f));
    // Draws given in pixels need the way back to world units, since the spread's radius is
    // measured in those.
    view.pixelsToWorld = glm::inverse(view.worldToPixels);
    view.width = kWidth;
    view.height = kHeight;
    view.spreadOrigin = {0.0f, 0.0f};
    view.spreadRadius = spreadRadius;
    view.spreadEdge = 0.1f;
    return view;
}

// The defaults give a draw with no material, texture or mask, which the plan has to accept. Draws
// of the same pass get different orders, which fix their index in the plan.
DrawKey Key(DrawPass pass, const Material* material = nullptr, const Texture* texture = nullptr,
            MaskMode mask = MaskMode::None, int order = 0) {
    DrawKey key;
    key.pass = pass;
    key.material = material;
    key.texture = texture;
    key.mask = mask;
    key.sortingOrder = order;
    return key;
}

// A rectangle from min to max in the pass's coordinates, one color on every corner.
void AddRect(DrawList& list, const DrawKey& key, glm::vec2 min, glm::vec2 max, glm::vec4 color = kWhite) {
    list.Begin(key);
    list.AddQuad({{min.x, min.y, 0}, {0, 0}, color}, {{max.x, min.y, 0}, {1, 0}, color},
                 {{max.x, max.y, 0}, {1, 1}, color}, {{min.x, max.y, 0}, {0, 1}, color});
}

// The texels are all opaque, so when a draw with this picture is not planned as opaque, the plan
// went by there being a texture and not by its texels.
std::shared_ptr<Texture> Picture() {
    Image image(2, 2);
    image.Fill(kRed);
    return std::make_shared<Texture>(std::move(image));
}

// Gives names instead of numbers, so that a failed EXPECT_STREQ says which shader was planned.
// Without a default label the compiler can warn when a ShaderKind is added.
const char* NameOf(ShaderKind shader) {
    switch (shader) {
    case ShaderKind::Sprite:
        return "Sprite";
    case ShaderKind::Spread:
        return "Spread";
    case ShaderKind::Text:
        return "Text";
    case ShaderKind::Mask:
        return "Mask";
    }
    return "?";
}

struct SpreadCase {
    std::string name;
    float radius;
    glm::vec4 expand;
    DrawPass pass;
    glm::vec2 min; // the rectangle, in the pass's coordinates
    glm::vec2 max;
    ShaderKind shader;
    glm::vec4 color;
};

// What counts is how near and how far the rectangle's points are from (0, 0), against radius 3 and
// a soft edge of 0.1. From (4, 4) to (5, 5) the nearest is 5.66 away: outside, so "_Color". From
// (-1, -1) to (1, 1) the farthest is 1.41: inside, so "_ColorExpand". From (2, -1) to (4, 1) it
// goes from 2 to 4.12, across the rim. The thin cases, ending at 2.99 and starting at 3.11, miss
// the band from 3 to 3.1 but keep the Spread shader, so the plan needs a margin on both sides.
TEST(DrawPlan, SpreadMaterialsDrawAsPlainSpritesWhereTheSpreadMeetsNoneOrAllOfThem) {
    const std::vector<SpreadCase> cases{
        {"no spread running", -1.0f, kRed, DrawPass::World, {-1, -1}, {1, 1}, ShaderKind::Sprite, kBlue},
        {"the spread shows no other color",
         3.0f,
         kBlue,
         DrawPass::World,
         {2, 2},
         {4, 4},
         ShaderKind::Sprite,
         kBlue},
        {"beyond the rim", 3.0f, kRed, DrawPass::World, {4, 4}, {5, 5}, ShaderKind::Sprite, kBlue},
        {"wholly inside", 3.0f, kRed, DrawPass::World, {-1, -1}, {1, 1}, ShaderKind::Sprite, kRed},
        {"across the rim", 3.0f, kRed, DrawPass::World, {2, -1}, {4, 1}, ShaderKind::Spread, kBlue},
        {"just inside the soft edge",
         3.0f,
         kRed,
         DrawPass::World,
         {2.95f, 0},
         {2.99f, 0.01f},
         ShaderKind::Spread,
         kBlue},
        {"within the margin past the soft edge",
         3.0f,
         kRed,
         DrawPass::World,
         {3.11f, 0},
         {3.2f, 0.01f},
         ShaderKind::Spread,
         kBlue},
        // Pixels 40..60 × 90..110 are the world's -1..1: inside; the whole screen reaches past the rim.
        {"a screen pass inside, in pixels",
         3.0f,
         kRed,
         DrawPass::Background,
         {40, 90},
         {60, 110},
         ShaderKind::Sprite,
         kRed},
        {"a screen pass across, in pixels",
         3.0f,
         kRed,
         DrawPass::Overlay,
         {0, 0},
         {kWidth, kHeight},
         ShaderKind::Spread,
         kBlue},
    };
    DrawPlan plan;
    for (const SpreadCase& c : cases) {
        // "_Color" is blue in every case. Where expand is blue too, a plain sprite is enough even
        // though the rim at 3 runs through a rectangle reaching from 2.83 to 5.66.
        Material spread("Spread");
        spread.SetColor("_Color", kBlue);
        spread.SetColor("_ColorExpand", c.expand);
        DrawList list;
        AddRect(list, Key(c.pass, &spread), c.min, c.max);
        list.SortAndBatch();
        plan.Make(list, TestView(c.radius), kWhite);

        const CommandPlan& command = plan.Command(0);
        EXPECT_STREQ(NameOf(command.shader), NameOf(c.shader)) << c.name;
        EXPECT_EQ(command.color, c.color) << c.name;
    }
}

// What one draw is made of, and whether blending can stay off for it. That takes alpha 1 in the
// material and at the vertices, no texture and BlendMode::Alpha; after the first case, each breaks
// one of these.
struct OpacityCase {
    std::string name;
    BlendMode blend;
    glm::vec4 materialColor;
    glm::vec4 vertexColor;
    bool textured;
    bool opaque;
};

TEST(DrawPlan, OnlyUntexturedOpaqueAlphaBlendedDrawsLeaveBlendingOff) {
    const std::shared_ptr<Texture> picture = Picture();
    const std::vector<OpacityCase> cases{
        {"untextured and opaque", BlendMode::Alpha, kBlue, kWhite, false, true},
        {"a textured draw may have see-through texels", BlendMode::Alpha, kBlue, kWhite, true, false},
        {"a see-through material", BlendMode::Alpha, {0, 0, 1, 0.5f}, kWhite, false, false},
        {"a see-through vertex", BlendMode::Alpha, kBlue, {1, 1, 1, 0.99f}, false, false},
        {"additive adds to what is below", BlendMode::Additive, kBlue, kWhite, false, false},
    };
    DrawPlan plan;
    for (const OpacityCase& c : cases) {
        Material material;
        material.blend = c.blend;
        material.SetColor(c.materialColor);
        DrawList list;
        AddRect(list, Key(DrawPass::World, &material, c.textured ? picture.get() : nullptr), {-1, -1}, {1, 1},
                c.vertexColor);
        list.SortAndBatch();
        plan.Make(list, TestView(), kWhite);

        EXPECT_EQ(plan.Command(0).opaque, c.opaque) << c.name;
        EXPECT_EQ(plan.Command(0).textured, c.textured) << c.name;
    }
}

TEST(DrawPlan, NullEmptyAndWhiteTexturesDrawWithoutSampling) {
    const std::shared_ptr<Texture> picture = Picture();
    const auto empty = std::make_shared<Texture>(Image());
    // The empty texture matters because its pointer is not null: a null test alone would call it
    // textured. The white one would only multiply by 1.
    const std::vector<std::pair<const Texture*, bool>> cases{
        {nullptr, false}, {empty.get(), false}, {Texture::White().get(), false}, {picture.get(), true}};
    DrawPlan plan;
    for (const auto& [texture, textured] : cases) {
        DrawList list;
        AddRect(list, Key(DrawPass::World, nullptr, texture), {-1, -1}, {1, 1});
        list.SortAndBatch();
        plan.Make(list, TestView(), kWhite);
        EXPECT_EQ(plan.Command(0).textured, textured);
    }
}

TEST(DrawPlan, TextAndMaskWritesKeepTheirOwnShadersAndTextKnowsItsOutline) {
    Material plain("Text");
    Material outlined("Text");
    outlined.SetFloat("_OutlineWidth", 0.3f);
    DrawList list;
    // Orders 0, 1 and 2 keep the three draws apart and in this order, so Command(0) to Command(2)
    // below are the plain text, the outlined text and the mask.
    AddRect(list, Key(DrawPass::World, &plain, nullptr, MaskMode::None, 0), {-1, -1}, {1, 1});
    AddRect(list, Key(DrawPass::World, &outlined, nullptr, MaskMode::None, 1), {-1, -1}, {1, 1});
    AddRect(list, Key(DrawPass::World, nullptr, nullptr, MaskMode::WriteMask, 2), {-1, -1}, {1, 1});
    list.SortAndBatch();
    DrawPlan plan;
    plan.Make(list, TestView(), kWhite);

    EXPECT_STREQ(NameOf(plan.Command(0).shader), "Text");
    EXPECT_FALSE(plan.Command(0).outlined);
    EXPECT_STREQ(NameOf(plan.Command(1).shader), "Text");
    EXPECT_TRUE(plan.Command(1).outlined);
    EXPECT_STREQ(NameOf(plan.Command(2).shader), "Mask");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(plan.Command(i).opaque) << "command " << i;
    }
}

// A quad to draw and whether the clear can stand in for it. The initializers go by position and
// byClear comes last, so the cases spell out the defaults before it.
struct FillCase {
    std::string name;
    DrawPass pass;
    std::vector<DrawVertex> corners; // bottom left, bottom right, top right, top left
    bool textured = false;
    glm::vec4 materialColor = kBlue;
    MaskMode mask = MaskMode::None;
    bool byClear;
};

std::vector<DrawVertex> Corners(glm::vec2 min, glm::vec2 max, glm::vec4 color = kWhite) {
    return {{{min.x, min.y, 0}, {0, 0}, color},
            {{max.x, min.y, 0}, {1, 0}, color},
            {{max.x, max.y, 0}, {1, 1}, color},
            {{min.x, max.y, 0}, {0, 1}, color}};
}

// To become the clear, the draw has to cover the whole screen in one flat, opaque, unmasked color,
// in a pass drawn before the post effects. Edges exactly on the border count as covering: the
// world quad from (-5, -10) to (5, 10) lands on pixels 0..100 × 0..200. The quad ending at 99
// leaves a column open.
TEST(DrawPlan, AFlatOpaqueFirstDrawOverTheWholeScreenBecomesTheClear) {
    std::vector<DrawVertex> twoColors = Corners({0, 0}, {kWidth, kHeight});
    twoColors[2].color = kRed;
    // A diamond whose box covers the screen leaves its corners uncovered.
    const std::vector<DrawVertex> diamond{{{50, -100, 0}, {0, 0}, kWhite},
                                          {{150, 100, 0}, {1, 0}, kWhite},
                                          {{50, 300, 0}, {1, 1}, kWhite},
                                          {{-50, 100, 0}, {0, 1}, kWhite}};
    const std::vector<FillCase> cases{
        {"the background image", DrawPass::Background, Corners({0, 0}, {kWidth, kHeight}), false, kBlue,
         MaskMode::None, true},
        {"reaching past the screen", DrawPass::Background, Corners({-5, -5}, {kWidth + 5, kHeight + 5}),
         false, kBlue, MaskMode::None, true},
        {"a world quad over the whole view", DrawPass::World, Corners({-5, -10}, {5, 10}), false, kBlue,
         MaskMode::None, true},
        {"a pixel short", DrawPass::Background, Corners({0, 0}, {kWidth - 1, kHeight}), false, kBlue,
         MaskMode::None, false},
        {"two colors", DrawPass::Background, twoColors, false, kBlue, MaskMode::None, false},
        {"textured", DrawPass::Background, Corners({0, 0}, {kWidth, kHeight}), true, kBlue, MaskMode::None,
         false},
        {"see-through",
         DrawPass::Background,
         Corners({0, 0}, {kWidth, kHeight}),
         false,
         {0, 0, 1, 0.5f},
         MaskMode::None,
         false},
        {"inside a mask", DrawPass::Background, Corners({0, 0}, {kWidth, kHeight}), false, kBlue,
         MaskMode::InsideMask, false},
        {"in the overlay, drawn after the post effects", DrawPass::Overlay,
         Corners({0, 0}, {kWidth, kHeight}), false, kBlue, MaskMode::None, false},
        {"a diamond", DrawPass::Background, diamond, false, kBlue, MaskMode::None, false},
    };
    const std::shared_ptr<Texture> picture = Picture();
    DrawPlan plan;
    for (const FillCase& c : cases) {
        Material material;
        material.SetColor(c.materialColor);
        DrawList list;
        list.Begin(Key(c.pass, &material, c.textured ? picture.get() : nullptr, c.mask));
        list.AddQuad(c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
        list.SortAndBatch();
        // kRed is the frame's own clear color. It has to stay in place unless the draw is taken
        // over, and then the material's blue replaces it.
        plan.Make(list, TestView(), kRed);

        EXPECT_EQ(plan.Command(0).byClear, c.byClear) << c.name;
        EXPECT_EQ(plan.ClearDrawsACommand(), c.byClear) << c.name;
        EXPECT_EQ(plan.ClearColor(), c.byClear ? kBlue : kRed) << c.name;
    }
}

TEST(DrawPlan, TheFillClearsInPremultipliedTintAndOnlyAsTheFirstDraw) {
    Material material;
    // Material times vertex color: (0.5 × 0.5, 1 × 0.5, 0.25 × 1) = (0.25, 0.5, 0.25). Floats hold
    // these values exactly, so EXPECT_EQ will do. With alpha 1, premultiplying changes nothing.
    material.SetColor({0.5f, 1.0f, 0.25f, 1.0f});
    DrawList list;
    AddRect(list, Key(DrawPass::Background, &material, nullptr, MaskMode::None, 0), {0, 0}, {kWidth, kHeight},
            {0.5f, 0.5f, 1.0f, 1.0f});
    AddRect(list, Key(DrawPass::Background, &material, nullptr, MaskMode::None, 1), {0, 0},
            {kWidth, kHeight});
    list.SortAndBatch();
    DrawPlan plan;
    plan.Make(list, TestView(), kRed);

    EXPECT_TRUE(plan.Command(0).byClear);
    EXPECT_EQ(plan.ClearColor(), glm::vec4(0.25f, 0.5f, 0.25f, 1.0f));
    EXPECT_FALSE(plan.Command(1).byClear) << "a later fill is drawn over what came before";
}

struct SpreadFillCase {
    std::string name;
    float radius;
    bool disc;       // the clear stands for the fill and a disc is drawn on it
    bool toExpand;   // the clear shows "_ColorExpand", the disc's mesh the ring outside it
    glm::vec4 clear; // what the frame is cleared to
};

TEST(DrawPlan, ASpreadPartlyOverTheFlatBackgroundClearsToTheColorOfMostOfItAndLeavesTheDiscToDraw) {
    const glm::vec4 half{0.5f, 0.5f, 0.5f, 1.0f};
    // The screen is 10 × 20 units around the spread's origin, with its corners 11.2 away. Radius 3
    // covers about 28 of the 200 square units, so the clear takes "_Color" and the disc is drawn
    // on it. Radius 9, cut off at the sides, covers about 170, so the clear takes "_ColorExpand"
    // and the part outside is drawn. Radius 100 reaches past the corners, and the clear alone is
    // enough.
    const std::vector<SpreadFillCase> cases{
        {"no spread running", -1.0f, false, false, half * kBlue},
        {"across the screen", 3.0f, true, false, half * kBlue},
        {"over most of the screen", 9.0f, true, true, half * kWhite},
        {"over the whole screen", 100.0f, false, false, half * kWhite},
    };
    DrawPlan plan;
    for (const SpreadFillCase& c : cases) {
        Material spread("Spread");
        spread.SetColor("_Color", kBlue);
        spread.SetColor("_ColorExpand", kWhite);
        DrawList list;
        AddRect(list, Key(DrawPass::Background, &spread), {0, 0}, {kWidth, kHeight}, half);
        list.SortAndBatch();
        plan.Make(list, TestView(c.radius), kRed);

        EXPECT_TRUE(plan.Command(0).byClear) << c.name;
        EXPECT_EQ(plan.ClearColor(), glm::vec4(glm::vec3(c.clear), 1.0f)) << c.name;
        EXPECT_EQ(plan.ClearSpread().material, c.disc ? &spread : nullptr) << c.name;
        if (c.disc) {
            EXPECT_EQ(plan.ClearSpread().vertexColor, half) << c.name;
            EXPECT_EQ(plan.ClearSpread().clearsToExpand, c.toExpand) << c.name;
        }
    }
}

TEST(DrawPlan, TwoTrianglesOnTheScreenCornersFillItOnlyAlongOneDiagonal) {
    const std::vector<DrawVertex> c = Corners({0, 0}, {kWidth, kHeight});
    // Corner 0 is bottom left, 1 bottom right, 2 top right and 3 top left. Two triangles cover the
    // rectangle when they lie on either side of the same diagonal, 0-2 or 1-3.
    const auto planOf = [&](const std::vector<uint16_t>& triangles) {
        DrawList list;
        list.Begin(Key(DrawPass::Background));
        list.AddTriangles(c.data(), 4, triangles.data(), 6);
        list.SortAndBatch();
        DrawPlan plan;
        plan.Make(list, TestView(), kRed);
        return plan.Command(0).byClear;
    };
    EXPECT_TRUE(planOf({0, 1, 2, 0, 2, 3}));
    EXPECT_TRUE(planOf({0, 1, 3, 1, 2, 3}));
    // Triangle 0, 1, 2 misses the top left and 1, 2, 3 the bottom left, so the quarter between
    // corners 0 and 3 and the middle stays open although all four corners are used.
    EXPECT_FALSE(planOf({0, 1, 2, 1, 2, 3})) << "crossing diagonals leave a corner open";
    EXPECT_FALSE(planOf({0, 1, 2, 0, 1, 2})) << "one half drawn twice";
}

TEST(DrawPlan, TheStencilIsClearedOnlyAroundThePassesDrawsInsideAMask) {
    DrawList list;
    AddRect(list, Key(DrawPass::Background, nullptr, nullptr, MaskMode::WriteMask), {0, 0},
            {kWidth, kHeight});
    // World -1..1 × -2..0 is pixels 40..60 × 80..100; and a second one partly off the screen.
    AddRect(list, Key(DrawPass::World, nullptr, nullptr, MaskMode::InsideMask), {-1, -2}, {1, 0});
    AddRect(list, Key(DrawPass::World, nullptr, nullptr, MaskMode::InsideMask, 1), {0, 8}, {7, 12});
    AddRect(list, Key(DrawPass::Overlay, nullptr, nullptr, MaskMode::InsideMask), {10.5f, 20.5f}, {30, 40});
    list.SortAndBatch();
    DrawPlan plan;
    plan.Make(list, TestView(), kRed);

    EXPECT_TRUE(plan.StencilArea(DrawPass::Background).IsEmpty()) << "no draw there reads the mask";
    const PixelRect world = plan.StencilArea(DrawPass::World);
    // Both world draws share one area: pixels 40..120 × 80..220, grown by a pixel on every side
    // and then cut to the screen, which leaves 39..100 × 79..200.
    EXPECT_EQ(world.x, 39);
    EXPECT_EQ(world.y, 79);
    EXPECT_EQ(world.width, kWidth - 39) << "clamped to the screen";
    EXPECT_EQ(world.height, kHeight - 79);
    const PixelRect overlay = plan.StencilArea(DrawPass::Overlay);
    // 10.5 rounds down to 10 and the extra pixel makes it 9. The far side is 30 + 1 = 31, so the
    // width is 22; the height goes from 19 to 41 in the same way.
    EXPECT_EQ(overlay.x, 9);
    EXPECT_EQ(overlay.y, 19);
    EXPECT_EQ(overlay.width, 22);
    EXPECT_EQ(overlay.height, 22);
}

TEST(DrawPlan, AnEmptyListPlansNothing) {
    DrawList list;
    list.SortAndBatch();
    DrawPlan plan;
    plan.Make(list, TestView(), kRed);
    EXPECT_FALSE(plan.ClearDrawsACommand());
    EXPECT_EQ(plan.ClearColor(), kRed);
    EXPECT_TRUE(plan.StencilArea(DrawPass::World).IsEmpty());
}

} // namespace
} // namespace rimshot
