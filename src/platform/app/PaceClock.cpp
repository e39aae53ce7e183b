/*
 * Reads the steady clock as seconds in a double and turns such seconds back into that clock's time
 * points, so sums on Now's results are valid sleep targets.
 */
#include "platform/app/PaceClock.h"

#include <chrono>
#include <thread>

namespace rimshot {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

double SteadyPaceClock::Now() const {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void SteadyPaceClock::SleepUntil(double seconds) {
    const auto until = Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
    std::this_thread::sleep_until(until);
}

} // namespace rimshot
