/*
 * Swaps descriptor 2 itself for /dev/null, then restores it from a duplicate, so writes bypassing
 * stdio are silenced too.
 */
#include "platform/core/QuietStandardError.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace rimshot {

QuietStandardError::QuietStandardError() {
    std::fflush(stderr);
    saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Without a saved copy there is no way back, so nothing is redirected.
    if (saved >= 0 && null >= 0) {
        dup2(null, STDERR_FILENO);
    }
    if (null >= 0) {
        close(null);
    }
}

QuietStandardError::~QuietStandardError() {
    if (saved >= 0) {
        // Flushed before the switch, or text buffered meanwhile would surface on the restored
        // descriptor.
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
}

} // namespace rimshot
