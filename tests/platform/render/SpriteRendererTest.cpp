/*
 * Checks where a sprite renderer says it is and what it adds to a draw list, using one 1 × 0.4
 * unit sprite with uneven borders. Bounds are read straight from the renderer after changes to its
 * transform, its parents or its own fields. Geometry is read from the list's vertices right after
 * Collect, while draw commands are looked at once SortAndBatch has run. The fixture holds the
 * scene that the renderers live in and the list they write to, and both start empty for each test.
 */
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Scene.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rimshot {
namespace {

// A ten-thousandth of a unit is a hundredth of a pixel at the 100 pixels a unit used here.
constexpr float kTolerance = 1e-4f;

// 100 × 40 pixels at 100 pixels a unit: 1 × 0.4 units. Border: 20 left, 10 bottom, 30 right, 10 top.
std::shared_ptr<Sprite> BarSprite(glm::vec2 pivot = glm::vec2(0.5f)) {
    // One texture serves all calls, while the sprite is made anew with its own pivot. Sprites from
    // two calls therefore do not differ by texture when they are batched.
    static const auto texture = std::make_shared<Texture>(Image(100, 40));
    return Sprite::FromTexture(texture, 100.0f, pivot, {20.0f, 10.0f, 30.0f, 10.0f});
}

void ExpectBounds(const Bounds& actual, const Bounds& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, kTolerance);
    EXPECT_NEAR(actual.min.y, expected.min.y, kTolerance);
    EXPECT_NEAR(actual.max.x, expected.max.x, kTolerance);
    EXPECT_NEAR(actual.max.y, expected.max.y, kTolerance);
}

// The test framework builds a new fixture for each test, so no objects or vertices carry over.
class SpriteTest : public ::testing::Test {
protected:
    // The scene keeps the object, and the returned reference is good only while the scene holds
    // it. A null sprite is accepted, which the test of drawing nothing relies on.
    SpriteRenderer& AddRenderer(std::shared_ptr<Sprite> sprite) {
        SceneObject& object = scene.CreateObject("Sprite");
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = std::move(sprite);
        return renderer;
    }

    Scene scene;
    DrawList list;
};

// One change to a renderer and the world bounds that must follow. Unless the change says
// otherwise, the sprite starts at the origin with a centred pivot, spanning -0.5 to 0.5 across and
// -0.2 to 0.2 up.
struct BoundsCase {
    const char* name;
    std::function<void(SpriteRenderer&)> change; // applied just before the bounds are read
    Bounds expected;
};

class SpriteBounds : public SpriteTest, public ::testing::WithParamInterface<BoundsCase> {};

// The first read is thrown away on purpose: if the renderer held on to those bounds, the second
// read would return them and fail the comparison.
TEST_P(SpriteBounds, FollowTheTransformAtOnce) {
    SpriteRenderer& renderer = AddRenderer(BarSprite());
    (void)renderer.WorldBounds();
    GetParam().change(renderer);
    ExpectBounds(renderer.WorldBounds(), GetParam().expected);
}

Transform& TransformOf(SpriteRenderer& renderer) {
    return renderer.Owner().transform;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SpriteBounds,
    ::testing::Values(BoundsCase{"Moved",
                                 [](SpriteRenderer& r) {
                                     // The half extents 0.5 and 0.2 are laid around (1, 2), giving
                                     // 0.5 to 1.5 across and 1.8 to 2.2 up.
                                     TransformOf(r).SetPosition({1, 2, 0});
                                 },
                                 {{0.5f, 1.8f}, {1.5f, 2.2f}}},
                      BoundsCase{"Scaled",
                                 [](SpriteRenderer& r) {
                                     // Each axis scales by its own factor: 0.5 × 2 is 1 across and
                                     // 0.2 × 3 is 0.6 up.
                                     TransformOf(r).SetLocalScale({2, 3, 1});
                                 },
                                 {{-1.0f, -0.6f}, {1.0f, 0.6f}}},
                      BoundsCase{"TurnedAQuarter",
                                 [](SpriteRenderer& r) {
                                     // A quarter turn swaps the half extents, so the long side now
                                     // stands upright.
                                     TransformOf(r).SetEulerAngles({0, 0, 90});
                                 },
                                 {{-0.2f, -0.5f}, {0.2f, 0.5f}}},
                      // Each corner is 0.5 + 0.2 along the diagonal from the centre: 0.7 / √2 on both axes.
                      BoundsCase{"TurnedAnEighth",
                                 [](SpriteRenderer& r) {
                                     TransformOf(r).SetEulerAngles({0, 0, 45});
                                 },
                                 {{-0.494975f, -0.494975f}, {0.494975f, 0.494975f}}},
                      BoundsCase{"UnderAScaledParent",
                                 [](SpriteRenderer& r) {
                                     SceneObject& parent = r.GetScene().CreateObject("Parent");
                                     parent.transform.SetLocalScale({2, 2, 1});
                                     // With false the child's local scale stays 1, so it takes on
                                     // the parent's 2 and becomes 2 units wide. Keeping its world
                                     // size instead would leave it 1 unit wide and miss the
                                     // expected 1 to 3.
                                     TransformOf(r).SetParent(&parent.transform, false);
                                     // Local x 1 under a scale of 2 lies at world x 2, the middle
                                     // of the expected bounds.
                                     TransformOf(r).SetLocalPosition({1, 0, 0});
                                 },
                                 {{1.0f, -0.4f}, {3.0f, 0.4f}}},
                      BoundsCase{"StandingOnItsPivot",
                                 [](SpriteRenderer& r) {
                                     // A pivot at the bottom centre puts the whole height above
                                     // the object's position: 0 to 0.4 instead of -0.2 to 0.2.
                                     r.sprite = BarSprite({0.5f, 0.0f});
                                 },
                                 {{-0.5f, 0.0f}, {0.5f, 0.4f}}},
                      BoundsCase{"FlippedAboutACornerPivot",
                                 [](SpriteRenderer& r) {
                                     r.sprite = BarSprite({0.0f, 0.0f});
                                     // The flip mirrors about the pivot, not about the picture's
                                     // centre: 0 to 1 becomes -1 to 0. With a centred pivot the
                                     // bounds would not change and the case would show nothing.
                                     r.flipX = true;
                                 },
                                 {{-1.0f, 0.0f}, {0.0f, 0.4f}}},
                      BoundsCase{"SlicedToItsSize",
                                 [](SpriteRenderer& r) {
                                     r.sprite = BarSprite({0.0f, 0.0f});
                                     r.drawMode = SpriteDrawMode::Sliced;
                                     // In sliced mode this size replaces the sprite's own 1 × 0.4.
                                     // From the corner pivot at (1, 1) it reaches to (4, 2).
                                     r.size = {3, 1};
                                     TransformOf(r).SetPosition({1, 1, 0});
                                 },
                                 {{1.0f, 1.0f}, {4.0f, 2.0f}}},
                      BoundsCase{"WithoutASpriteAPointAtItsPosition",
                                 [](SpriteRenderer& r) {
                                     // Bounds without a sprite shrink to the position, with min
                                     // equal to max, and do not stay at the origin.
                                     r.sprite = nullptr;
                                     TransformOf(r).SetPosition({3, -1, 0});
                                 },
                                 {{3.0f, -1.0f}, {3.0f, -1.0f}}}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

// The bounds were read, then an object above moved: they follow it, and the view check sees it.
TEST_F(SpriteTest, BoundsFollowAMovedGrandparent) {
    SceneObject& grandparent = scene.CreateObject("Grandparent");
    SceneObject& parent = scene.CreateObject("Parent", &grandparent.transform);
    SpriteRenderer& renderer = AddRenderer(BarSprite());
    // Attached without keeping its world placement; as every object still stands at the origin
    // unscaled, the first bounds are the sprite's own.
    renderer.Owner().transform.SetParent(&parent.transform, false);
    ExpectBounds(renderer.WorldBounds(), {{-0.5f, -0.2f}, {0.5f, 0.2f}});
    grandparent.transform.SetPosition({10, 0, 0});
    ExpectBounds(renderer.WorldBounds(), {{9.5f, -0.2f}, {10.5f, 0.2f}});
    // The sprite sits at the parent's own origin, so the stretch leaves its centre at x 10 and
    // only doubles its half width from 0.5 to 1.
    parent.transform.SetLocalScale({2, 1, 1});
    ExpectBounds(renderer.WorldBounds(), {{9.0f, -0.2f}, {11.0f, 0.2f}});
}

// Four shared corners and six indices make the two triangles of the quad. Vertices and indices can
// be read straight after Collect, but the single command is checked after sorting.
TEST_F(SpriteTest, SimpleDrawIsOneQuadWithTheSpritesTextureAndColor) {
    SpriteRenderer& renderer = AddRenderer(BarSprite());
    renderer.color = {1.0f, 0.5f, 0.25f, 0.5f};
    renderer.sortingOrder = 3;
    renderer.Collect(list);
    ASSERT_EQ(list.Vertices().size(), 4u);
    EXPECT_EQ(list.Indices().size(), 6u);
    for (const DrawVertex& v : list.Vertices()) {
        EXPECT_EQ(v.color, renderer.color);
        // Left edge at u 0, right edge at u 1.
        EXPECT_NEAR(v.uv.x, v.position.x < 0.0f ? 0.0f : 1.0f, kTolerance);
    }
    list.SortAndBatch();
    ASSERT_EQ(list.Commands().size(), 1u);
    // Compared by address: the command must refer to the sprite's own texture, not to an equal
    // one.
    EXPECT_EQ(list.Commands()[0].key.texture, renderer.sprite->texture.get());
    EXPECT_EQ(list.Commands()[0].key.sortingOrder, 3);
}

// Only the texture coordinates trade sides, as the centred pivot keeps the quad in place: the left
// edge shows u 1 and the bottom edge v 1.
TEST_F(SpriteTest, FlippingMirrorsThePicture) {
    SpriteRenderer& renderer = AddRenderer(BarSprite());
    renderer.flipX = true;
    renderer.flipY = true;
    renderer.Collect(list);
    for (const DrawVertex& v : list.Vertices()) {
        EXPECT_NEAR(v.uv.x, v.position.x < 0.0f ? 1.0f : 0.0f, kTolerance);
        EXPECT_NEAR(v.uv.y, v.position.y < 0.0f ? 1.0f : 0.0f, kTolerance);
    }
}

// The layer list is shared by the whole program, so it is set before the renderer is made and put
// back to the single default at the end. Default stands third here, so a new renderer that simply
// took the first layer would fail. The checks between are non-fatal, which lets the last line run
// even when one of them fails.
TEST_F(SpriteTest, ANewRendererDrawsOnDefaultWhereverItStandsInTheList) {
    SortingLayers::Set({"Background", "Shadow", "Default", "Front"});
    SpriteRenderer& renderer = AddRenderer(BarSprite());
    EXPECT_EQ(renderer.SortingLayerName(), "Default");
    EXPECT_GT(renderer.sortingLayer, SortingLayers::Index("Background"));
    SortingLayers::Set({"Default"});
}

TEST_F(SpriteTest, WithoutASpriteNothingIsDrawn) {
    AddRenderer(nullptr).Collect(list);
    EXPECT_TRUE(list.Vertices().empty());
}

// One column (or row) of a 9-sliced draw: where it lies and the part of the texture it shows.
struct Span {
    float from;
    float to;
    float uvFrom;
    float uvTo;
};

// A sliced size and the grid it should give, columns from left to right and rows from bottom to
// top. A column or row of no width is left out of the lists, so the number of quads drops with it:
// 3 × 3 for the wide case, 2 × 3 for the narrow one and 2 × 2 when only the borders fit.
struct SlicedCase {
    const char* name;
    glm::vec2 size;
    std::vector<Span> columns;
    std::vector<Span> rows;
};

// All four values must agree, so a cell in the right place with the wrong part of the picture does
// not match.
bool Matches(const Span& span, float from, float to, float uvFrom, float uvTo) {
    return std::abs(span.from - from) < kTolerance && std::abs(span.to - to) < kTolerance &&
           std::abs(span.uvFrom - uvFrom) < kTolerance && std::abs(span.uvTo - uvTo) < kTolerance;
}

class SlicedGeometry : public SpriteTest, public ::testing::WithParamInterface<SlicedCase> {};

// Each quad must be one cell of the expected grid: its corners at the cuts and its texture coordinates
// those of the cuts, so the borders show their own pixels at their own size.
TEST_P(SlicedGeometry, KeepsTheBordersAndStretchesTheMiddle) {
    const SlicedCase& c = GetParam();
    SpriteRenderer& renderer = AddRenderer(BarSprite());
    renderer.drawMode = SpriteDrawMode::Sliced;
    renderer.size = c.size;
    renderer.Collect(list);
    const auto& vertices = list.Vertices();
    // Fatal, because the loop below reads whole quads of four vertices. The wide case expects 36
    // vertices.
    ASSERT_EQ(vertices.size(), c.columns.size() * c.rows.size() * 4);
    std::vector<std::pair<size_t, size_t>> cells;
    for (size_t quad = 0; quad < vertices.size(); quad += 4) {
        const DrawVertex& bl = vertices[quad];
        // The third vertex lies diagonally opposite the first, so these two fix the quad's extent
        // on both axes.
        const DrawVertex& tr = vertices[quad + 2];
        // Looking the cell up instead of counting along leaves the renderer free to emit its quads
        // in whatever order it likes.
        const auto column = std::find_if(c.columns.begin(), c.columns.end(), [&](const Span& s) {
            return Matches(s, bl.position.x, tr.position.x, bl.uv.x, tr.uv.x);
        });
        const auto row = std::find_if(c.rows.begin(), c.rows.end(), [&](const Span& s) {
            return Matches(s, bl.position.y, tr.position.y, bl.uv.y, tr.uv.y);
        });
        ASSERT_NE(column, c.columns.end())
            << "x " << bl.position.x << ".." << tr.position.x << " u " << bl.uv.x;
        ASSERT_NE(row, c.rows.end()) << "y " << bl.position.y << ".." << tr.position.y << " v " << bl.uv.y;
        cells.emplace_back(column - c.columns.begin(), row - c.rows.begin());
    }
    // Unique finds only neighbouring repeats, hence the sort. As the number of quads already
    // equals the number of cells, no repeat means that every cell was drawn exactly once.
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(std::unique(cells.begin(), cells.end()), cells.end()) << "a cell drawn twice";
}

// Borders in units: 0.2 left, 0.3 right, 0.1 bottom and top; in uv: 0.2 and 0.3 across, 0.25 up and down.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SlicedGeometry,
    ::testing::Values(
        SlicedCase{"Wide",
                   {3.0f, 1.0f},
                   {{-1.5f, -1.3f, 0.0f, 0.2f}, {-1.3f, 1.2f, 0.2f, 0.7f}, {1.2f, 1.5f, 0.7f, 1.0f}},
                   {{-0.5f, -0.4f, 0.0f, 0.25f}, {-0.4f, 0.4f, 0.25f, 0.75f}, {0.4f, 0.5f, 0.75f, 1.0f}}},
        // 0.25 across cannot hold 0.2 + 0.3 of border: both halve and the middle column vanishes.
        SlicedCase{"NarrowerThanItsBorders",
                   {0.25f, 1.0f},
                   {{-0.125f, -0.025f, 0.0f, 0.2f}, {-0.025f, 0.125f, 0.7f, 1.0f}},
                   {{-0.5f, -0.4f, 0.0f, 0.25f}, {-0.4f, 0.4f, 0.25f, 0.75f}, {0.4f, 0.5f, 0.75f, 1.0f}}},
        SlicedCase{"ExactlyItsBorders",
                   {0.5f, 0.2f},
                   {{-0.25f, -0.05f, 0.0f, 0.2f}, {-0.05f, 0.25f, 0.7f, 1.0f}},
                   {{-0.1f, 0.0f, 0.0f, 0.25f}, {0.0f, 0.1f, 0.75f, 1.0f}}}),
    [](const ::testing::TestParamInfo<SlicedCase>& info) { return std::string(info.param.name); });

// The size is in local units: 3 × 1 under a scale of 2 becomes 6 × 2 in the world, for the
// vertices and the bounds alike.
TEST_F(SpriteTest, SlicedSizeIsScaledByTheTransformLikeEverythingElse) {
    SpriteRenderer& renderer = AddRenderer(BarSprite());
    renderer.drawMode = SpriteDrawMode::Sliced;
    renderer.size = {3.0f, 1.0f};
    renderer.Owner().transform.SetLocalScale({2.0f, 2.0f, 1.0f});
    renderer.Collect(list);
    // Starting from zero works because the sprite is centred on the origin, so its left edge is
    // negative.
    float left = 0.0f;
    for (const DrawVertex& v : list.Vertices()) {
        left = std::min(left, v.position.x);
    }
    EXPECT_NEAR(left, -3.0f, kTolerance);
    ExpectBounds(renderer.WorldBounds(), {{-3.0f, -1.0f}, {3.0f, 1.0f}});
}

// The masked sprite is collected first, so an unsorted list would draw it before the mask had been
// written. Both use the same texture, and the two still have to come out as separate commands
// because their mask modes differ.
TEST_F(SpriteTest, AMaskDrawsBeforeTheSpritesItLimits) {
    SceneObject& object = scene.CreateObject("Masked");
    SpriteRenderer& inside = object.AddComponent<SpriteRenderer>();
    inside.sprite = BarSprite();
    inside.maskInteraction = MaskMode::InsideMask;
    inside.sortingOrder = 1;
    SpriteMask& mask = scene.CreateObject("Mask").AddComponent<SpriteMask>();
    mask.sprite = BarSprite();
    mask.Owner().transform.SetLocalScale({2.0f, 2.0f, 1.0f});

    inside.Collect(list); // submitted first, drawn second
    mask.Collect(list);
    list.SortAndBatch();
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_EQ(list.Commands()[0].key.mask, MaskMode::WriteMask);
    EXPECT_EQ(list.Commands()[1].key.mask, MaskMode::InsideMask);
    // A mask's bounds follow its sprite and its transform: twice the half extents 0.5 and 0.2.
    ExpectBounds(mask.WorldBounds(), {{-1.0f, -0.4f}, {1.0f, 0.4f}});
}

} // namespace
} // namespace rimshot
