#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace rimshot::bench {

// The wall-clock times of single frames, for their median and 99th percentile: a frame's cost is a
// distribution, and the slow frames are the ones a player sees. Room for every frame is taken up front,
// so that keeping a time allocates nothing while frames are measured.
class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameTimes(size_t room = 1 << 20) { seconds.reserve(room); }

    void Add(double frameSeconds) {
        if (seconds.size() < seconds.capacity()) {
            seconds.push_back(frameSeconds);
        }
    }
    bool Empty() const { return seconds.empty(); }

    // The value below which the fraction of the frames lies (0.5: the median).
    double Percentile(double fraction) {
        if (seconds.empty()) {
            return 0.0;
        }
        const auto at = static_cast<size_t>(fraction * static_cast<double>(seconds.size() - 1));
        std::nth_element(seconds.begin(), seconds.begin() + static_cast<std::ptrdiff_t>(at), seconds.end());
        return seconds[at];
    }

    // Counters `<prefix>median_us` and `<prefix>p99_us`, which tools/bench reads.
    void Report(benchmark::State& state, const std::string& prefix = "") {
        state.counters[prefix + "median_us"] = Percentile(0.5) * 1e6;
        state.counters[prefix + "p99_us"] = Percentile(0.99) * 1e6;
    }

private:
    std::vector<double> seconds;
};

// Seconds since `start`.
inline double SecondsSince(FrameTimes::Clock::time_point start) {
    return std::chrono::duration<double>(FrameTimes::Clock::now() - start).count();
}

} // namespace rimshot::bench
