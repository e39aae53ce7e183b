#pragma once

#include <cmath>
#include <numbers>
#include <vector>

namespace rimshot::testing {

// Test signals shared by the audio tests.

// phase in radians: pi / 2 starts the wave at its peak.
inline std::vector<float> Sine(double frequency, int sampleRate, int frames, float amplitude = 0.5f,
                               double phase = 0.0) {
    std::vector<float> samples(frames);
    for (int i = 0; i < frames; ++i) {
        const double angle = 2.0 * std::numbers::pi * frequency * i / sampleRate + phase;
        samples[i] = amplitude * static_cast<float>(std::sin(angle));
    }
    return samples;
}

// 0, step, 2 step, ...: every position in a clip gives a different sample, so the output tells where a
// voice is.
inline std::vector<float> Ramp(int frames, float step = 0.001f) {
    std::vector<float> samples(frames);
    for (int i = 0; i < frames; ++i) {
        samples[i] = step * static_cast<float>(i);
    }
    return samples;
}

inline double Rms(const std::vector<float>& samples, size_t from) {
    double sum = 0.0;
    for (size_t i = from; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(samples.size() - from));
}

inline double Decibels(double ratio) {
    return 20.0 * std::log10(ratio);
}

} // namespace rimshot::testing
