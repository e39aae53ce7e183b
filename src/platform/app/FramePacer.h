#pragma once

#include "platform/app/FrameLimiter.h"

#include <functional>

namespace rimshot {

class PaceClock;

// The display frames are shown on, as far as pacing needs to know it.
struct PaceDisplay {
    int refreshRate = 0;    // refreshes a second; 0 when the display does not say
    bool offscreen = false; // nothing shows the frames, so nothing waits for them
    // Asks the display to wait this many refreshes per shown frame (0: none); false when refused.
    std::function<bool(int)> setSwapInterval;
};

// Holds the window's frames to the scene's target rate on any display. Where the refresh rate is a
// multiple of the rate, the swap waits (a 120 Hz display waits two refreshes a frame); otherwise, and
// wherever frames come faster than the rate all the same (a swap that accepts an interval but does not
// wait), the limiter sleeps out each frame's slot. The pacer only decides when a frame ends: every frame
// still advances the same game time, so a slow machine slows the whole game evenly.
class FramePacer {
public:
    explicit FramePacer(PaceClock& clock) : clock(clock), limiter(clock) {}

    // Chooses the swap interval for the display and the rate; call before the first frame.
    void Start(const PaceDisplay& display, int framesPerSecond);
    // Call after presenting each frame. A new target rate chooses again.
    void FramePresented(int framesPerSecond);
    // After a pause: the time away is neither measured nor caught up on.
    void Restart();

    int SwapInterval() const { return swapInterval; }
    bool Limiting() const { return limiting; }

private:
    void ChooseSwapInterval();
    void Measure();

    PaceClock& clock;
    FrameLimiter limiter;
    PaceDisplay display;
    int rate = 0;
    int swapInterval = 0;
    bool limiting = false;
    // The current measurement: frames presented since it began, and when it began.
    int measuredFrames = 0;
    double measureStart = 0.0;
};

} // namespace rimshot
