/*
 * Turns raw clock readings into system-clock instants and measures the time between two instants,
 * using checked integer arithmetic so that a result that does not fit becomes the nearest end of
 * the range.
 */
#include "progress/WallClock.h"

#include <ctime>
#include <limits>

namespace rimshot {

namespace {

using Clock = std::chrono::system_clock;
using Rep = Clock::duration::rep;

constexpr Rep kPerSecond = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)).count();

} // namespace

Clock::time_point InstantOfClockReading(int64_t seconds, int64_t nanoseconds) {
    const Rep fraction =
        std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(nanoseconds)).count();
    Rep whole = 0;
    Rep sum = 0;
    // Both steps are checked because a product that still fits can overflow once the fraction is
    // added; the sign of the seconds then tells which end was passed.
    if (__builtin_mul_overflow(seconds, kPerSecond, &whole) ||
        __builtin_add_overflow(whole, fraction, &sum)) {
        return seconds < 0 ? Clock::time_point::min() : Clock::time_point::max();
    }
    return Clock::time_point(Clock::duration(sum));
}

Clock::time_point WallClockNow() {
    // The standard clock converts the reading to nanoseconds without a check, so it is read here.
    timespec reading{};
    if (clock_gettime(CLOCK_REALTIME, &reading) != 0) {
        return Clock::now();
    }
    return InstantOfClockReading(reading.tv_sec, reading.tv_nsec);
}

Clock::duration ElapsedBetween(Clock::time_point earlier, Clock::time_point later) {
    Rep elapsed = 0;
    if (__builtin_sub_overflow(later.time_since_epoch().count(), earlier.time_since_epoch().count(),
                               &elapsed)) {
        // The subtraction overflowed, so its result is useless; the order of the two instants
        // still tells the sign of the gap.
        return later > earlier ? Clock::duration::max() : Clock::duration::min();
    }
    return Clock::duration(elapsed);
}

} // namespace rimshot
