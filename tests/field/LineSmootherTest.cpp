/*
 * Checks how SmoothLine cuts a path into pieces of roughly a given length while keeping the input
 * points. Straight two-point paths are run as a table of lengths, a three-point path shows the
 * bending, and the last tests cover input that cannot be cut and the overload that writes into a
 * caller's vector.
 */
#include "field/LineSmoother.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace rimshot {
namespace {

constexpr float kTolerance = 1e-4f;

struct StraightCase {
    const char* name;
    float length;
    int segments; // pieces between the two ends
};

class StraightPath : public ::testing::TestWithParam<StraightCase> {};

// A wire's two-point path: the ends with evenly spaced points between them, about 0.1 apart.
TEST_P(StraightPath, IsCutIntoEvenSegmentsKeepingBothEnds) {
    const StraightCase& c = GetParam();
    const glm::vec3 start{-1.0f, 2.0f, 0.0f};
    // A slanted unit direction, so x and y both have to be interpolated and c.length is the true
    // distance between the ends.
    const glm::vec3 along = glm::normalize(glm::vec3(0.6f, 0.8f, 0.0f));
    const std::vector<glm::vec3> ends{start, start + along * c.length};
    const std::vector<glm::vec3> points = LineSmoother::SmoothLine(ends, 0.1f);

    ASSERT_EQ(static_cast<int>(points.size()), c.segments + 1);
    EXPECT_EQ(points.front(), ends.front());
    EXPECT_EQ(points.back(), ends.back());
    // The pieces are stretched to fill the whole length: 3.05 in 30 pieces gives about 0.1017
    // each, and 0.25 in 2 gives 0.125.
    const float spacing = c.length / static_cast<float>(c.segments);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(glm::distance(points[i], start + along * (spacing * static_cast<float>(i))), 0.0f,
                    kTolerance)
            << i;
    }
}

// The piece count is rounded down but never falls below one: 2.37 gives 23, 0.19 gives 1, and two
// coinciding ends still give one piece with both points kept.
INSTANTIATE_TEST_SUITE_P(
    Lengths, StraightPath,
    ::testing::Values(StraightCase{"PlatformsApart", 3.05f, 30}, StraightCase{"ShortWire", 2.37f, 23},
                      StraightCase{"TwoSegments", 0.25f, 2}, StraightCase{"UnderTwoSegments", 0.19f, 1},
                      StraightCase{"UnderOneSegment", 0.05f, 1}, StraightCase{"SamePoint", 0.0f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineSmoother, KeepsEveryInputPointOfALongerPathAndBendsSmoothlyThroughThem) {
    const std::vector<glm::vec3> path{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};
    const std::vector<glm::vec3> points = LineSmoother::SmoothLine(path, 0.1f);
    // Each leg is √2 long: 14 pieces, 13 inner points.
    ASSERT_EQ(points.size(), 1u + 13u + 1u + 13u + 1u);
    EXPECT_EQ(points[0], path[0]);
    // Index 14 follows the first point and its 13 inner points. The shared corner appears once,
    // not once for each leg.
    EXPECT_EQ(points[14], path[1]);
    EXPECT_EQ(points[28], path[2]);
    // The middle key's tangent is flat in y, so the points next to it stand below the peak.
    EXPECT_LT(points[13].y, 1.0f);
    EXPECT_LT(points[15].y, 1.0f);
    // The path is symmetric about its peak, so the neighbours on either side must be equally high.
    EXPECT_NEAR(points[13].y, points[15].y, kTolerance);
}

TEST(LineSmoother, GivesTheInputBackWhenItCannotCut) {
    const std::vector<glm::vec3> one{{3.0f, 4.0f, 0.0f}};
    EXPECT_EQ(LineSmoother::SmoothLine(one, 0.1f), one);
    EXPECT_TRUE(LineSmoother::SmoothLine(std::vector<glm::vec3>{}, 0.1f).empty());
    const std::vector<glm::vec3> two{{0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}};
    // A zero or negative piece length cannot divide a path, so the points come back unchanged.
    EXPECT_EQ(LineSmoother::SmoothLine(two, 0.0f), two);
    EXPECT_EQ(LineSmoother::SmoothLine(two, -1.0f), two);
}

TEST(LineSmoother, ReusesTheCallersStorage) {
    // Starts with a stale point to show that old contents are replaced, not appended to: 10 pieces
    // need 11 points, and the first must be the path's start.
    std::vector<glm::vec3> out{{9.0f, 9.0f, 9.0f}};
    const std::vector<glm::vec3> two{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    LineSmoother::SmoothLine(two, 0.1f, out);
    EXPECT_EQ(out.size(), 11u);
    EXPECT_EQ(out.front(), two.front());
}

} // namespace
} // namespace rimshot
