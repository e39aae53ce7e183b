#pragma once

namespace rimshot {

// Holds standard error on /dev/null while it lives, for calls into libraries that write their own
// complaints there (the sound system without a card, a display server that is not there); our own one
// line says it better. Our log must not write meanwhile: its lines would be lost.
class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved = -1;
};

} // namespace rimshot
