#pragma once

#include "platform/core/Log.h"

namespace rimshot {

// Holds standard error on /dev/null while it lives, for calls into libraries that write their own
// complaints there (the sound system without a card, a display server that is not there); our own one
// line says it better. Our log must not write meanwhile on this thread (its lines would be lost); lines
// of other threads (the sound device opening, the save writer) wait until standard error is back.
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    // First, so that it is taken before standard error goes and let go after it is back.
    Log::HoldOtherThreads holdOtherLines;
    int saved = -1;
};

} // namespace rimshot
