#pragma once

#include <limits>
#include <type_traits>

namespace rimshot {

// The values an authored number may take, both ends included. Written beside the number's default in its
// settings struct; the reader of the tuning file refuses a value outside it. NaN and the infinities lie
// outside every range.
template <class T>
struct TuningRange {
    T min;
    T max;

    // Compared as the T the value becomes, so that a value written as an end of the range (0.05 for a
    // float end 0.05f, which lies a little above it) is inside. A whole-number range holds only whole
    // numbers.
    constexpr bool Holds(double value) const {
        const bool fits = value >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
                          value <= static_cast<double>(std::numeric_limits<T>::max());
        if (!fits) {
            return false;
        }
        const T as = static_cast<T>(value);
        if constexpr (std::is_integral_v<T>) {
            if (static_cast<double>(as) != value) {
                return false;
            }
        }
        return as >= min && as <= max;
    }
};

} // namespace rimshot
