/*
 * Runs a false assertion and both dereferences of an empty Ref in child processes, matching what
 * each prints to stderr as it dies.
 */
#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <gtest/gtest.h>

namespace rimshot {
namespace {

class Target : public Component {
public:
    int value = 7;
};

// Programmer errors stop the program with the broken condition and where it was found.
TEST(AssertDeathTest, StopsWithTheConditionFileAndLine) {
    if (!kAssertsOn) {
        GTEST_SKIP() << "assertions are compiled out of this build";
    }
    // Re-executes the test binary for each death check rather than just forking, which is safer if
    // other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int frames = 3;
    EXPECT_DEATH(RIMSHOT_ASSERT(frames < 0, "frames counted backwards"),
                 "frames counted backwards \\(frames < 0\\) at .*AssertTest\\.cpp:[0-9]+");
    const Ref<Target> empty;
    // The reported location is inside Ref.h, not this line.
    EXPECT_DEATH(static_cast<void>(empty->value), "dereferenced an empty Ref .* at .*Ref\\.h:[0-9]+");
    EXPECT_DEATH(static_cast<void>((*empty).value), "dereferenced an empty Ref");
}

} // namespace
} // namespace rimshot
