#include "platform/core/Random.h"

#include <algorithm>

namespace rimshot {

namespace {

uint64_t RotateLeft(uint64_t bits, int count) {
    return (bits << count) | (bits >> (64 - count));
}

// Spreads one 64-bit seed over the four state words; it never yields an all-zero state, which
// xoshiro could not leave.
uint64_t NextSplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

void Random::SetSeed(uint64_t newSeed) {
    seed = newSeed;
    uint64_t mix = newSeed;
    for (uint64_t& word : state) {
        word = NextSplitMix(mix);
    }
}

// xoshiro256**: fast, small state, and the same sequence everywhere, which deterministic runs rely on.
uint64_t Random::NextBits() {
    const uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const uint64_t shifted = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= shifted;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

// 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 rather than 2^24 makes 1 reachable.
float Random::Value() {
    return static_cast<float>(NextBits() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
    // In double so that the span of two far-apart floats cannot overflow; the clamp keeps rounding from
    // stepping past either end.
    const double from = min;
    const double to = max;
    const auto value = static_cast<float>(from + (to - from) * static_cast<double>(Value()));
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // The lowest (2^64 mod span) draws would make the small results slightly more likely; skip them.
    const uint64_t rejectBelow = (0 - span) % span;
    uint64_t bits = NextBits();
    while (bits < rejectBelow) {
        bits = NextBits();
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(bits % span));
}

} // namespace rimshot
