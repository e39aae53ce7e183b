#pragma once

#include <array>

namespace rimshot {

// The page's frame timer: how long the game's frames take (input, update and drawing, not the browser's
// wait for the next animation frame), over the last kFrames frames. Allocates nothing.
class WebFrameTimer {
public:
    static constexpr int kFrames = 120;

    // A frame that took this many milliseconds.
    void Add(double milliseconds);

    int Count() const { return count; }
    double Last() const { return last; }
    // Over the frames kept; 0 before the first.
    double Mean() const;
    double Worst() const;
    // The page's one question to the timer: 0 the last frame's milliseconds, 1 the mean, 2 the slowest, any
    // other the number of frames kept.
    double Read(int which) const;

private:
    std::array<double, kFrames> frames{};
    int next = 0;
    int count = 0;
    double last = 0.0;
};

} // namespace rimshot
