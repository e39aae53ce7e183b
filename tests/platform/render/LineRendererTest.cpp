/*
 * Drives a LineRenderer through its public interface and checks the geometry and bounds it
 * produces. A test sets points, width curve, multiplier, colours or caps on a line in its own
 * scene, then either calls Collect and examines the vertices and commands in the DrawList, or
 * reads WorldBounds. Expected numbers are worked out by hand from the half-width, which is curve
 * value times multiplier divided by two. Parameterised suites run one body over a table of cases,
 * for the width curve, the point count and the bounds after a change.
 */
#include "platform/render/LineRenderer.h"
#include "platform/core/Scene.h"
#include "support/LogCapture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace rimshot {
namespace {

constexpr float kTolerance = 1e-4f;

// GoogleTest builds a new fixture for each test, so points, widths and collected vertices never
// carry over from one test or parameter to the next.
class LineTest : public ::testing::Test {
protected:
    LineTest() : line(scene.CreateObject("Line").AddComponent<LineRenderer>()) {}

    // Must stay declared before line: members are initialised in declaration order, and line is
    // bound to a component created through this scene.
    Scene scene;
    LineRenderer& line;
    DrawList list;
};

struct WidthCase {
    float t;
    float width;
};

// LineTest supplies the line and WithParamInterface supplies GetParam; TEST_P needs both from one
// class.
class WidthCurve : public LineTest, public ::testing::WithParamInterface<WidthCase> {};

// A wire's profile: 0.6 at the start, 0.4 in the middle, 0.2 at the end, flat at the ends and sloping
// −0.4 per unit through the middle, doubled by the multiplier.
TEST_P(WidthCurve, IsTheCurveTimesTheMultiplier) {
    // Each key is time, value and two tangents. Doubling happens after the curve is read, so time
    // −1 takes the first key's 0.6 and gives 1.2.
    line.widthCurve =
        KeyCurve{{0.0f, 0.6f, 0.0f, 0.0f}, {0.5f, 0.4f, -0.4f, -0.4f}, {1.0f, 0.2f, 0.0f, 0.0f}};
    line.widthMultiplier = 2.0f;
    EXPECT_NEAR(line.WidthAt(GetParam().t), GetParam().width, kTolerance) << "at t " << GetParam().t;
}

// Between keys: h00·v0 + h10·dt·m0 + h01·v1 + h11·dt·m1 with dt 0.5; halfway through a segment the basis
// is 0.5, 0.125, 0.5, −0.125.
INSTANTIATE_TEST_SUITE_P(Keys, WidthCurve,
                         ::testing::Values(WidthCase{-1.0f, 1.2f}, // before the first key: its value
                                           WidthCase{0.0f, 1.2f},  // on the keys: their values
                                           WidthCase{0.5f, 0.8f},  //
                                           WidthCase{1.0f, 0.4f},  //
                                           WidthCase{2.0f, 0.4f},  // after the last key
                                           // 0.5·0.6 + 0.5·0.4 + (−0.125)·0.5·(−0.4) = 0.525, doubled
                                           WidthCase{0.25f, 1.05f},
                                           // 0.5·0.4 + 0.125·0.5·(−0.4) + 0.5·0.2 = 0.275, doubled
                                           WidthCase{0.75f, 0.55f}));

// The vector is a temporary that is gone once the SetPositions statement ends, before Collect
// runs, so these tests also rely on the line keeping its own points.
std::vector<glm::vec3> Points(std::initializer_list<glm::vec3> points) {
    return points;
}

TEST_F(LineTest, EachPointIsAsWideAsTheCurveAtItsIndexFraction) {
    // Unevenly spaced points: the width goes by index (0, 0.5, 1), not by distance.
    line.SetPositions(Points({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}}));
    // Both tangents equal the slope (0.6 − 0.2) / 1, which makes the cubic a straight line: widths
    // 0.2, 0.4, 0.6 at the three points. Going by distance, the middle point would sit at 1/5 and
    // be 0.28 wide instead of 0.4.
    line.widthCurve = KeyCurve{{0.0f, 0.2f, 0.4f, 0.4f}, {1.0f, 0.6f, 0.4f, 0.4f}};
    line.Collect(list);
    const std::vector<float> halfWidths{0.1f, 0.2f, 0.3f};
    ASSERT_EQ(list.Vertices().size(), 8u); // two quads
    for (const DrawVertex& v : list.Vertices()) {
        // The line runs along x, so a vertex shares its point's x; the cuts at 0.5 and 3 separate
        // the points at 0, 1 and 5.
        const size_t point = v.position.x < 0.5f ? 0 : v.position.x < 3.0f ? 1 : 2;
        EXPECT_NEAR(std::abs(v.position.y), halfWidths[point], kTolerance) << "at x " << v.position.x;
    }
}

TEST_F(LineTest, ColorBlendsFromStartToEndByPointLikeTheWidth) {
    line.SetPositions(Points({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}}));
    // Red and alpha fall while blue rises, so a swapped end shows up in every channel. The middle
    // point must be an even mix, 0.5 each; by distance its red would be 0.8.
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 0};
    line.Collect(list);
    for (const DrawVertex& v : list.Vertices()) {
        const float t = v.position.x < 0.5f ? 0.0f : v.position.x < 3.0f ? 0.5f : 1.0f;
        EXPECT_NEAR(v.color.r, 1.0f - t, kTolerance);
        EXPECT_NEAR(v.color.b, t, kTolerance);
        EXPECT_NEAR(v.color.a, 1.0f - t, kTolerance);
    }
}

TEST_F(LineTest, ACornerKeepsTheWidthOfBothLegs) {
    // Right, then up: the outer corner lies on the mitre, √2 half-widths out.
    line.SetPositions(Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    line.widthMultiplier = 0.5f;
    line.Collect(list);
    bool sawOuterCorner = false;
    for (const DrawVertex& v : list.Vertices()) {
        // The half-width is 0.25, so the corner at (1, 0) moves out by 0.25 on both axes to (1.25,
        // −0.25), which is 0.25·√2 ≈ 0.354 away.
        if (glm::distance(glm::vec2(v.position), glm::vec2(1.25f, -0.25f)) < kTolerance) {
            sawOuterCorner = true;
        }
    }
    EXPECT_TRUE(sawOuterCorner);
}

TEST_F(LineTest, SharpTurnsAndRepeatedPointsStayNearTheLine) {
    // The repeated points form segments of no length, which have no direction to normalise, and
    // the turn at x = 1 almost doubles back, where an unlimited mitre would shoot far away.
    const std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0.001f, 0}, {0, 0.001f, 0}};
    line.SetPositions(points);
    line.capVertices = 4;
    line.Collect(list);
    // With no vertices the loop below would check nothing and pass.
    ASSERT_FALSE(list.Vertices().empty());
    for (const DrawVertex& v : list.Vertices()) {
        // Comes before the distance check because std::min keeps its first argument when the
        // second is NaN, which would hide the real cause behind a huge distance.
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        // The mitre limit keeps every vertex within two half-widths (here 1) of a point.
        float nearest = 1e9f;
        for (const glm::vec3& point : points) {
            nearest = std::min(nearest, glm::distance(glm::vec2(v.position), glm::vec2(point)));
        }
        EXPECT_LE(nearest, 1.0f + kTolerance) << v.position.x << ", " << v.position.y;
    }
}

TEST_F(LineTest, RoundCapsReachHalfAWidthBeyondTheEnds) {
    line.SetPositions(Points({{0, 0, 0}, {2, 0, 0}}));
    line.widthMultiplier = 0.5f;
    // An odd number of evenly spaced cap vertices has one on the line's axis, where the cap
    // reaches its full radius.
    line.capVertices = 5;
    line.Collect(list);
    float left = 0.0f;
    float right = 0.0f;
    for (const DrawVertex& v : list.Vertices()) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        // Clamping x gives the nearest spot on the segment. A cap vertex at (2.2, 0.15) is
        // measured from (2, 0) and comes out at 0.25; between the ends only the height counts.
        EXPECT_LE(glm::length(glm::vec2(v.position) - glm::vec2(std::clamp(v.position.x, 0.0f, 2.0f), 0.0f)),
                  0.25f + kTolerance);
    }
    EXPECT_NEAR(left, -0.25f, kTolerance);
    EXPECT_NEAR(right, 2.25f, kTolerance);
}

// Expected vertices are four for each segment, so n points give 4·(n − 1) from two points on.
struct CountCase {
    std::vector<glm::vec3> points;
    size_t vertices;
    Bounds bounds;
};

class PointCount : public LineTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(PointCount, DrawsAStripOnlyFromTwoPointsOn) {
    line.Owner().transform.SetPosition({7, 7, 0}); // the points are in world units whatever the transform
    line.SetPositions(GetParam().points);
    line.widthMultiplier = 0.5f;
    line.Collect(list);
    EXPECT_EQ(list.Vertices().size(), GetParam().vertices);
    // The expected box is that of the points grown by 0.25 on each side, even for a slanted line:
    // (1, 2) to (3, 1) gives 0.75 to 3.25 across and 0.75 to 2.25 up.
    const Bounds bounds = line.WorldBounds();
    const Bounds& expected = GetParam().bounds;
    EXPECT_NEAR(bounds.min.x, expected.min.x, kTolerance);
    EXPECT_NEAR(bounds.min.y, expected.min.y, kTolerance);
    EXPECT_NEAR(bounds.max.x, expected.max.x, kTolerance);
    EXPECT_NEAR(bounds.max.y, expected.max.y, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Counts, PointCount,
                         ::testing::Values(
                             // No points: nothing, and bounds at the object's position.
                             CountCase{{}, 0, {{7, 7}, {7, 7}}},
                             // One point: nothing drawn, the point grown by half the width.
                             CountCase{{{1, 2, 0}}, 0, {{0.75f, 1.75f}, {1.25f, 2.25f}}},
                             CountCase{{{1, 2, 0}, {3, 1, 0}}, 4, {{0.75f, 0.75f}, {3.25f, 2.25f}}},
                             CountCase{
                                 {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 8, {{-0.25f, -0.25f}, {2.25f, 1.25f}}}));

struct LineBoundsCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there.
    const char* name;
    std::function<void(LineRenderer&)> change;
    Bounds expected;
};

class LineBounds : public LineTest, public ::testing::WithParamInterface<LineBoundsCase> {};

// Read once before the change, so a kept box must notice it: points from (1, 1) to (4, 2), 0.2 wide.
TEST_P(LineBounds, FollowThePointsAndTheWidth) {
    const std::vector<glm::vec3> points{{1, 1, 0}, {4, 2, 0}};
    line.SetPositions(points);
    // A single key makes the width 0.2 everywhere, so the unchanged box is the points' box grown
    // by 0.1.
    line.widthCurve = KeyCurve{{0.0f, 0.2f, 0.0f, 0.0f}};
    (void)line.WorldBounds();
    GetParam().change(line);
    const Bounds bounds = line.WorldBounds();
    EXPECT_NEAR(bounds.min.x, GetParam().expected.min.x, kTolerance);
    EXPECT_NEAR(bounds.min.y, GetParam().expected.min.y, kTolerance);
    EXPECT_NEAR(bounds.max.x, GetParam().expected.max.x, kTolerance);
    EXPECT_NEAR(bounds.max.y, GetParam().expected.max.y, kTolerance);
}

// Growing the count adds points at the origin, which pulls the minimum to −0.1; shrinking it keeps
// the first points, here (1, 1) alone.
INSTANTIATE_TEST_SUITE_P(
    Changes, LineBounds,
    ::testing::Values(LineBoundsCase{"Unchanged", [](LineRenderer&) {}, {{0.9f, 0.9f}, {4.1f, 2.1f}}},
                      LineBoundsCase{"APointMoved",
                                     [](LineRenderer& l) {
                                         // The moved point now sets the left and top edges, so the
                                         // box must both shrink on the right and grow elsewhere.
                                         l.SetPosition(1, {-3, 5, 0});
                                     },
                                     {{-3.1f, 0.9f}, {1.1f, 5.1f}}},
                      LineBoundsCase{"NewPoints",
                                     [](LineRenderer& l) {
                                         const std::vector<glm::vec3> points{{1, 1, 0}, {2, 1, 0}, {2, 3, 0}};
                                         l.SetPositions(points);
                                     },
                                     {{0.9f, 0.9f}, {2.1f, 3.1f}}},
                      LineBoundsCase{"APointAtTheOrigin",
                                     [](LineRenderer& l) { l.SetPositionCount(3); },
                                     {{-0.1f, -0.1f}, {4.1f, 2.1f}}},
                      LineBoundsCase{"FewerPoints",
                                     [](LineRenderer& l) { l.SetPositionCount(1); },
                                     {{0.9f, 0.9f}, {1.1f, 1.1f}}},
                      LineBoundsCase{"AWiderMultiplier",
                                     [](LineRenderer& l) { l.widthMultiplier = 3.0f; },
                                     {{0.7f, 0.7f}, {4.3f, 2.3f}}},
                      LineBoundsCase{"ANewCurve",
                                     [](LineRenderer& l) {
                                         l.widthCurve = KeyCurve{{0.0f, 1.0f, 0.0f, 0.0f}};
                                     },
                                     {{0.5f, 0.5f}, {4.5f, 2.5f}}},
                      LineBoundsCase{"AKeyAdded",
                                     [](LineRenderer& l) {
                                         // Edits the curve in place, with no call on the line
                                         // itself to announce it. The widest value, 0.6, grows the
                                         // whole box by 0.3, even beside the first point, which is
                                         // only 0.2 wide.
                                         l.widthCurve.AddKey({1.0f, 0.6f, 0.0f, 0.0f});
                                     },
                                     {{0.7f, 0.7f}, {4.3f, 2.3f}}},
                      // Then the point count decides which part of the curve is read.
                      LineBoundsCase{"APointMoreOnAPeakedCurve",
                                     [](LineRenderer& l) {
                                         l.widthCurve = KeyCurve{{0.0f, 0.2f, 0.0f, 0.0f},
                                                                 {0.5f, 2.0f, 0.0f, 0.0f},
                                                                 {1.0f, 0.2f, 0.0f, 0.0f}};
                                         (void)l.WorldBounds();
                                         // Two points read the curve at 0 and 1, where it is 0.2
                                         // wide. A third adds a reading at 0.5, where it is 2
                                         // wide, so the box grows by 1 around points that now
                                         // include the origin.
                                         l.SetPositionCount(3);
                                     },
                                     {{-1.0f, -1.0f}, {5.0f, 3.0f}}},
                      LineBoundsCase{"NoPointsStandsAtItsObject",
                                     [](LineRenderer& l) {
                                         // With no points left the width adds nothing, and the box
                                         // must follow the object even when it moves after the
                                         // points are gone.
                                         l.SetPositionCount(0);
                                         l.Owner().transform.SetPosition({2, -2, 0});
                                     },
                                     {{2.0f, -2.0f}, {2.0f, -2.0f}}}),
    [](const ::testing::TestParamInfo<LineBoundsCase>& info) { return std::string(info.param.name); });

TEST_F(LineTest, SinglePointsAreReadAndWrittenInRange) {
    line.SetPositionCount(3);
    line.SetPosition(2, {4, 5, 6});
    EXPECT_EQ(line.GetPosition(2), glm::vec3(4, 5, 6));
    EXPECT_EQ(line.GetPosition(0), glm::vec3(0));
    line.SetPositionCount(2);
    EXPECT_EQ(line.PositionCount(), 2);

    // Created after the valid calls, just before the two out-of-range ones that should log an
    // error each.
    testing::LogCapture log;
    // Index 2 was valid until the count dropped to 2. The write must be ignored, not extend the
    // line.
    line.SetPosition(2, {1, 1, 1});
    EXPECT_EQ(line.GetPosition(-1), glm::vec3(0));
    EXPECT_EQ(line.PositionCount(), 2);
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(LineTest, DrawsWithItsMaterialsTextureAndSorting) {
    auto material = std::make_shared<Material>("Spread");
    const auto texture = std::make_shared<Texture>(Image(2, 2));
    material->SetTexture("_MainTex", texture);
    line.SetSharedMaterial(material);
    line.sortingOrder = -1;
    line.SetPositions(Points({{0, 0, 0}, {1, 0, 0}}));
    line.Collect(list);
    list.SortAndBatch();
    // Stops the test here if the count is wrong, since the checks below index the first command.
    ASSERT_EQ(list.Commands().size(), 1u);
    // Identity is compared by raw pointer; the shared pointers held by this test keep both objects
    // alive meanwhile.
    EXPECT_EQ(list.Commands()[0].key.material, material.get());
    EXPECT_EQ(list.Commands()[0].key.texture, texture.get());
    EXPECT_EQ(list.Commands()[0].key.sortingOrder, -1);
}

} // namespace
} // namespace rimshot
