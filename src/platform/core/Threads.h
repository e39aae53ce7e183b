#pragma once

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#endif

#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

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

// Work that only prepares what comes later may give way to the thread the player waits on: on Linux a
// thread's niceness is its own, and the threads it starts inherit it.
enum class ThreadPriority { Normal, Low };

inline void LowerThisThreadsPriority() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    constexpr int kBackgroundNiceness = 10;
    setpriority(PRIO_PROCESS, 0, kBackgroundNiceness);
#endif
}

// One piece of work on a thread of its own, so that the caller goes on meanwhile; where there are no
// threads it is done at once, inside the constructor. Wait (or the destructor) returns once it is done.
// Wait is for one thread only: the owner.
class BackgroundWork {
public:
    explicit BackgroundWork(std::function<void()> work, ThreadPriority priority = ThreadPriority::Normal) {
        if constexpr (kHasThreads) {
            thread = std::thread([work = std::move(work), priority] {
                if (priority == ThreadPriority::Low) {
                    LowerThisThreadsPriority();
                }
                work();
            });
        } else {
            work();
        }
    }
    ~BackgroundWork() { Wait(); }
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    void Wait() {
        if (thread.joinable()) {
            thread.join();
        }
    }

private:
    std::thread thread;
};

// A value made once, on a thread of its own of low priority from the first Start (so that start-up goes
// on meanwhile), or by the first Get, which waits until it is made. Any thread may call both; the value lives
// as long as this does.
template <class T>
class MadeInBackground {
public:
    explicit MadeInBackground(std::function<T()> make) : make(std::move(make)) {}

    void Start() {
        std::call_once(started,
                       [this] { work.emplace([this] { value = this->make(); }, ThreadPriority::Low); });
    }
    const T& Get() {
        Start();
        std::call_once(finished, [this] { work->Wait(); });
        return value;
    }

private:
    std::function<T()> make;
    std::once_flag started;
    std::once_flag finished;
    T value{};
    // Last, so that it is joined before the value goes.
    std::optional<BackgroundWork> work;
};

} // namespace rimshot
