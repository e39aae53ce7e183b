/*
 * Checks the mixer from the consumer's side: sources register themselves by being constructed on a
 * mixer, clips are started on them, and Mix is called directly in place of an audio device. Most
 * expected samples are compared exactly, which works because the clips share the mixer's sample
 * rate and levels stay inside [-1, 1] except where clamping is the point. The later tests cover
 * lifetime, with source and mixer destroyed in either order, and a second thread mixing while the
 * first changes the sources.
 */
#include "platform/audio/Mixer.h"

#include "platform/audio/SoundSource.h"

#include "AudioTestSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace rimshot {
namespace {

using testing::Ramp;

// The buffer starts at 99, a value outside the mixer's clamped output, so a sample that Mix leaves
// unwritten cannot pass for silence or sound.
std::vector<float> Pull(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * mixer.Channels(), 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

SoundClipPtr Constant(float value, int frames) {
    return SoundClip::Create("constant", Mixer::kDefaultSampleRate, std::vector<float>(frames, value));
}

TEST(MixerTest, WritesSilenceWhenNothingPlays) {
    Mixer mixer;
    SoundSource idle(mixer);
    for (const float sample : Pull(mixer, 300)) {
        ASSERT_EQ(sample, 0.0f);
    }
}

// Every channel carries the mono mix, and nothing is written past the frames asked for.
TEST(MixerTest, InterleavesTheMonoMixIntoEveryChannel) {
    for (const int channels : {1, 2, 6}) {
        Mixer mixer(Mixer::kDefaultSampleRate, channels);
        SoundSource source(mixer);
        const std::vector<float> ramp = Ramp(10);
        source.PlayOneShot(SoundClip::Create("ramp", mixer.SampleRate(), ramp));
        // One extra float sits behind the five frames as a guard: with 6 channels Mix may fill
        // out[0] to out[29], and out[30] must still be 99.
        std::vector<float> out(static_cast<size_t>(5) * channels + 1, 99.0f);
        mixer.Mix(out.data(), 5);
        for (int frame = 0; frame < 5; ++frame) {
            for (int channel = 0; channel < channels; ++channel) {
                EXPECT_EQ(out[frame * channels + channel], ramp[frame]) << channels << " channels";
            }
        }
        EXPECT_EQ(out.back(), 99.0f) << channels << " channels";
    }
}

// A device may ask for more frames than the mixer mixes in one pass; the passes join without a seam.
TEST(MixerTest, LongRequestsContinueAcrossInternalPasses) {
    Mixer mixer(Mixer::kDefaultSampleRate, 1);
    SoundSource source(mixer);
    // The small step keeps the ramp's top at 0.4999, clear of the clamp, and 5000 frames outlast
    // the 4500 pulled.
    const std::vector<float> ramp = Ramp(5000, 0.0001f);
    source.PlayOneShot(SoundClip::Create("ramp", mixer.SampleRate(), ramp));
    const std::vector<float> out = Pull(mixer, 4500);
    for (int i = 0; i < 4500; ++i) {
        ASSERT_EQ(out[i], ramp[i]) << i;
    }
}

TEST(MixerTest, SumsSourcesAndClampsTheTotal) {
    Mixer mixer(Mixer::kDefaultSampleRate, 1);
    SoundSource first(mixer);
    SoundSource second(mixer);
    first.PlayOneShot(Constant(0.25f, 10));
    second.PlayOneShot(Constant(0.5f, 20));
    // These ten frames use up the first clip but leave ten frames of the second, which still add
    // 0.5 to the next pull.
    const std::vector<float> quiet = Pull(mixer, 10);
    EXPECT_FLOAT_EQ(quiet[0], 0.75f);
    EXPECT_FLOAT_EQ(quiet[9], 0.75f);

    SoundSource third(mixer);
    // Each source nets 0.9 - 0.9 - 0.9 = -0.9, so three sources plus the leftover 0.5 give -2.2,
    // which must come out as -1.
    for (SoundSource* source : {&first, &second, &third}) {
        source->PlayOneShot(Constant(0.9f, 10));
        source->PlayOneShot(Constant(-0.9f, 10));
        source->PlayOneShot(Constant(-0.9f, 10));
    }
    EXPECT_EQ(Pull(mixer, 1)[0], -1.0f);
}

TEST(MixerTest, ADestroyedSourceIsNoLongerMixed) {
    Mixer mixer(Mixer::kDefaultSampleRate, 1);
    auto source = std::make_unique<SoundSource>(mixer);
    source->PlayOneShot(Constant(0.5f, 100));
    EXPECT_EQ(Pull(mixer, 1)[0], 0.5f);
    source.reset();
    // 99 frames of the clip were still unplayed, so silence here comes from the source's removal
    // and not from the clip's end.
    EXPECT_EQ(Pull(mixer, 1)[0], 0.0f);
}

// Teardown order is easy to get wrong in a game; a source left behind by its mixer must stay harmless.
TEST(MixerTest, ASourceOutlivingItsMixerStillAcceptsCalls) {
    auto mixer = std::make_unique<Mixer>();
    SoundSource source(*mixer);
    source.PlayOneShot(Constant(0.5f, 100));
    mixer.reset();
    source.SetVolume(0.5f);
    source.PlayOneShot(Constant(0.5f, 100));
    source.SetLowPassCutoff(1500.0f);
    EXPECT_EQ(source.Volume(), 0.5f);
    // Nothing pulls frames once the mixer is gone, so neither one-shot advances and both still
    // count.
    EXPECT_EQ(source.PlayingOneShotCount(), 2);
}

// The game thread plays, mutes and sweeps while the audio thread mixes. Run under the sanitizers (thread
// sanitizer above all) this catches unguarded state; it has no timing in it.
TEST(MixerTest, GameThreadCallsAreSafeWhileTheAudioThreadMixes) {
    Mixer mixer;
    SoundSource music(mixer);
    SoundSource effects(mixer);
    music.SetClip(
        SoundClip::Create("music", mixer.SampleRate(), testing::Sine(220.0, mixer.SampleRate(), 4800)));
    music.SetLoop(true);
    music.Play();
    music.SetLowPassEnabled(true);
    const SoundClipPtr blip = SoundClip::Create("blip", mixer.SampleRate(), Ramp(700));

    std::atomic<bool> done = false;
    std::atomic<bool> finite = true;
    std::thread audio([&] {
        std::vector<float> buffer(512 * mixer.Channels());
        while (!done) {
            mixer.Mix(buffer.data(), 512);
            for (const float sample : buffer) {
                finite = finite && std::isfinite(sample);
            }
        }
    });
    for (int i = 0; i < 20000; ++i) {
        effects.PlayOneShot(blip, 0.5f);
        music.SetLowPassCutoff(i % 2 == 0 ? 1500.0f : 22000.0f);
        music.SetMute(i % 3 == 0);
        music.SetVolume(static_cast<float>(i % 10) / 10.0f);
        if (i % 1000 == 0) {
            // Multiples of 2000 set the blip and the odd thousands clear the clip, so clips are
            // swapped and dropped while the other thread may be mixing them. Play is then also
            // called with no clip set.
            music.SetClip(i % 2000 == 0 ? blip : nullptr);
            music.Play();
        }
    }
    // The flag must be set before the join, or the mixing loop would never end.
    done = true;
    audio.join();
    EXPECT_TRUE(finite);
}

} // namespace
} // namespace rimshot
