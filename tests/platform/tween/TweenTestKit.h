#pragma once

#include "platform/tween/Tweens.h"

#include <functional>
#include <string>
#include <vector>

namespace rimshot::testing {

// A tween of a plain float, for tests that only care about the numbers.
inline Tween TweenFloat(Tweens& tweens, float& value, float end, float duration, TweenTarget target = {}) {
    return tweens.Create([&value] { return value; }, [&value](float v) { value = v; }, end, duration, target);
}

// Advances game and real time alike, in equal frames.
inline void Elapse(Tweens& tweens, float seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        tweens.Advance(seconds / static_cast<float>(frames), seconds / static_cast<float>(frames));
    }
}

// What the callbacks of a test did, in order.
struct Journal {
    std::vector<std::string> entries;

    std::function<void()> Note(std::string what) {
        return [this, what] { entries.push_back(what); };
    }
};

} // namespace rimshot::testing
