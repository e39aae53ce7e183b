#include "content/art/ShapeRaster.h"

#include "content/art/Shapes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace rimshot {
namespace {

constexpr float byteStep = 1.0f / 255.0f;

float TotalAlpha(const Image& image) {
    float total = 0.0f;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            total += image.At(x, y).a;
        }
    }
    return total;
}

// A vertical edge at x = edge: the pixel it crosses is covered by just the part left of it.
class StraightEdgeTest : public ::testing::TestWithParam<float> {};

TEST_P(StraightEdgeTest, CoversThePixelItCrossesByArea) {
    const float edge = 10.0f + GetParam();
    const Image image = RenderShape(20, 4, [=](glm::vec2 p) { return p.x - edge; });
    for (int y = 0; y < image.height; ++y) {
        EXPECT_NEAR(image.At(9, y).a, 1.0f, byteStep);
        EXPECT_NEAR(image.At(10, y).a, GetParam(), byteStep);
        EXPECT_NEAR(image.At(11, y).a, 0.0f, byteStep);
    }
}

INSTANTIATE_TEST_SUITE_P(Fractions, StraightEdgeTest, ::testing::Values(0.0f, 0.25f, 0.5f, 0.75f, 1.0f));

TEST(ShapeRasterTest, RowZeroIsTheBottom) {
    const Image image = RenderShape(4, 8, [](glm::vec2 p) { return p.y - 2.0f; });
    EXPECT_EQ(image.At(1, 0).a, 1.0f);
    EXPECT_EQ(image.At(1, 1).a, 1.0f);
    EXPECT_EQ(image.At(1, 7).a, 0.0f);
}

// A circle's pixels add up to its area, and only a ring one pixel wide round its rim is partly covered.
TEST(ShapeRasterTest, AntiAliasedCircleKeepsItsAreaAndASharpRim) {
    constexpr float radius = 40.0f;
    const glm::vec2 center{50.0f, 50.0f};
    const Image image = RenderShape(100, 100, [=](glm::vec2 p) { return sdf::Circle(p, center, radius); });
    EXPECT_NEAR(TotalAlpha(image), glm::pi<float>() * radius * radius, 0.002f * radius * radius);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float alpha = image.At(x, y).a;
            const float fromRim = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - center) - radius;
            if (alpha > 0.0f && alpha < 1.0f) {
                EXPECT_LT(std::abs(fromRim), 0.5f + byteStep) << x << ", " << y;
            }
        }
    }
}

// Design units: a unit circle at 10 pixels a unit, its origin at (20, 20), is the pixel circle of radius 10.
TEST(ShapeRasterTest, OriginAndScalePlaceShapesWrittenInTheirOwnUnits) {
    ShapeRenderOptions options;
    options.origin = {20.0f, 20.0f};
    options.pixelsPerUnit = 10.0f;
    const Image inUnits = RenderShape(
        40, 40,
        [](glm::vec2 p) {
            return sdf::Circle(p, {0, 0}, 1);
        },
        options);
    const Image inPixels = RenderShape(40, 40, [](glm::vec2 p) { return sdf::Circle(p, {20, 20}, 10); });
    EXPECT_EQ(inUnits.pixels, inPixels.pixels);
}

// Transparent pixels keep the shape's color, so smooth filtering blends no dark fringe in.
TEST(ShapeRasterTest, EveryPixelCarriesTheColor) {
    ShapeRenderOptions options;
    options.color = {1.0f, 0.5f, 0.0f};
    const Image image = RenderShape(
        16, 16,
        [](glm::vec2 p) {
            return sdf::Circle(p, {8, 8}, 4);
        },
        options);
    EXPECT_EQ(image.At(0, 0).a, 0.0f);
    for (glm::ivec2 pixel : {glm::ivec2(0, 0), glm::ivec2(8, 8)}) {
        const glm::vec4 color = image.At(pixel.x, pixel.y);
        EXPECT_NEAR(color.r, 1.0f, byteStep);
        EXPECT_NEAR(color.g, 0.5f, byteStep);
        EXPECT_NEAR(color.b, 0.0f, byteStep);
    }
}

TEST(ShapeRasterTest, WiderEdgeFadesOverMorePixels) {
    ShapeRenderOptions options;
    options.edgeWidth = 4.0f;
    const Image image = RenderShape(
        20, 1, [](glm::vec2 p) { return p.x - 10.0f; }, options);
    EXPECT_EQ(image.At(7, 0).a, 1.0f);
    EXPECT_NEAR(image.At(8, 0).a, 0.875f, byteStep);
    EXPECT_NEAR(image.At(10, 0).a, 0.375f, byteStep);
    EXPECT_NEAR(image.At(11, 0).a, 0.125f, byteStep);
    EXPECT_EQ(image.At(12, 0).a, 0.0f);
    // The edge stays where it was: the fade adds up to what a crisp edge covers.
    EXPECT_NEAR(TotalAlpha(image), 10.0f, 2 * byteStep);
}

TEST(ShapeRasterTest, CoverageIsWrittenAsItComes) {
    const Image image = RenderCoverage(10, 1, [](glm::vec2 p) { return p.x / 10.0f; });
    for (int x = 0; x < 10; ++x) {
        EXPECT_NEAR(image.At(x, 0).a, (x + 0.5f) / 10.0f, byteStep) << x;
    }
}

} // namespace
} // namespace rimshot
