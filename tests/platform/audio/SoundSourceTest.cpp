#include "platform/audio/SoundSource.h"

#include "platform/audio/Mixer.h"

#include "AudioTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace rimshot {
namespace {

using testing::Decibels;
using testing::Ramp;
using testing::Rms;

constexpr int kRate = Mixer::kDefaultSampleRate;

SoundClipPtr ClipOf(std::vector<float> samples, int sampleRate = kRate) {
    return SoundClip::Create("test", sampleRate, std::move(samples));
}

SoundClipPtr Constant(float value, int frames) {
    return ClipOf(std::vector<float>(frames, value));
}

// A mono mixer with one source on it, pulled a few frames at a time.
class SoundSourceTest : public ::testing::Test {
protected:
    std::vector<float> Pull(int frames) {
        std::vector<float> out(frames);
        mixer.Mix(out.data(), frames);
        return out;
    }
    float PullOne() { return Pull(1)[0]; }

    Mixer mixer{kRate, 1};
    SoundSource source{mixer};
};

// Volume and volume scale multiply; both are clamped to [0, 1], and NaN silences.
TEST_F(SoundSourceTest, ScalesOneShotsBySourceVolumeAndVolumeScale) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float volume;
        float volumeScale;
        float expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 0.5f}, {0.5f, 1.0f, 0.25f}, {1.0f, 0.5f, 0.25f}, {0.5f, 0.5f, 0.125f},
        {0.0f, 1.0f, 0.0f}, {2.0f, 3.0f, 0.5f},  {-1.0f, 1.0f, 0.0f}, {1.0f, -1.0f, 0.0f},
        {nan, 1.0f, 0.0f},  {1.0f, nan, 0.0f},
    };
    for (const Case& c : cases) {
        source.StopOneShots();
        source.SetVolume(c.volume);
        source.PlayOneShot(Constant(0.5f, 10), c.volumeScale);
        EXPECT_FLOAT_EQ(PullOne(), c.expected) << "volume " << c.volume << ", scale " << c.volumeScale;
    }
}

TEST_F(SoundSourceTest, OneShotsOverlapAndSum) {
    const std::vector<float> first = Ramp(100);
    const std::vector<float> second = Ramp(100, -0.002f);
    source.PlayOneShot(ClipOf(first));
    Pull(30);
    source.PlayOneShot(ClipOf(second), 0.5f);
    EXPECT_EQ(source.PlayingOneShotCount(), 2);
    const std::vector<float> out = Pull(70);
    for (int i = 0; i < 70; ++i) {
        ASSERT_FLOAT_EQ(out[i], first[30 + i] + 0.5f * second[i]) << i;
    }
}

TEST_F(SoundSourceTest, AOneShotEndsWithItsClip) {
    source.PlayOneShot(Constant(0.5f, 10));
    const std::vector<float> out = Pull(15);
    EXPECT_EQ(out[9], 0.5f);
    EXPECT_EQ(out[10], 0.0f);
    EXPECT_EQ(source.PlayingOneShotCount(), 0);
}

TEST_F(SoundSourceTest, IgnoresMissingAndEmptyClips) {
    source.PlayOneShot(nullptr);
    source.PlayOneShot(ClipOf({}));
    EXPECT_EQ(source.PlayingOneShotCount(), 0);
    source.SetClip(ClipOf({}));
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(PullOne(), 0.0f);
}

// Each one-shot gets a level of its own, so the sum tells exactly which ones still sound.
TEST_F(SoundSourceTest, AFullPoolReplacesTheOneShotThatStartedFirst) {
    constexpr int kVoices = SoundSource::kOneShotVoices;
    const float unit = 1.0f / 128.0f; // exact in float, and the levels sum below 1
    auto level = [unit](int i) { return unit * static_cast<float>(i + 1); };

    // A short one-shot in the first voice ends, then seven long ones fill the rest.
    source.PlayOneShot(Constant(level(0), 5));
    for (int i = 1; i < kVoices; ++i) {
        source.PlayOneShot(Constant(level(i), 1000));
    }
    Pull(5);
    EXPECT_EQ(source.PlayingOneShotCount(), kVoices - 1);

    // The next reuses the free voice; the one after must replace the oldest (level 1), not the voice
    // that happens to come first.
    source.PlayOneShot(Constant(level(kVoices), 1000));
    source.PlayOneShot(Constant(level(kVoices + 1), 1000));
    EXPECT_EQ(source.PlayingOneShotCount(), kVoices);

    float expected = 0.0f;
    for (int i = 2; i <= kVoices + 1; ++i) {
        expected += level(i);
    }
    EXPECT_FLOAT_EQ(PullOne(), expected);
}

// Muted, the output is silent but every voice moves on; unmuted, each picks up where it would have been.
TEST_F(SoundSourceTest, MuteSilencesButPlaybackContinues) {
    const std::vector<float> music = Ramp(256);
    const std::vector<float> effect = Ramp(1000, 0.0005f);
    source.SetClip(ClipOf(music));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(ClipOf(effect));
    Pull(100);

    source.SetMute(true);
    EXPECT_TRUE(source.IsMuted());
    for (const float sample : Pull(300)) {
        ASSERT_EQ(sample, 0.0f);
    }
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.PlayingOneShotCount(), 1);

    source.SetMute(false);
    EXPECT_FLOAT_EQ(PullOne(), music[400 % 256] + effect[400]);
}

TEST_F(SoundSourceTest, OneShotsThatEndWhileMutedAreGoneWhenUnmuted) {
    source.PlayOneShot(Constant(0.5f, 100));
    source.SetMute(true);
    Pull(150);
    EXPECT_EQ(source.PlayingOneShotCount(), 0);
    source.SetMute(false);
    EXPECT_EQ(PullOne(), 0.0f);
}

// Pulled in odd-sized blocks that never line up with the clip, the loop still reads every sample in turn.
TEST_F(SoundSourceTest, LoopingMusicWrapsSeamlessly) {
    const std::vector<float> music = Ramp(100);
    source.SetClip(ClipOf(music));
    source.SetLoop(true);
    source.Play();
    std::vector<float> out;
    for (int block = 0; block < 30; ++block) {
        const std::vector<float> part = Pull(37);
        out.insert(out.end(), part.begin(), part.end());
    }
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(out[i], music[i % music.size()]) << i;
    }
    EXPECT_TRUE(source.IsPlaying());
}

// Ten cycles of 1 kHz at 44.1 kHz, looped and played at 48 kHz, must come out as one unbroken 1 kHz wave:
// a wrap that dropped the fraction of a frame, or did not read across the seam, would jump. Starting at
// the wave's peak makes the seam's first sample matter.
TEST_F(SoundSourceTest, LoopsOfAnotherRateStayInPhaseAcrossTheSeam) {
    constexpr int kClipRate = 44100;
    constexpr double kPeak = std::numbers::pi / 2.0;
    source.SetClip(ClipOf(testing::Sine(1000.0, kClipRate, kClipRate / 100, 0.5f, kPeak), kClipRate));
    source.SetLoop(true);
    source.Play();
    const std::vector<float> expected = testing::Sine(1000.0, kRate, kRate / 10, 0.5f, kPeak);
    const std::vector<float> out = Pull(kRate / 10);
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_NEAR(out[i], expected[i], 0.005f) << i;
    }
}

TEST_F(SoundSourceTest, MusicWithoutLoopStopsAtItsEnd) {
    source.SetClip(Constant(0.5f, 50));
    source.Play();
    const std::vector<float> out = Pull(60);
    EXPECT_EQ(out[49], 0.5f);
    EXPECT_EQ(out[50], 0.0f);
    EXPECT_FALSE(source.IsPlaying());
}

// Turning the loop off lets the current pass finish; the clip does not cut off mid-way.
TEST_F(SoundSourceTest, TurningTheLoopOffFinishesTheCurrentPass) {
    const std::vector<float> music = Ramp(50);
    source.SetClip(ClipOf(music));
    source.SetLoop(true);
    source.Play();
    Pull(70);
    source.SetLoop(false);
    const std::vector<float> out = Pull(40);
    EXPECT_EQ(out[29], music[49]);
    EXPECT_EQ(out[30], 0.0f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SoundSourceTest, PlayRestartsAndStopLeavesOneShotsPlaying) {
    const std::vector<float> music = Ramp(100);
    source.SetClip(ClipOf(music));
    source.Play();
    Pull(40);
    source.Play();
    EXPECT_EQ(PullOne(), music[0]);

    source.PlayOneShot(Constant(0.25f, 100));
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(PullOne(), 0.25f);
}

TEST_F(SoundSourceTest, ChangingTheClipStopsItButSettingTheSameOneDoesNot) {
    const SoundClipPtr music = Constant(0.5f, 100);
    source.SetClip(music);
    source.Play();
    source.SetClip(music);
    EXPECT_TRUE(source.IsPlaying());
    source.SetClip(Constant(0.25f, 100));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(PullOne(), 0.0f);
}

// A 24 kHz clip lasts twice as long at 48 kHz, read between its samples.
TEST_F(SoundSourceTest, PlaysClipsOfOtherRatesAtTheirOwnSpeed) {
    const std::vector<float> ramp = Ramp(10, 0.01f);
    source.PlayOneShot(ClipOf(ramp, kRate / 2));
    const std::vector<float> out = Pull(21);
    for (int i = 0; i < 19; ++i) {
        ASSERT_NEAR(out[i], 0.005f * i, 1e-6f) << i;
    }
    EXPECT_EQ(out[20], 0.0f);
    EXPECT_EQ(source.PlayingOneShotCount(), 0);
}

TEST_F(SoundSourceTest, LowPassMuffles10kHzOnlyWhileEnabled) {
    const std::vector<float> input = testing::Sine(10000.0, kRate, kRate / 2);
    const SoundClipPtr high = ClipOf(input);
    auto gainDb = [&] {
        source.StopOneShots();
        source.PlayOneShot(high);
        return Decibels(Rms(Pull(kRate / 2), kRate / 10) / Rms(input, kRate / 10));
    };
    EXPECT_GT(gainDb(), -0.01);
    source.SetLowPassEnabled(true);
    source.SetLowPassCutoff(1500.0f);
    EXPECT_LT(gainDb(), -20.0);
    source.SetLowPassCutoff(22000.0f);
    EXPECT_GT(gainDb(), -1.0);
    source.SetLowPassEnabled(false);
    EXPECT_GT(gainDb(), -0.01);
}

// The filter's ringing after a sound ends fades out rather than being dropped in one step.
TEST_F(SoundSourceTest, LowPassTailRingsOutAfterTheLastVoiceEnds) {
    source.SetLowPassEnabled(true);
    source.SetLowPassCutoff(1500.0f);
    source.PlayOneShot(Constant(0.5f, 200));
    Pull(200);
    EXPECT_EQ(source.PlayingOneShotCount(), 0);
    const std::vector<float> tail = Pull(60);
    EXPECT_GT(std::abs(tail[0]), 0.1f);
    EXPECT_LT(std::abs(tail[59]), std::abs(tail[0]));
}

} // namespace
} // namespace rimshot
