/*
 * Checks PerlinNoise by its properties instead of recorded values: a fixed result at whole-number
 * points, a range of [0, 1], repeatability, smoothness across cell borders and variety between
 * cells. The last test feeds it huge, infinite and NaN coordinates, for which only the range has
 * to hold.
 */
#include "platform/core/Noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rimshot {
namespace {

struct Point {
    float x;
    float y;
};

TEST(NoiseTest, IsExactlyHalfAtLatticePoints) {
    // Gradient noise is zero at a lattice point because the offset to that corner is zero, and
    // zero maps to the middle of the range. The coordinates are whole numbers a float holds
    // exactly, so the comparison can be exact too.
    for (const Point point : {Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{3, 7}, Point{-1, -1}, Point{-5, 2},
                              Point{255, 256}, Point{-256, 1000}, Point{123456, -654321}}) {
        EXPECT_EQ(PerlinNoise(point.x, point.y), 0.5f) << point.x << ", " << point.y;
    }
}

// Over a stretch of cells, positive and negative, the noise stays in [0, 1], really varies, and
// averages about a half.
TEST(NoiseTest, StaysInUnitRangeVariesAndCentresOnAHalf) {
    // Each extreme starts at the opposite end of the range, so the first sample replaces both.
    float lowest = 1.0f;
    float highest = 0.0f;
    double sum = 0.0;
    int count = 0;
    // The uneven steps land on different spots inside the cells instead of repeating a few. They
    // give roughly 48,700 samples, enough for the average to settle near a half.
    for (float x = -20.0f; x < 20.0f; x += 0.173f) {
        for (float y = -20.0f; y < 20.0f; y += 0.191f) {
            const float value = PerlinNoise(x, y);
            ASSERT_GE(value, 0.0f);
            ASSERT_LE(value, 1.0f);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
            sum += value;
            ++count;
        }
    }
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
    EXPECT_NEAR(sum / count, 0.5, 0.03);
}

TEST(NoiseTest, SamePointGivesSameValue) {
    for (const Point point : {Point{0.3f, 0.7f}, Point{-12.25f, 4.5f}, Point{100.1f, -0.01f}}) {
        EXPECT_EQ(PerlinNoise(point.x, point.y), PerlinNoise(point.x, point.y));
    }
}

// Neighbouring points give neighbouring values, also across cell edges, negative cells and where the
// permutation table wraps around (256).
TEST(NoiseTest, IsContinuousAcrossCellEdges) {
    // The two points of a pair lie 0.002 apart, one on each side of the edge, and may differ by
    // 0.01. The step is still well above float spacing at 256, so the points remain distinct
    // there.
    constexpr float kStep = 1e-3f;
    for (const float edge : {0.0f, 1.0f, -1.0f, -7.0f, 255.0f, 256.0f, -256.0f}) {
        for (float along = -3.0f; along < 3.0f; along += 0.37f) {
            EXPECT_NEAR(PerlinNoise(edge - kStep, along), PerlinNoise(edge + kStep, along), 0.01f)
                << "x edge " << edge << ", y " << along;
            EXPECT_NEAR(PerlinNoise(along, edge - kStep), PerlinNoise(along, edge + kStep), 0.01f)
                << "y edge " << edge << ", x " << along;
        }
    }
}

TEST(NoiseTest, DiffersBetweenCells) {
    // The same spot inside different cells: a broken hash would make every cell alike.
    const float first = PerlinNoise(0.5f, 0.5f);
    int differing = 0;
    for (int cell = 1; cell < 20; ++cell) {
        differing += PerlinNoise(cell + 0.5f, 0.5f) != first ? 1 : 0;
    }
    // Two cells may share a value by chance, so just over half of the 19 have to differ.
    EXPECT_GT(differing, 10);
}

TEST(NoiseTest, ExtremeInputStaysInUnitRange) {
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Values such as 1e20 do not fit an integer, and converting them or a NaN directly to one is
    // undefined in C++, so the noise has to deal with them before it picks a cell.
    for (const Point point : {Point{1e20f, -1e20f}, Point{-3e38f, 0.5f}, Point{infinity, 0.5f},
                              Point{0.5f, -infinity}, Point{nan, 0.5f}, Point{0.5f, nan}}) {
        const float value = PerlinNoise(point.x, point.y);
        // A NaN result fails both comparisons, so this rejects it as well.
        EXPECT_TRUE(value >= 0.0f && value <= 1.0f) << point.x << ", " << point.y << " gave " << value;
    }
}

} // namespace
} // namespace rimshot
