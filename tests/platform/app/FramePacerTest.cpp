#include "platform/app/FramePacer.h"
#include "platform/app/PaceClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace rimshot {
namespace {

constexpr int kRate = 60;

// Time that moves only when the loop works, swaps or sleeps.
class FakeClock final : public PaceClock {
public:
    double Now() const override { return now; }
    void SleepUntil(double seconds) override { now = std::max(now, seconds); }
    void Advance(double seconds) { now += seconds; }

private:
    double now = 0.0;
};

// A display that refreshes `refreshRate` times a second. A waiting swap returns at the first refresh at
// least `interval` refreshes after the frame before was shown; a swap that does not wait returns at once.
struct FakeDisplay {
    int refreshRate = 60;
    int reportedRate = 60; // what the display says of itself (0: nothing)
    bool offscreen = false;
    bool waits = true;
    int longestInterval = 4; // longer intervals are refused

    int interval = 0;
    double lastShown = 0.0;

    PaceDisplay Describe() {
        PaceDisplay display;
        display.refreshRate = reportedRate;
        display.offscreen = offscreen;
        display.setSwapInterval = [this](int asked) {
            if (asked > longestInterval) {
                return false;
            }
            interval = asked;
            return true;
        };
        return display;
    }

    void Swap(FakeClock& clock) {
        if (!waits || offscreen || interval == 0) {
            return;
        }
        const double refresh = 1.0 / refreshRate;
        const double earliest = std::max(clock.Now(), lastShown + interval * refresh);
        const double shown = std::ceil(earliest / refresh - 1e-9) * refresh;
        clock.SleepUntil(shown);
        lastShown = shown;
    }
};

struct PaceCase {
    const char* name;
    FakeDisplay display;
    double workSeconds; // what one frame costs the machine before it is presented
    double expectedRate;
    int expectedInterval;
    bool expectedLimiting;
};

std::ostream& operator<<(std::ostream& out, const PaceCase& pace) {
    return out << pace.name;
}

FakeDisplay Display(int refreshRate, bool waits = true) {
    FakeDisplay display;
    display.refreshRate = refreshRate;
    display.reportedRate = refreshRate;
    display.waits = waits;
    return display;
}

FakeDisplay Reporting(FakeDisplay display, int reportedRate) {
    display.reportedRate = reportedRate;
    return display;
}

FakeDisplay Offscreen() {
    FakeDisplay display;
    display.offscreen = true;
    return display;
}

FakeDisplay LongestInterval(FakeDisplay display, int longest) {
    display.longestInterval = longest;
    return display;
}

class Pace : public ::testing::TestWithParam<PaceCase> {};

// Runs the loop as the window does (work, swap, pacing) on the fake display and counts the frames of a
// stretch of simulated seconds, once the pacer has settled.
TEST_P(Pace, HoldsTheGameToItsRateWhateverTheDisplayDoes) {
    const PaceCase& pace = GetParam();
    FakeClock clock;
    FakeDisplay display = pace.display;
    FramePacer pacer(clock);
    pacer.Start(display.Describe(), kRate);

    constexpr double kSettle = 2.0;
    constexpr double kMeasured = 10.0;
    long frames = 0;
    while (clock.Now() < kSettle + kMeasured) {
        const bool counted = clock.Now() >= kSettle;
        clock.Advance(pace.workSeconds);
        display.Swap(clock);
        pacer.FramePresented(kRate);
        frames += counted ? 1 : 0;
    }

    const double rate = static_cast<double>(frames) / kMeasured;
    EXPECT_NEAR(rate, pace.expectedRate, pace.expectedRate * 0.01);
    EXPECT_EQ(pacer.SwapInterval(), pace.expectedInterval);
    EXPECT_EQ(display.interval, pace.expectedInterval);
    EXPECT_EQ(pacer.Limiting(), pace.expectedLimiting);
}

constexpr double kLightFrame = 0.003;

INSTANTIATE_TEST_SUITE_P(
    Displays, Pace,
    ::testing::Values(
        PaceCase{"WaitingSixtyHertz", Display(60), kLightFrame, 60, 1, false},
        PaceCase{"WaitingHundredTwentyHertzWaitsTwoRefreshes", Display(120), kLightFrame, 60, 2, false},
        PaceCase{"WaitingHundredFortyFourHertzUsesTheLimiter", Display(144), kLightFrame, 60, 1, true},
        PaceCase{"AcceptsVsyncButDoesNotWait", Display(60, false), kLightFrame, 60, 1, true},
        PaceCase{"HundredTwentyHertzThatDoesNotWait", Display(120, false), kLightFrame, 60, 2, true},
        PaceCase{"SaysSixtyButRefreshesHundredTwenty", Reporting(Display(120), 60), kLightFrame, 60, 1, true},
        PaceCase{"SaysNothingAndDoesNotWait", Reporting(Display(60, false), 0), kLightFrame, 60, 1, true},
        PaceCase{"RefusesTwoRefreshesAFrame", LongestInterval(Display(120), 1), kLightFrame, 60, 1, true},
        PaceCase{"OffscreenUsesTheLimiterAlone", Offscreen(), kLightFrame, 60, 0, true},
        // Below the rate the frames come as they can (each still one frame of game time).
        PaceCase{"SlowMachineOnAWaitingDisplay", Display(60), 0.025, 30, 1, false},
        PaceCase{"SlowMachineOffscreen", Offscreen(), 0.025, 40, 0, true},
        PaceCase{"SlowDisplay", Display(50), kLightFrame, 50, 1, true}),
    [](const ::testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

// A swap that does not wait is found out within the first fraction of a second, so the game's start
// does not race.
TEST(FramePacer, ASwapThatDoesNotWaitIsFoundOutAtOnce) {
    FakeClock clock;
    FakeDisplay display = Display(60, false);
    FramePacer pacer(clock);
    pacer.Start(display.Describe(), kRate);
    int fastFrames = 0;
    while (!pacer.Limiting() && fastFrames < kRate) {
        clock.Advance(kLightFrame);
        display.Swap(clock);
        pacer.FramePresented(kRate);
        ++fastFrames;
    }
    EXPECT_TRUE(pacer.Limiting());
    EXPECT_LE(fastFrames, 20);
}

// A rate asked for later chooses the swap interval again: 30 frames a second wait two refreshes at 60 Hz.
TEST(FramePacer, ANewTargetRateChoosesAgain) {
    FakeClock clock;
    FakeDisplay display = Display(60);
    FramePacer pacer(clock);
    pacer.Start(display.Describe(), kRate);
    ASSERT_EQ(display.interval, 1);
    constexpr int kHalfRate = kRate / 2;
    const double start = clock.Now();
    for (int i = 0; i < 300; ++i) {
        clock.Advance(kLightFrame);
        display.Swap(clock);
        pacer.FramePresented(kHalfRate);
    }
    EXPECT_EQ(display.interval, 2);
    EXPECT_FALSE(pacer.Limiting());
    EXPECT_NEAR(300.0 / (clock.Now() - start), kHalfRate, 0.5);
}

// A stall (a debugger, a drag of the window) is not caught up on with a burst of short frames.
TEST(FramePacer, AfterAStallTheLimiterDoesNotRush) {
    FakeClock clock;
    FakeDisplay display = Offscreen();
    FramePacer pacer(clock);
    pacer.Start(display.Describe(), kRate);
    for (int i = 0; i < 5; ++i) {
        clock.Advance(kLightFrame);
        pacer.FramePresented(kRate);
    }
    clock.Advance(1.0);
    pacer.FramePresented(kRate);
    const double afterStall = clock.Now();
    for (int i = 0; i < 6; ++i) {
        clock.Advance(kLightFrame);
        pacer.FramePresented(kRate);
    }
    EXPECT_NEAR(clock.Now() - afterStall, 6.0 / kRate, 1e-9);
}

} // namespace
} // namespace rimshot
