/*
 * Checks the screen rules as plain functions, with no scene behind them. The tests walk tables
 * whose rows sit on and around a threshold, and hand the inputs and the expected result to the
 * rule. Failure messages carry the row's inputs or name, so a broken row can be told from its
 * neighbours.
 */
#include "screens/ScreenRules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace rimshot {
namespace {

using namespace std::chrono_literals;

// Neighbours stand 45 degrees apart, centred on 90: of two buttons the first is at 90 + 22.5 =
// 112.5. Opening waits (n - k) tenths, so the last button leads; closing waits k tenths, so the
// first one does.
TEST(FanRule, SubButtonsFanSymmetricallyAboutStraightUpAndStaggerByATenth) {
    const struct {
        int k;
        int n;
        float degrees;
        float openDelay;
        float closeDelay;
    } cases[] = {
        {0, 3, 135.0f, 0.3f, 0.0f}, {1, 3, 90.0f, 0.2f, 0.1f}, {2, 3, 45.0f, 0.1f, 0.2f},
        {0, 2, 112.5f, 0.2f, 0.0f}, {1, 2, 67.5f, 0.1f, 0.1f}, {0, 1, 90.0f, 0.1f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "k " << c.k << " of " << c.n);
        EXPECT_FLOAT_EQ(FanAngleDegrees(c.k, c.n), c.degrees);
        EXPECT_FLOAT_EQ(FanDelaySeconds(c.k, c.n, true), c.openDelay);
        EXPECT_FLOAT_EQ(FanDelaySeconds(c.k, c.n, false), c.closeDelay);
    }
    // Button 0 of 3 points to 135 degrees, so x is negative and y positive by the same amount. The
    // tolerance is absolute because the cosine of 90 degrees seldom comes out as exactly zero in
    // floats.
    const glm::vec2 upperLeft = FanOffset(0, 3, 180.0f);
    EXPECT_NEAR(upperLeft.x, -180.0f * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(upperLeft.y, 180.0f * std::sqrt(0.5f), 1e-3f);
    const glm::vec2 up = FanOffset(1, 3, 200.0f);
    EXPECT_NEAR(up.x, 0.0f, 1e-3f);
    EXPECT_NEAR(up.y, 200.0f, 1e-3f);
}

TEST(PercentLineRule, ShowsFromSixtyPercentTruncatedAndAtMostAHundred) {
    const struct {
        float progress;
        const char* line; // null: the line keeps its authored state
    } cases[] = {{0.0f, nullptr},           {0.59f, nullptr},         {0.6f, "60% COMPLETED"},
                 {0.999f, "99% COMPLETED"}, {1.0f, "100% COMPLETED"}, {1.3f, "100% COMPLETED"}};
    for (const auto& c : cases) {
        const std::optional<std::string> line = PercentLine(c.progress);
        if (c.line == nullptr) {
            EXPECT_FALSE(line) << c.progress;
        } else {
            // A missing line compares as "none" and fails the row, where reading the empty
            // optional would not be allowed. 0.999 must give 99, as rounding would claim a
            // finished level.
            EXPECT_EQ(line.value_or("none"), c.line) << c.progress;
        }
    }
}

TEST(ResetButtonRule, AvailableFromTheRequiredLevelWithTheLevelAloneOnItsLabel) {
    const struct {
        int level;
        int required;
        bool available;
        const char* label;
    } cases[] = {{30, 30, true, "Lvl. 30"},   {31, 30, true, "Lvl. 31"},     {12, 30, false, "Lvl. 12/30"},
                 {7, 30, false, "Lvl. 7/30"}, {29, 30, false, "Lvl. 29/30"}, {1, 0, true, "Lvl. 1"}};
    for (const auto& c : cases) {
        const ResetButtonState state = ResetButtonFor(c.level, c.required);
        EXPECT_EQ(state.available, c.available) << c.label;
        EXPECT_EQ(state.label, c.label);
    }
}

TEST(RateUsRule, PromptsStrictlyMoreThanADayAfterTheLastPromptUntilRated) {
    // The clock is read once, so the row of exactly 24 hours is exact and tests the strict
    // comparison.
    const auto now = std::chrono::system_clock::now();
    const struct {
        const char* name;
        bool rated;
        std::chrono::system_clock::duration since;
        bool due;
    } cases[] = {
        {"23 hours", false, 23h, false},
        {"exactly 24 hours", false, 24h, false},
        {"24 hours and a minute", false, 24h + 1min, true},
        {"a year", false, 24h * 365, true},
        {"rated, a year", true, 24h * 365, false},
        {"a prompt in the future", false, -48h, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsRateUsPromptDue(c.rated, now - c.since, now), c.due) << c.name;
    }
    // Subtracting this instant from now overflows the clock's count, so the rule can't rely on a
    // plain difference here.
    EXPECT_TRUE(IsRateUsPromptDue(false, std::chrono::system_clock::time_point::min(), now))
        << "the clock's first instant lies far back";
}

} // namespace
} // namespace rimshot
