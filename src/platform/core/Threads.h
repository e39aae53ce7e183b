#pragma once

#include <algorithm>
#include <thread>

namespace rimshot {

// Whether the program may start threads: a web page without shared memory may not (its std::thread
// starts nothing).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

// How many threads a job of independent pieces may share them out among, the caller's included: one a
// processor, at most `most`; only the caller's where there are no threads.
inline unsigned WorkingThreadCount(unsigned most) {
    if constexpr (!kHasThreads) {
        return 1;
    }
    return std::clamp(std::thread::hardware_concurrency(), 1u, std::max(most, 1u));
}

} // namespace rimshot
