// Clock readings and spans between saved dates, at and beyond the ends of what the system clock holds.

#include "progress/WallClock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace rimshot {
namespace {

using Clock = std::chrono::system_clock;
using namespace std::chrono_literals;

// The mean Gregorian year: 365.2425 days of 86,400 seconds.
constexpr int64_t kSecondsPerYear = 31'556'952;

TEST(WallClock, AReadingBeyondTheClocksSpanIsHeldAtItsNearestEnd) {
    // Nanoseconds count forward from the second, also before 1970: -1 s and 999,999,999 ns is one
    // nanosecond before the epoch. A 64-bit count of nanoseconds reaches about 292 years either
    // way, so 330 years are held at the end, and INT64_MAX seconds must not overflow on the way
    // there.
    const struct {
        int64_t seconds;
        int64_t nanoseconds;
        Clock::time_point instant;
    } cases[] = {
        {0, 0, Clock::time_point{}},
        {1'700'000'000, 250, Clock::from_time_t(1'700'000'000) + 250ns},
        {-1, 999'999'999, Clock::time_point{} - 1ns},
        {330 * kSecondsPerYear, 0, Clock::time_point::max()},  // the year 2300
        {-330 * kSecondsPerYear, 0, Clock::time_point::min()}, // the year 1640
        {INT64_MAX, 999'999'999, Clock::time_point::max()},
        {INT64_MIN, 0, Clock::time_point::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InstantOfClockReading(c.seconds, c.nanoseconds), c.instant) << c.seconds;
    }
    // The two clocks may be read in either order, so the difference is allowed to have either
    // sign.
    const Clock::duration sinceNow = ElapsedBetween(Clock::now(), WallClockNow());
    EXPECT_LT(sinceNow, 1min);
    EXPECT_GT(sinceNow, -1min);
}

TEST(WallClock, TheSpanBetweenTwoInstantsIsHeldToTheDurationsRange) {
    const Clock::time_point now = Clock::from_time_t(1'800'000'000);
    // The span is later minus earlier and turns negative when they are swapped. From min() to now
    // would exceed the range and is held at max(), while the last case still fits and must come
    // out exact.
    const struct {
        Clock::time_point earlier;
        Clock::time_point later;
        Clock::duration elapsed;
    } cases[] = {
        {now - 30h, now, 30h},
        {now + 30h, now, -30h},
        {Clock::time_point::min(), now, Clock::duration::max()},
        {now, Clock::time_point::min(), Clock::duration::min()},
        {Clock::time_point::max(), Clock::time_point::min(), Clock::duration::min()},
        {Clock::time_point::max(), now, now - Clock::time_point::max()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ElapsedBetween(c.earlier, c.later), c.elapsed)
            << c.earlier.time_since_epoch().count() << " to " << c.later.time_since_epoch().count();
    }
}

} // namespace
} // namespace rimshot
