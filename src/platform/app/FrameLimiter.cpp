/*
 * Sleeps a loop to evenly spaced slots on a pace clock.
 */
#include "platform/app/FrameLimiter.h"

#include "platform/app/PaceClock.h"

namespace rimshot {

void FrameLimiter::Wait(int framesPerSecond) {
    if (framesPerSecond <= 0) {
        started = false;
        return;
    }
    const double period = 1.0 / framesPerSecond;
    const double now = clock.Now();
    if (!started || now - slotEnd > period) {
        slotEnd = now;
        started = true;
        return;
    }
    // Adding to the old slot absorbs lateness: at 50 a second, 5 ms late sleeps 15 ms.
    slotEnd += period;
    clock.SleepUntil(slotEnd);
}

} // namespace rimshot
