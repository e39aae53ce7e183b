#pragma once

#include "progress/WallClock.h"

#include <chrono>
#include <cstdint>
#include <map>

namespace rimshot {

// The progress record kept across runs: bests, totals, the rate-us reminder and the skin unlock state.
// Saved as "ProgressData"; the fields stand in the order the save file keeps them.
struct ProgressData {
    int32_t MaxScore = 0;
    int32_t MaxLevel = 0;
    int32_t AccumulativeWires = 0;
    int32_t AccumulativeGameStarts = 0;
    int32_t MaxConsecutivePlayDays = 0;
    int32_t ResetCount = 0;
    std::chrono::system_clock::time_point LastRateUsShowDateTime = WallClockNow();
    std::map<int32_t, int32_t> skinVideosWatched;
    std::map<int32_t, bool> skinNotifications;
};

} // namespace rimshot
