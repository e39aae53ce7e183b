#include "platform/app/FramePacer.h"

#include "platform/app/PaceClock.h"
#include "platform/core/Log.h"

#include <cmath>
#include <string>

namespace rimshot {

namespace {

// A refresh rate this close to a multiple of the frame rate counts as that multiple (59 Hz, 119.88 Hz).
constexpr double kMultipleTolerance = 0.03;
// The first frames may swap into free buffers without waiting; they are not measured.
constexpr int kWarmUpFrames = 4;
constexpr int kMeasuredFrames = 12;
// Frames that come this much faster than the rate mean the display does not hold them to it.
constexpr double kFastFraction = 0.85;

// How many refreshes one frame lasts, or 0 when the refresh rate is no multiple of the frame rate.
int RefreshesPerFrame(int refreshRate, int framesPerSecond) {
    if (refreshRate <= 0) {
        return 1; // unknown: most displays refresh 60 times a second, and measuring tells the rest
    }
    const double ratio = static_cast<double>(refreshRate) / framesPerSecond;
    const double multiple = std::round(ratio);
    if (multiple < 1.0 || std::abs(ratio - multiple) > kMultipleTolerance * multiple) {
        return 0;
    }
    return static_cast<int>(multiple);
}

} // namespace

void FramePacer::Start(const PaceDisplay& shown, int framesPerSecond) {
    display = shown;
    rate = framesPerSecond;
    ChooseSwapInterval();
}

void FramePacer::ChooseSwapInterval() {
    limiter.Restart();
    measuredFrames = -kWarmUpFrames;
    const auto ask = [this](int interval) {
        return display.setSwapInterval && display.setSwapInterval(interval);
    };
    if (rate <= 0) {
        // No rate asked for: the display's own pace, whatever it is.
        swapInterval = ask(1) ? 1 : 0;
        limiting = false;
        return;
    }
    const int refreshes = display.offscreen ? 0 : RefreshesPerFrame(display.refreshRate, rate);
    if (refreshes > 0 && ask(refreshes)) {
        swapInterval = refreshes;
        limiting = false;
    } else {
        // A waiting swap under the limiter still avoids tearing; offscreen, waiting would only cost time.
        swapInterval = !display.offscreen && ask(1) ? 1 : 0;
        if (swapInterval == 0) {
            ask(0);
        }
        limiting = true;
    }
    Log::Debug("Frame pacing: " + std::to_string(rate) + " frames a second, swap interval " +
               std::to_string(swapInterval) +
               (limiting ? ", timed by the limiter" : ", timed by the display"));
}

void FramePacer::FramePresented(int framesPerSecond) {
    if (framesPerSecond != rate) {
        rate = framesPerSecond;
        ChooseSwapInterval();
    }
    if (limiting) {
        limiter.Wait(rate);
    } else if (rate > 0) {
        Measure();
    }
}

// Watches whether the display's swap holds frames to the rate; once frames come clearly faster, the
// limiter takes over for the rest of the run.
void FramePacer::Measure() {
    if (measuredFrames++ == 0) {
        measureStart = clock.Now();
        return;
    }
    if (measuredFrames <= kMeasuredFrames) {
        return;
    }
    const double elapsed = clock.Now() - measureStart;
    const double expected = static_cast<double>(kMeasuredFrames) / rate;
    measuredFrames = 0;
    if (elapsed < expected * kFastFraction) {
        limiting = true;
        limiter.Restart();
        Log::Debug("Frame pacing: the display shows " +
                   std::to_string(static_cast<int>(kMeasuredFrames / elapsed)) +
                   " frames a second without waiting; the limiter holds them to " + std::to_string(rate));
    }
}

void FramePacer::Restart() {
    limiter.Restart();
    if (!limiting) {
        measuredFrames = -kWarmUpFrames;
    }
}

} // namespace rimshot
