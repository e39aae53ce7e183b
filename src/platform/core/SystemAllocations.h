#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace rimshot {

// The GL driver and the sound system keep some of what they set up for the whole process; that is not
// ours to free, so while one of these lives the leak checker of sanitized builds does not count what this
// thread allocates. Elsewhere it does nothing.
class IgnoringSystemAllocations {
public:
#if defined(__SANITIZE_ADDRESS__)
    IgnoringSystemAllocations() {
        __lsan_disable();
    }
    ~IgnoringSystemAllocations() {
        __lsan_enable();
    }
#else
    // Not defaulted, so that a scope holding one is not an unused variable.
    IgnoringSystemAllocations() {}
#endif
    IgnoringSystemAllocations(const IgnoringSystemAllocations&) = delete;
    IgnoringSystemAllocations& operator=(const IgnoringSystemAllocations&) = delete;
};

} // namespace rimshot
