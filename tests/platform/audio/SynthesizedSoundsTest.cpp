#include "content/sound/SynthesizedSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace rimshot {
namespace {

float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

float LargestStep(std::span<const float> samples) {
    float largest = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    }
    return largest;
}

// The game looks its sounds up by these names; their lengths are what the game's timing expects.
TEST(SynthesizedSoundsTest, MakesTheFiveGameSoundsByName) {
    const std::map<std::string, double> expectedSeconds = {
        {"Success", 0.25}, {"Fail", 0.3}, {"LineBreak", 0.6}, {"LevelUp", 0.7}, {"UIButtonClick", 0.05},
    };
    const std::vector<NamedSound> sounds = MakeGameSounds();
    ASSERT_EQ(sounds.size(), expectedSeconds.size());
    for (const NamedSound& sound : sounds) {
        ASSERT_TRUE(expectedSeconds.contains(sound.name)) << sound.name;
        ASSERT_NE(sound.clip, nullptr) << sound.name;
        EXPECT_EQ(sound.clip->Name(), sound.name);
        EXPECT_EQ(sound.clip->SampleRate(), kSynthesisRate) << sound.name;
        EXPECT_NEAR(sound.clip->Duration(), expectedSeconds.at(sound.name), 0.01) << sound.name;
        EXPECT_GT(sound.volume, 0.0f) << sound.name;
        EXPECT_LE(sound.volume, 1.0f) << sound.name;
    }
}

// Audible, with headroom, free of NaN, and starting and ending at silence so that playing one never clicks.
TEST(SynthesizedSoundsTest, EverySoundIsCleanAndStartsAndEndsSilent) {
    std::vector<NamedSound> sounds = MakeGameSounds();
    sounds.push_back(MakeMusicLoop());
    for (const NamedSound& sound : sounds) {
        const std::span<const float> samples = sound.clip->Samples();
        ASSERT_FALSE(samples.empty()) << sound.name;
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::isfinite(s); }))
            << sound.name;
        EXPECT_LT(Peak(samples), 0.9f) << sound.name;
        EXPECT_GT(Peak(samples), 0.3f) << sound.name;
        if (sound.name != "Music") { // the loop runs on into its start instead
            EXPECT_LT(std::abs(samples.front()), 0.01f) << sound.name;
            EXPECT_LT(std::abs(samples.back()), 0.01f) << sound.name;
        }
    }
}

// The noise in LineBreak is seeded: every run and every device get the same sounds.
TEST(SynthesizedSoundsTest, AreTheSameOnEveryBuild) {
    const std::vector<NamedSound> first = MakeGameSounds();
    const std::vector<NamedSound> second = MakeGameSounds();
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(std::ranges::equal(first[i].clip->Samples(), second[i].clip->Samples())) << first[i].name;
    }
}

// Four bars at 120 beats a minute, and the jump from the last sample back to the first is no bigger
// than a step anywhere inside: the seam cannot be heard.
TEST(SynthesizedSoundsTest, MusicLoopIsTempoAlignedAndSeamless) {
    const NamedSound music = MakeMusicLoop();
    ASSERT_NE(music.clip, nullptr);
    EXPECT_EQ(music.name, "Music");
    EXPECT_EQ(music.clip->FrameCount(), 8 * kSynthesisRate);

    const std::span<const float> samples = music.clip->Samples();
    const float seam = std::abs(samples.front() - samples.back());
    EXPECT_LT(seam, 0.02f);
    EXPECT_LE(seam, LargestStep(samples));
    // It really sounds at the seam (a loop faded to silence at both ends would pass trivially, and dip).
    EXPECT_GT(Peak(samples.first(kSynthesisRate / 10)), 0.05f);
    EXPECT_GT(Peak(samples.last(kSynthesisRate / 10)), 0.05f);
}

} // namespace
} // namespace rimshot
