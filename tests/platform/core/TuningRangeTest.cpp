// Which numbers a range of authored values holds.

#include "platform/core/TuningRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rimshot::testing {
namespace {

TEST(TuningRange, HoldsItsEndsAsWrittenAndNothingBeyond) {
    constexpr TuningRange<float> floats{0.05f, 1.81f};
    constexpr TuningRange<int> whole{1, 5};
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        bool inFloats;
        bool inWhole;
    } cases[] = {
        {0.05, true, false}, // 0.05f lies a little above 0.05
        {1.81, true, false}, // and 1.81f a little below 1.81
        {2.5, false, false}, // not a whole number
        {0.0499, false, false}, {1.8101, false, false}, {1.0, true, true},    {5.0, false, true},
        {6.0, false, false},    {0.0, false, false},    {1e39, false, false}, {-1e39, false, false},
        {1e300, false, false},  {inf, false, false},    {-inf, false, false}, {std::nan(""), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(floats.Holds(c.value), c.inFloats) << c.value;
        EXPECT_EQ(whole.Holds(c.value), c.inWhole) << c.value;
    }
}

} // namespace
} // namespace rimshot::testing
