/*
 * Checks the frame timer's count, mean, worst and last values when it is empty, partly filled and
 * past its capacity of kFrames.
 */
#include "platform/app/WebFrameTimer.h"

#include <gtest/gtest.h>

namespace rimshot {
namespace {

TEST(WebFrameTimerTest, ReportsNothingBeforeTheFirstFrame) {
    const WebFrameTimer timer;
    EXPECT_EQ(timer.Count(), 0);
    EXPECT_EQ(timer.Mean(), 0.0);
    EXPECT_EQ(timer.Worst(), 0.0);
}

TEST(WebFrameTimerTest, KeepsOnlyTheLastFramesOnceFull) {
    WebFrameTimer timer;
    timer.Add(2.0);
    timer.Add(4.0);
    EXPECT_EQ(timer.Count(), 2);
    EXPECT_DOUBLE_EQ(timer.Mean(), 3.0);
    EXPECT_DOUBLE_EQ(timer.Worst(), 4.0);
    // A slow first frame (the driver's set-up) leaves the window once enough frames follow.
    WebFrameTimer wrapped;
    wrapped.Add(50.0);
    for (int i = 0; i < WebFrameTimer::kFrames; ++i) {
        wrapped.Add(1.0);
    }
    // The loop's kFrames additions have already pushed out the 50. This one pushes out a 1,
    // leaving kFrames - 1 ones and a single 3, hence the mean below.
    wrapped.Add(3.0);
    EXPECT_EQ(wrapped.Count(), WebFrameTimer::kFrames);
    EXPECT_DOUBLE_EQ(wrapped.Last(), 3.0);
    EXPECT_DOUBLE_EQ(wrapped.Worst(), 3.0);
    EXPECT_DOUBLE_EQ(wrapped.Mean(), (WebFrameTimer::kFrames - 1 + 3.0) / WebFrameTimer::kFrames);
}

} // namespace
} // namespace rimshot
