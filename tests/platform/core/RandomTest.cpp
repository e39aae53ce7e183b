/*
 * Checks the seeded random generator: its exact output for known seeds, restarting it, and the
 * limits and spread of its float and integer ranges. The statistical tests use fixed seeds, so
 * their results are the same on every run and a failure points to a change in the code, not to bad
 * luck.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <map>
#include <vector>

namespace rimshot {
namespace {

// Takes the generator by reference and moves it on, so a second call continues where the first
// stopped.
std::vector<uint64_t> Draw(Random& random, int count) {
    std::vector<uint64_t> bits;
    for (int i = 0; i < count; ++i) {
        bits.push_back(random.NextBits());
    }
    return bits;
}

// Recorded headless runs replay only if the generator never changes: these are the first outputs of
// xoshiro256** seeded through splitmix64, worked out apart from this code.
TEST(RandomTest, SequenceMatchesRecordedOutputs) {
    Random zero(0);
    EXPECT_EQ(Draw(zero, 3),
              (std::vector<uint64_t>{0x99ec5f36cb75f2b4, 0xbf6e1f784956452a, 0x1a5f849d4933e6e0}));
    Random defaultSeeded;
    // A generator made without a seed must act as if it were given 1, so the outputs below are
    // those of seed 1.
    EXPECT_EQ(defaultSeeded.Seed(), 1u);
    EXPECT_EQ(Draw(defaultSeeded, 3),
              (std::vector<uint64_t>{0xb3f2af6d0fc710c5, 0x853b559647364cea, 0x92f89756082a4514}));
}

TEST(RandomTest, SameSeedGivesSameSequenceAndOtherSeedsDiffer) {
    Random first(42);
    Random second(42);
    Random neighbour(43);
    const std::vector<uint64_t> expected = Draw(first, 1000);
    EXPECT_EQ(Draw(second, 1000), expected);
    EXPECT_NE(Draw(neighbour, 1000), expected);
}

TEST(RandomTest, SetSeedRestartsTheSequence) {
    Random random(7);
    const std::vector<uint64_t> start = Draw(random, 50);
    // These calls take the generator further by other routes, so the reseed has to restart it from
    // a different point than the 50 draws left.
    random.Value();
    random.Range(0, 10);
    random.SetSeed(7);
    EXPECT_EQ(random.Seed(), 7u);
    EXPECT_EQ(Draw(random, 50), start);

    // Reseeding a used generator must equal building a new one, with nothing carried over from
    // seed 7.
    random.SetSeed(8);
    Random fresh(8);
    EXPECT_EQ(Draw(random, 50), Draw(fresh, 50));
}

TEST(RandomTest, ValueStaysInUnitRangeAndAveragesAHalf) {
    Random random(3);
    double sum = 0.0;
    // With this many draws the average typically strays from a half by about 0.0006, so the
    // tolerance of 0.005 leaves ample room.
    constexpr int kDraws = 200000;
    for (int i = 0; i < kDraws; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
}

struct IntRange {
    int min;
    int max;
};

// Every value of a small range turns up, about equally often, and the upper end never does.
TEST(RandomTest, IntegerRangeHitsEveryValueButTheUpperEnd) {
    for (const IntRange range : {IntRange{0, 1}, IntRange{2, 5}, IntRange{-3, 2}, IntRange{-10, -4},
                                 IntRange{INT_MAX - 3, INT_MAX}, IntRange{INT_MIN, INT_MIN + 3}}) {
        SCOPED_TRACE(::testing::Message() << "Range(" << range.min << ", " << range.max << ")");
        Random random(11);
        std::map<int, int> counts;
        // The ranges are narrow enough for this subtraction to fit an int. Range(-3, 2) has 5
        // values, -3 to 1, and so gets 15000 draws.
        const int span = range.max - range.min;
        const int draws = 3000 * span;
        for (int i = 0; i < draws; ++i) {
            const int value = random.Range(range.min, range.max);
            ASSERT_GE(value, range.min);
            ASSERT_LT(value, range.max);
            ++counts[value];
        }
        ASSERT_EQ(counts.size(), static_cast<size_t>(span));
        for (const auto& [value, count] : counts) {
            // Chance alone moves a count of 3000 by about 55, so a miss of 300 means the values
            // are not evenly likely.
            EXPECT_NEAR(count, 3000, 300) << "value " << value;
        }
    }
}

TEST(RandomTest, IntegerRangeCoversTheWholeIntSpanWithoutOverflow) {
    Random random(5);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 4294967295, does not fit an int, so Range must not compute it
        // as one.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

TEST(RandomTest, EmptyOrReversedIntegerRangeGivesTheMinimum) {
    // Nothing lies between the ends when max is not above min, and the minimum comes back even
    // though the upper end is normally excluded. INT_MAX to INT_MIN also tries a difference that
    // would overflow an int.
    for (const IntRange range : {IntRange{5, 5}, IntRange{5, 4}, IntRange{0, -1}, IntRange{INT_MAX, INT_MIN},
                                 IntRange{INT_MIN, INT_MIN}}) {
        Random random(9);
        EXPECT_EQ(random.Range(range.min, range.max), range.min) << range.min << ", " << range.max;
    }
}

struct FloatRange {
    float min;
    float max;
};

// Float ranges include both ends, also when given high-to-low or spanning all floats.
TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
    // The pair near 0.1 holds only a handful of floats, so rounding could step past an end. The
    // widest pair has a width that overflows a float to infinity.
    for (const FloatRange range :
         {FloatRange{-2.0f, 3.0f}, FloatRange{3.0f, -2.0f}, FloatRange{0.1f, 0.1000001f},
          FloatRange{1e-30f, 1e30f}, FloatRange{-FLT_MAX, FLT_MAX}}) {
        SCOPED_TRACE(::testing::Message() << "Range(" << range.min << ", " << range.max << ")");
        const float low = std::min(range.min, range.max);
        const float high = std::max(range.min, range.max);
        Random random(13);
        // Both trackers start at the opposite end, so a generator stuck at one end fails one of
        // the checks below.
        float smallest = high;
        float largest = low;
        for (int i = 0; i < 20000; ++i) {
            const float value = random.Range(range.min, range.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
        }
        // Spread over the range, not stuck at one end.
        const double span = static_cast<double>(high) - low;
        // Each outer hundredth should receive about 200 of the 20000 draws. For -2 to 3 the
        // smallest must be at most -1.95 and the largest at least 2.95. The span is a double so
        // that the widest range stays finite.
        EXPECT_LE(smallest, low + span * 0.01);
        EXPECT_GE(largest, high - span * 0.01);
    }
}

TEST(RandomTest, EmptyFloatRangeGivesThatValue) {
    Random random(17);
    for (const float value : {0.0f, -4.5f, 1e20f}) {
        // Equal ends must return the value exactly, with no rounding, whatever its size or sign.
        EXPECT_EQ(random.Range(value, value), value);
    }
}

} // namespace
} // namespace rimshot
