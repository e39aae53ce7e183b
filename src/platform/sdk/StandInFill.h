#pragma once

#include "platform/core/Random.h"
#include "platform/sdk/StandInSettings.h"

#include <cstdint>

namespace rimshot {

// Decides whether each stand-in ad request fills, by the fill setting. A rate is drawn from a random
// stream of the stand-in's own, so the game's random numbers stay as they would be without ads, and the
// same seed gives the same fills.
class StandInFill {
public:
    StandInFill(AdFill fill, uint64_t seed) : fill(fill), random(seed) {}

    bool Fills();

private:
    AdFill fill;
    Random random;
};

} // namespace rimshot
