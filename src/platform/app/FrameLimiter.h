#pragma once

namespace rimshot {

class PaceClock;

// Holds a loop to a frame rate where the display does not: each Wait sleeps out the rest of the frame's
// slot. Slots follow one another; after a stall longer than a frame the schedule starts again rather than
// rushing to catch up.
class FrameLimiter {
public:
    explicit FrameLimiter(PaceClock& clock) : clock(clock) {}

    // Call once per frame, after presenting it. A rate of 0 or less waits for nothing.
    void Wait(int framesPerSecond);
    // Starts the schedule again at the next Wait (after a pause, which is no frame to catch up on).
    void Restart() { started = false; }

private:
    PaceClock& clock;
    double slotEnd = 0.0;
    bool started = false;
};

} // namespace rimshot
