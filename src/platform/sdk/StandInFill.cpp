#include "platform/sdk/StandInFill.h"

namespace rimshot {

bool StandInFill::Fills() {
    switch (fill.mode) {
    case AdFill::Mode::Always:
        return true;
    case AdFill::Mode::Never:
        return false;
    case AdFill::Mode::Rate:
        break;
    }
    // Drawn even at rate 0 or 1, so that the stream advances the same way whatever the rate.
    const float draw = random.Value();
    return fill.rate >= 1.0f || draw < fill.rate;
}

} // namespace rimshot
