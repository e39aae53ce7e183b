/*
 * Keeps recent frame durations in a ring buffer and works out the mean and the slowest on request.
 */
#include "platform/app/WebFrameTimer.h"

#include <algorithm>
#include <numeric>

namespace rimshot {

void WebFrameTimer::Add(double milliseconds) {
    last = milliseconds;
    frames[static_cast<size_t>(next)] = milliseconds;
    next = (next + 1) % kFrames;
    // After slot 119, next returns to 0 and overwrites the oldest time, while count stays at 120;
    // the first count slots therefore hold the kept frames.
    count = std::min(count + 1, kFrames);
}

double WebFrameTimer::Mean() const {
    if (count == 0) {
        return 0.0;
    }
    return std::accumulate(frames.begin(), frames.begin() + count, 0.0) / count;
}

double WebFrameTimer::Worst() const {
    return count == 0 ? 0.0 : *std::max_element(frames.begin(), frames.begin() + count);
}

double WebFrameTimer::Read(int which) const {
    switch (which) {
    case 0:
        return Last();
    case 1:
        return Mean();
    case 2:
        return Worst();
    default:
        return Count();
    }
}

} // namespace rimshot
