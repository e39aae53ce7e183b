/*
 * Paces a loop by sleeping until the end of consecutive time slots, kept as a deadline between
 * calls.
 */
#include "platform/app/FrameLimiter.h"

#include <thread>

namespace rimshot {

void FrameLimiter::Wait(int framesPerSecond) {
    using Clock = std::chrono::steady_clock;
    if (framesPerSecond <= 0) {
        started = false;
        return;
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    const Clock::time_point now = Clock::now();
    if (!started || now - slotEnd > period) {
        slotEnd = now;
        started = true;
        return;
    }
    // Adding to the old deadline, not to now, keeps small oversleeps from accumulating.
    slotEnd += period;
    std::this_thread::sleep_until(slotEnd);
}

} // namespace rimshot
