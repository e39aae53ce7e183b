/*
 * Checks the signed distance functions in sdf against distances worked out by hand: negative
 * inside a shape, zero on its outline, positive outside. Small wrappers fix a shape's parameters
 * and leave just the point open, so that one table of cases can drive one parameterized test
 * through a common signature. Two separate tests cover the helpers that return points instead of
 * distances: the star's corners and the folding of sectors round the origin.
 */
#include "content/art/Shapes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace rimshot {
namespace {

using glm::vec2;

// The description serves twice, as the failure message and, through CaseName, as the test's name,
// so two cases must still differ once their punctuation has been replaced.
struct DistanceCase {
    std::string what;
    std::function<float(vec2)> shape;
    vec2 point;
    float expected;
};

class ShapeDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(ShapeDistanceTest, MeasuresTheSignedDistance) {
    const DistanceCase& sample = GetParam();
    EXPECT_NEAR(sample.shape(sample.point), sample.expected, 1e-4f) << sample.what;
}

// GoogleTest takes only letters, digits and underscores in a parameterized name, so "polygon
// notch, reversed" becomes "polygon_notch__reversed".
std::string CaseName(const ::testing::TestParamInfo<DistanceCase>& info) {
    std::string name;
    for (char c : info.param.what) {
        // The cast matters because isalnum is undefined for a negative char.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

float Circle(vec2 p) {
    return sdf::Circle(p, {1, 2}, 3);
}
// The last argument is the full width of the band, half on each side of the line: the centre is 10
// from the line and so 10 − 1 = 9 from the band.
float Ring(vec2 p) {
    return sdf::Ring(p, {0, 0}, 10, 2);
}
float Box(vec2 p) {
    return sdf::RoundedBox(p, {0, 0}, {4, 2}, 0);
}
// Rounding cuts into the box and does not grow it. The corner's arc is centred on (3, 1), so (6,
// 5) lies 5 from that centre and 5 − 1 = 4 from the shape.
float RoundBox(vec2 p) {
    return sdf::RoundedBox(p, {0, 0}, {4, 2}, 1);
}
float Capsule(vec2 p) {
    return sdf::Capsule(p, {0, 0}, {10, 0}, 2);
}

// An L: a 4 × 4 square with its top right 2 × 2 quarter missing.
const std::vector<vec2> ell{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
// The same outline walked the other way round; the sign must not depend on the winding.
const std::vector<vec2> ellReversed(ell.rbegin(), ell.rend());
float Ell(vec2 p) {
    return sdf::Polygon(p, ell);
}
float EllReversed(vec2 p) {
    return sdf::Polygon(p, ellReversed);
}
// The L's outline left open between its last and first corner.
float EllPath(vec2 p) {
    return sdf::Polyline(p, ell, 0.5f);
}
float Triangle(vec2 p) {
    return sdf::Triangle(p, {0, 0}, {6, 0}, {0, 6});
}
// Three quarters of a circle, from the top round through the left and bottom to the right.
float Arc(vec2 p) {
    return sdf::Arc(p, {0, 0}, 10, glm::half_pi<float>(), glm::two_pi<float>(), 2);
}
// A quarter from 315° to 405°: the range runs past a full turn.
float WrappingArc(vec2 p) {
    return sdf::Arc(p, {0, 0}, 10, glm::radians(315.0f), glm::radians(405.0f), 2);
}
float Heart(vec2 p) {
    return sdf::Heart(p, {0, 0}, 2);
}
// At (5.5, 0) the big circle alone would give −4.5, but the small one is only 0.5 away. The gap of
// 1 round it still has 0.5 to go, so the point counts as outside by 0.5.
float Gap(vec2 p) {
    return sdf::Overlay(sdf::Circle(p, {0, 0}, 10), sdf::Circle(p, {10, 0}, 4), 1);
}

// The arcs end in round caps: from (−10, 0) the nearest end of the wrapping arc is about (7.07,
// 7.07), 18.478 away, less the half width of 1. The open path is √5 from (−1, 2) at its end
// corners; a closing side would have been 1 away.
INSTANTIATE_TEST_SUITE_P(
    Primitives, ShapeDistanceTest,
    ::testing::Values(
        DistanceCase{"circle centre", Circle, {1, 2}, -3}, DistanceCase{"circle outside", Circle, {1, 7}, 2},
        DistanceCase{"ring centre", Ring, {0, 0}, 9}, DistanceCase{"ring on its line", Ring, {0, 10}, -1},
        DistanceCase{"ring outside", Ring, {0, 14}, 3}, DistanceCase{"box centre", Box, {0, 0}, -2},
        DistanceCase{"box beside", Box, {6, 0}, 2}, DistanceCase{"box past a corner", Box, {7, 6}, 5},
        DistanceCase{"rounded box past a corner", RoundBox, {3 + 3, 1 + 4}, 4},
        DistanceCase{"rounded box side", RoundBox, {0, 3}, 1},
        DistanceCase{"capsule beside", Capsule, {5, 5}, 3},
        DistanceCase{"capsule past an end", Capsule, {13, 4}, 3},
        DistanceCase{"capsule on its axis", Capsule, {5, 0}, -2},
        DistanceCase{"polygon arm", Ell, {1, 3}, -1}, DistanceCase{"polygon notch", Ell, {3, 3}, 1},
        DistanceCase{"polygon notch, reversed", EllReversed, {3, 3}, 1},
        DistanceCase{"polygon below", Ell, {1, -2}, 2},
        DistanceCase{"polygon on a corner's level", Ell, {5, 2}, 1},
        DistanceCase{"polyline near its path", EllPath, {3, 3}, 0.5f},
        DistanceCase{"polyline has no closing side", EllPath, {-1, 2}, std::sqrt(5.0f) - 0.5f},
        DistanceCase{"triangle inside", Triangle, {1, 1}, -1},
        DistanceCase{"triangle past its slope", Triangle, {4, 4}, std::sqrt(2.0f)},
        DistanceCase{"arc on its line", Arc, {-10, 0}, -1},
        DistanceCase{"arc inside its circle", Arc, {0, -7}, 2},
        DistanceCase{"arc gap, near an end", Arc, {10, 3}, 2},
        DistanceCase{"arc running past a turn", WrappingArc, {10, 0}, -1},
        DistanceCase{"arc running past a turn, gap", WrappingArc, {-10, 0}, 17.477591f},
        DistanceCase{"heart tip", Heart, {0, 0}, 0}, DistanceCase{"heart notch", Heart, {0, 2}, 0},
        DistanceCase{"heart middle", Heart, {0, 1}, -std::sqrt(0.5f)},
        DistanceCase{"heart lobe top", Heart, {0.5f, 1.5f + std::sqrt(0.5f) + 1}, 1},
        DistanceCase{"overlay keeps the top shape", Gap, {10, 0}, -4},
        DistanceCase{"overlay parts them by the gap", Gap, {5.5f, 0}, 0.5f},
        DistanceCase{"overlay keeps the rest below", Gap, {-5, 0}, -5}),
    CaseName);

TEST(ShapesTest, StarCornersAlternateFromTheTop) {
    const std::vector<vec2> corners = sdf::StarCorners({1, 1}, 2, 1, 5);
    ASSERT_EQ(corners.size(), 10u);
    EXPECT_NEAR(corners[0].x, 1, 1e-5f);
    EXPECT_NEAR(corners[0].y, 3, 1e-5f);
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(glm::length(corners[i] - vec2(1, 1)), i % 2 == 0 ? 2.0f : 1.0f, 1e-5f) << i;
    }
    // The centre must be inside, which also shows that the corners come in an order that forms a
    // proper outline.
    EXPECT_LT(sdf::Polygon({1, 1}, corners), 0.0f);
}

// A shape drawn in the sector around +x repeats in every sector, whatever angle a point comes from.
TEST(ShapesTest, RepeatAroundOriginFoldsEverySectorOntoTheFirst) {
    // About 9.5° above +x, inside the first sector's ±22.5°, so folding must give back this very
    // point.
    const vec2 point{3, 0.5f};
    // Eight sectors are one turn, so this runs from a full turn backwards to a full turn forwards.
    for (int sector = -8; sector <= 8; ++sector) {
        const vec2 folded = sdf::RepeatAroundOrigin(sdf::Rotate(point, glm::two_pi<float>() / 8 * sector), 8);
        EXPECT_NEAR(folded.x, point.x, 1e-4f) << sector;
        EXPECT_NEAR(folded.y, point.y, 1e-4f) << sector;
    }
}

} // namespace
} // namespace rimshot
