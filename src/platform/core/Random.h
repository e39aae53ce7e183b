#pragma once

#include <cstdint>

namespace rimshot {

// The game's seedable random source. Float ranges include both ends; integer ranges exclude the upper
// end, so "an integer from 2 to 4" is Range(2, 5).
class Random {
public:
    explicit Random(uint64_t seed = 1) { SetSeed(seed); }

    void SetSeed(uint64_t seed);
    uint64_t Seed() const { return seed; }

    float Value();                     // uniform in [0, 1]
    float Range(float min, float max); // uniform in [min, max]
    int Range(int min, int max);       // uniform in [min, max); min when max <= min
    uint64_t NextBits();               // 64 uniform bits

private:
    uint64_t seed = 1;
    uint64_t state[4] = {};
};

} // namespace rimshot
