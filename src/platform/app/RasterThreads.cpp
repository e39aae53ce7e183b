/*
 * Works out a thread count from the window's area and the processors open to this process, then
 * puts it in the environment for the rasterizer to read.
 */
#include "platform/app/RasterThreads.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace rimshot {

namespace {

constexpr const char* kRasterThreadsVariable = "LP_NUM_THREADS";

// The processors this process may run on: fewer than the machine's under taskset or a cpuset.
unsigned ProcessorsToRunOn() {
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    }
#endif
    return std::thread::hardware_concurrency();
}

} // namespace

unsigned RasterThreadsFor(int width, int height, unsigned processors) {
    const long pixels = static_cast<long>(std::max(width, 1)) * std::max(height, 1);
    // Rounds up: 540 × 960 is 518400 pixels, just under four shares of 131072, so 4 threads, or 2
    // on two processors.
    const long wanted = (pixels + kPixelsPerRasterThread - 1) / kPixelsPerRasterThread;
    // hardware_concurrency may report 0; the inner max keeps the clamp's upper bound from falling
    // below 1.
    return static_cast<unsigned>(std::clamp(wanted, 1L, static_cast<long>(std::max(processors, 1u))));
}

void AskForRasterThreads(int width, int height) {
    const unsigned threads = RasterThreadsFor(width, height, ProcessorsToRunOn());
    constexpr int kKeepTheUsers = 0;
    setenv(kRasterThreadsVariable, std::to_string(threads).c_str(), kKeepTheUsers);
}

} // namespace rimshot
