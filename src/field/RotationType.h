#pragma once

#include <cstdint>

namespace rimshot {

// The turning direction of a platform's landing zone, used as a sign: a positive angle turns
// counter-clockwise.
enum class RotationType : int32_t {
    Clockwise = -1,
    None = 0,
    CounterClockwise = 1,
};

} // namespace rimshot
