#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace rimshot {

// Writes straight to standard error: the log's sink may belong to the code that just failed.
void FailAssertion(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "Assertion failed: %s (%s) at %s:%d\n", message, condition, file, line);
    std::fflush(stderr);
    std::abort();
}

} // namespace rimshot
