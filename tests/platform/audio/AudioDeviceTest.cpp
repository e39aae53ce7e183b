#include "platform/audio/AudioDevice.h"

#include "platform/audio/LateAudioDevice.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SoundSource.h"

#include "support/LogCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace rimshot {
namespace {

// Picks the SDL audio driver for the test's lifetime, so no test depends on the machine's sound card.
class AudioDriverOverride {
public:
    explicit AudioDriverOverride(const char* driver) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    ~AudioDriverOverride() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
    AudioDriverOverride(const AudioDriverOverride&) = delete;
    AudioDriverOverride& operator=(const AudioDriverOverride&) = delete;
};

TEST(AudioDeviceTest, HeadlessRunsGetTheNullDevice) {
    Mixer mixer;
    testing::LogCapture log;
    const std::unique_ptr<AudioDevice> device = OpenAudioDevice(mixer, true);
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->IsOpen());
    EXPECT_TRUE(log.Errors().empty());
}

// No usable sound card (as on CI): one info line, no error, and the game carries on silently.
TEST(AudioDeviceTest, WithoutASoundCardTheGameGoesOnSilently) {
    const AudioDriverOverride noSuchDriver("no-such-driver");
    Mixer mixer;
    SoundSource source(mixer);
    testing::LogCapture log;

    const std::unique_ptr<AudioDevice> device = OpenAudioDevice(mixer, false);
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->IsOpen());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(log.Notes().size(), 1u);
    EXPECT_TRUE(log.Contains("silently"));

    source.PlayOneShot(SoundClip::Create("click", mixer.SampleRate(), std::vector<float>(100, 0.5f)));
    EXPECT_EQ(source.PlayingOneShotCount(), 1);
}

// SDL's dummy driver takes the mixer's format and runs the audio thread without hardware. Opening and
// closing it while the game thread plays must neither fail nor hang.
TEST(AudioDeviceTest, OpensAndClosesADeviceThatPullsFromTheMixer) {
    const AudioDriverOverride dummy("dummy");
    Mixer mixer;
    SoundSource source(mixer);
    testing::LogCapture log;
    {
        SdlAudioDevice device(mixer);
        ASSERT_TRUE(device.IsOpen()) << (log.Notes().empty() ? std::string() : log.Notes().front());
        const SoundClipPtr clip =
            SoundClip::Create("tone", mixer.SampleRate(), std::vector<float>(4800, 0.1f));
        for (int i = 0; i < 1000; ++i) {
            source.PlayOneShot(clip);
        }
    }
    EXPECT_TRUE(log.Errors().empty());
    // Closed again: reopening works, so the subsystem was released properly.
    SdlAudioDevice again(mixer);
    EXPECT_TRUE(again.IsOpen());
}

// Opened on its own thread: nothing is said or pulled before it is open, and a clip started once it is
// open is played to its end by SDL's audio thread. Without a card it says so once, like the plain device.
TEST(AudioDeviceTest, ADeviceOpenedLatePlaysWhatStartsAfterAndAMissingOneSaysSoOnce) {
    {
        const AudioDriverOverride dummy("dummy");
        Mixer mixer;
        SoundSource source(mixer);
        testing::LogCapture log;
        LateAudioDevice device(mixer);
        device.WaitUntilSettled();
        ASSERT_TRUE(device.IsOpen());
        source.PlayOneShot(SoundClip::Create("tick", mixer.SampleRate(), std::vector<float>(480, 0.5f)));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (source.PlayingOneShotCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(source.PlayingOneShotCount(), 0);
        EXPECT_TRUE(log.Errors().empty());
    }
    const AudioDriverOverride noSuchDriver("no-such-driver");
    Mixer mixer;
    testing::LogCapture log;
    const std::unique_ptr<AudioDevice> device = OpenAudioDeviceLater(mixer, false);
    static_cast<LateAudioDevice&>(*device).WaitUntilSettled();
    EXPECT_FALSE(device->IsOpen());
    EXPECT_EQ(log.Notes().size(), 1u);
    EXPECT_TRUE(log.Contains("silently"));
}

} // namespace
} // namespace rimshot
