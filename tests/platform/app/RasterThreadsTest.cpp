#include "platform/app/RasterThreads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace rimshot {
namespace {

TEST(RasterThreadsTest, OneThreadPerSliceOfTheWindowAtMostOnePerProcessor) {
    struct Case {
        int width, height;
        unsigned processors, threads;
    };
    const Case cases[] = {
        {540, 960, 15, 4},    // the phone-sized window
        {720, 1280, 15, 8},   //
        {1080, 1920, 15, 15}, // more slices than processors
        {1080, 1920, 64, 16}, //
        {540, 960, 2, 2},     // a small machine keeps its one thread a processor
        {64, 64, 8, 1},       // never none
        {0, -5, 0, 1},        // nonsense sizes and counts still ask for one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RasterThreadsFor(c.width, c.height, c.processors), c.threads)
            << c.width << "x" << c.height << " on " << c.processors;
    }
}

TEST(RasterThreadsTest, ACountTheUserSetIsKept) {
    const char* before = std::getenv("LP_NUM_THREADS");
    const std::string kept = before != nullptr ? before : "";
    setenv("LP_NUM_THREADS", "3", 1);
    AskForRasterThreads(1080, 1920);
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "3");
    unsetenv("LP_NUM_THREADS");
    AskForRasterThreads(540, 960);
    EXPECT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
    if (before != nullptr) {
        setenv("LP_NUM_THREADS", kept.c_str(), 1);
    } else {
        unsetenv("LP_NUM_THREADS");
    }
}

} // namespace
} // namespace rimshot
