#include "platform/audio/LowPassFilter.h"

#include "AudioTestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace rimshot {
namespace {

using testing::Decibels;
using testing::Rms;
using testing::Sine;

constexpr int kRate = 48000;
// A tenth of a second lets the filter's start-up transient die away before measuring.
constexpr int kSettleFrames = kRate / 10;

// Gain of a steady sine through the filter, in dB, measured once the filter has settled.
double GainDb(float cutoff, double frequency) {
    LowPassFilter filter(kRate, cutoff);
    const std::vector<float> input = Sine(frequency, kRate, kRate / 2);
    std::vector<float> output = input;
    filter.Process(output.data(), static_cast<int>(output.size()));
    return Decibels(Rms(output, kSettleFrames) / Rms(input, kSettleFrames));
}

struct ResponseCase {
    float cutoff;
    double frequency;
    double minDb;
    double maxDb;
};

TEST(LowPassFilterTest, PassesLowsCutsHighsAndIsClearAtTheTopOfItsRange) {
    const ResponseCase cases[] = {
        {1500.0f, 500.0, -1.5, 0.1},   // muffled: speech-range tones untouched
        {1500.0f, 1500.0, -3.5, -2.5}, // the cutoff itself: the -3 dB point of a Q = 0.707 filter
        {1500.0f, 10000.0, -200.0, -20.0},
        {22000.0f, 500.0, -1.0, 0.1}, // clear: transparent across the audible band
        {22000.0f, 10000.0, -1.0, 0.1},
        {22000.0f, 18000.0, -1.0, 0.5},
    };
    for (const ResponseCase& c : cases) {
        const double gain = GainDb(c.cutoff, c.frequency);
        EXPECT_GT(gain, c.minDb) << c.frequency << " Hz through " << c.cutoff << " Hz";
        EXPECT_LT(gain, c.maxDb) << c.frequency << " Hz through " << c.cutoff << " Hz";
    }
}

struct ClampCase {
    int sampleRate;
    float requested;
    float expected;
};

TEST(LowPassFilterTest, ClampsTheCutoffBetweenTenHertzAndJustUnderNyquist) {
    const float infinity = std::numeric_limits<float>::infinity();
    const ClampCase cases[] = {
        {48000, 1500.0f, 1500.0f},
        {48000, 22000.0f, 22000.0f}, // the game's clear setting is below the limit at 48 kHz
        {48000, 0.0f, LowPassFilter::kMinCutoff},
        {48000, -300.0f, LowPassFilter::kMinCutoff},
        {48000, 1e9f, 0.49f * 48000},
        {48000, infinity, 0.49f * 48000},
        {44100, 22000.0f, 0.49f * 44100}, // at 44.1 kHz 22 kHz is right at Nyquist
    };
    for (const ClampCase& c : cases) {
        LowPassFilter filter(c.sampleRate);
        filter.SetCutoff(c.requested);
        EXPECT_FLOAT_EQ(filter.Cutoff(), c.expected) << c.requested << " Hz at " << c.sampleRate;
    }
}

TEST(LowPassFilterTest, IgnoresANanCutoff) {
    LowPassFilter filter(kRate, 1500.0f);
    filter.SetCutoff(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(filter.Cutoff(), 1500.0f);
}

// At both ends of the clamp a full-scale signal stays finite and bounded: an unstable filter would grow.
TEST(LowPassFilterTest, StaysStableAtTheClampedExtremes) {
    for (const float cutoff : {0.0f, 1e9f}) {
        LowPassFilter filter(kRate, cutoff);
        std::vector<float> signal = Sine(1000.0, kRate, kRate, 1.0f);
        signal[100] = 1.0f; // an impulse as well, to excite any ringing
        filter.Process(signal.data(), static_cast<int>(signal.size()));
        for (const float sample : signal) {
            ASSERT_TRUE(std::isfinite(sample)) << cutoff;
            ASSERT_LT(std::abs(sample), 2.0f) << cutoff;
        }
    }
}

// The mixer filters in blocks of whatever size the device asks for: the state must carry across them.
TEST(LowPassFilterTest, FilteringInBlocksMatchesFilteringAtOnce) {
    const std::vector<float> input = Sine(3000.0, kRate, 1000);
    std::vector<float> whole = input;
    LowPassFilter(kRate, 1500.0f).Process(whole.data(), static_cast<int>(whole.size()));

    std::vector<float> blocks = input;
    LowPassFilter filter(kRate, 1500.0f);
    const int sizes[] = {1, 7, 64, 13, 300};
    for (int start = 0, next = 0; start < static_cast<int>(blocks.size()); next = (next + 1) % 5) {
        const int size = std::min(sizes[next], static_cast<int>(blocks.size()) - start);
        filter.Process(blocks.data() + start, size);
        start += size;
    }
    EXPECT_EQ(blocks, whole);
}

TEST(LowPassFilterTest, ResetForgetsPastInput) {
    LowPassFilter used(kRate, 1500.0f);
    std::vector<float> loud = Sine(700.0, kRate, 500, 1.0f);
    used.Process(loud.data(), static_cast<int>(loud.size()));
    EXPECT_FALSE(used.IsSettled());
    used.Reset();
    EXPECT_TRUE(used.IsSettled());

    std::vector<float> afterReset = Sine(2000.0, kRate, 200);
    std::vector<float> fresh = afterReset;
    used.Process(afterReset.data(), static_cast<int>(afterReset.size()));
    LowPassFilter(kRate, 1500.0f).Process(fresh.data(), static_cast<int>(fresh.size()));
    EXPECT_EQ(afterReset, fresh);
}

// After input stops, the ringing dies away to exactly settled, which lets a silent source skip work.
TEST(LowPassFilterTest, SettlesOnSilence) {
    LowPassFilter filter(kRate, 1500.0f);
    std::vector<float> signal = Sine(700.0, kRate, 480, 1.0f);
    filter.Process(signal.data(), static_cast<int>(signal.size()));
    std::vector<float> silence(kRate / 10, 0.0f);
    filter.Process(silence.data(), static_cast<int>(silence.size()));
    EXPECT_TRUE(filter.IsSettled());
}

// The game moves the cutoff every frame; sweeping it block by block over a loud signal keeps the output
// bounded, and lands on the same response as a filter made at the final cutoff.
TEST(LowPassFilterTest, SweepingTheCutoffStaysBoundedAndEndsAtTheNewResponse) {
    LowPassFilter filter(kRate, 22000.0f);
    std::vector<float> signal = Sine(10000.0, kRate, kRate, 1.0f);
    constexpr int kBlock = 800; // one 60 Hz frame
    for (int start = 0, block = 0; start < kRate; start += kBlock, ++block) {
        const float cutoff = block < 30 ? 22000.0f - block * 700.0f : 1500.0f;
        filter.SetCutoff(cutoff);
        filter.Process(signal.data() + start, kBlock);
    }
    for (const float sample : signal) {
        ASSERT_LT(std::abs(sample), 1.5f);
    }
    const std::vector<float> tail(signal.end() - kRate / 4, signal.end());
    EXPECT_LT(Decibels(Rms(tail, 0) / (1.0 / std::sqrt(2.0))), -20.0);
}

} // namespace
} // namespace rimshot
