/*
 * Runs a second-order recursive filter over blocks of samples. A new cutoff replaces the
 * coefficients but leaves the two state values alone, so a sound carries on through the change.
 * Process picks up that state where the previous block left it.
 */
#include "platform/audio/LowPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rimshot {

namespace {

constexpr double kButterworthQ = 0.70710678118654752;
// State below this is inaudible; flushing it keeps a filter on silence out of slow denormal arithmetic.
constexpr double kDenormalFloor = 1e-20;

} // namespace

LowPassFilter::LowPassFilter(int sampleRate, float cutoffHz) : sampleRate(std::max(sampleRate, 1)) {
    cutoff = std::clamp(std::isnan(cutoffHz) ? MaxCutoff() : cutoffHz, kMinCutoff, MaxCutoff());
    ComputeCoefficients();
}

float LowPassFilter::MaxCutoff() const {
    // At a rate of 1 the fraction gives 0.49, below kMinCutoff; the max keeps the clamp's upper
    // bound from falling under its lower one.
    return std::max(kMinCutoff, kMaxCutoffFraction * static_cast<float>(sampleRate));
}

void LowPassFilter::SetCutoff(float cutoffHz) {
    if (std::isnan(cutoffHz)) {
        return;
    }
    const float clamped = std::clamp(cutoffHz, kMinCutoff, MaxCutoff());
    if (clamped == cutoff) {
        return;
    }
    cutoff = clamped;
    ComputeCoefficients();
}

// The low-pass of Robert Bristow-Johnson's audio EQ cookbook.
void LowPassFilter::ComputeCoefficients() {
    const double omega = 2.0 * std::numbers::pi * cutoff / sampleRate;
    const double cosOmega = std::cos(omega);
    const double alpha = std::sin(omega) / (2.0 * kButterworthQ);
    const double a0 = 1.0 + alpha;
    // b0 + b1 + b2 equals 1 + a1 + a2, so a constant input settles at its own level.
    b1 = (1.0 - cosOmega) / a0;
    b0 = b1 * 0.5;
    b2 = b0;
    a1 = -2.0 * cosOmega / a0;
    a2 = (1.0 - alpha) / a0;
}

void LowPassFilter::Process(float* samples, int count) {
    for (int i = 0; i < count; ++i) {
        const double in = samples[i];
        const double out = b0 * in + z1;
        // z1 needs the previous sample's z2, so it must be updated first.
        z1 = b1 * in - a1 * out + z2;
        z2 = b2 * in - a2 * out;
        samples[i] = static_cast<float>(out);
    }
    if (std::abs(z1) < kDenormalFloor) {
        z1 = 0.0;
    }
    if (std::abs(z2) < kDenormalFloor) {
        z2 = 0.0;
    }
}

void LowPassFilter::Reset() {
    z1 = 0.0;
    z2 = 0.0;
}

} // namespace rimshot
