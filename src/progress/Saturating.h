#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace rimshot {

// Figures read from a save file may stand anywhere in their range; a figure the game raises stays at
// the top instead of wrapping, and a sum worked out in a wider type is brought back into range.

constexpr int32_t SaturatedInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

constexpr int32_t PlusOneSaturated(int32_t value) {
    return SaturatedInt32(int64_t{value} + 1);
}

} // namespace rimshot
