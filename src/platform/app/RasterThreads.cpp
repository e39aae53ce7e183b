#include "platform/app/RasterThreads.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace rimshot {

namespace {

constexpr const char* kRasterThreadsVariable = "LP_NUM_THREADS";

} // namespace

unsigned RasterThreadsFor(int width, int height, unsigned processors) {
    const long pixels = static_cast<long>(std::max(width, 1)) * std::max(height, 1);
    const long wanted = (pixels + kPixelsPerRasterThread - 1) / kPixelsPerRasterThread;
    return static_cast<unsigned>(std::clamp(wanted, 1L, static_cast<long>(std::max(processors, 1u))));
}

void AskForRasterThreads(int width, int height) {
    const unsigned threads = RasterThreadsFor(width, height, std::thread::hardware_concurrency());
    constexpr int kKeepTheUsers = 0;
    setenv(kRasterThreadsVariable, std::to_string(threads).c_str(), kKeepTheUsers);
}

} // namespace rimshot
