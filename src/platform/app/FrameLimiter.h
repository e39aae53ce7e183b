#pragma once

#include <chrono>

namespace rimshot {

// Holds a loop to a frame rate where vsync does not: each Wait sleeps out the rest of the frame's slot.
// Slots follow one another; after a stall longer than a frame the schedule starts again rather than
// rushing to catch up.
class FrameLimiter {
public:
    // Call once per frame, after presenting it. A rate of 0 or less waits for nothing.
    void Wait(int framesPerSecond);

private:
    std::chrono::steady_clock::time_point slotEnd{};
    bool started = false;
};

} // namespace rimshot
