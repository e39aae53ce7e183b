#pragma once

namespace rimshot {

// A two-pole low-pass (Butterworth response, Q = 0.707) for one channel of audio. Not thread-safe on its
// own: SoundSource guards the one it owns.
class LowPassFilter {
public:
    static constexpr float kMinCutoff = 10.0f;
    // Fraction of the sample rate the cutoff may reach: just under Nyquist, where the filter stays stable.
    static constexpr float kMaxCutoffFraction = 0.49f;

    explicit LowPassFilter(int sampleRate, float cutoffHz = 22000.0f);

    // Clamped to [kMinCutoff, kMaxCutoffFraction * sample rate]; NaN is ignored. Cheap when unchanged,
    // so the game may call it every frame.
    void SetCutoff(float cutoffHz);
    float Cutoff() const { return cutoff; }
    float MaxCutoff() const;
    int SampleRate() const { return sampleRate; }

    // Filters the samples in place, carrying the filter's state over from the previous call.
    void Process(float* samples, int count);
    // Forgets past input, as if the filter had only ever heard silence.
    void Reset();
    // True once the filter has nothing left to ring out.
    bool IsSettled() const { return z1 == 0.0 && z2 == 0.0; }

private:
    void ComputeCoefficients();

    int sampleRate;
    float cutoff = 0.0f;
    // Normalised biquad coefficients (a0 = 1); double keeps low cutoffs accurate.
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    // Transposed direct form II state.
    double z1 = 0.0, z2 = 0.0;
};

} // namespace rimshot
