#pragma once

#include <memory>

namespace rimshot {

class Mixer;

// Where the mixer's output goes: a sound card, or nowhere. A device pulls from the mixer it was given,
// which must outlive it.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // True while a real output pulls from the mixer.
    virtual bool IsOpen() const = 0;
};

// No output: the game runs silently (headless runs, machines without a sound card). Nothing pulls from
// the mixer, so its voices stay where they are unless someone calls Mixer::Mix.
class NullAudioDevice final : public AudioDevice {
public:
    bool IsOpen() const override { return false; }
};

// The sound card for the mixer, or the null device when headless or when no sound card can be opened.
std::unique_ptr<AudioDevice> OpenAudioDevice(Mixer& mixer, bool headless);
// The same, but the sound card opens meanwhile on a thread of its own (LateAudioDevice): the caller goes
// on at once, and the mixer plays silently until the device is open.
std::unique_ptr<AudioDevice> OpenAudioDeviceLater(Mixer& mixer, bool headless);

} // namespace rimshot
