#pragma once

#include "platform/audio/AudioDevice.h"

#include <cstdint>
#include <string>

namespace rimshot {

// The default SDL output device, fed from the mixer by SDL's audio thread. Opening asks for the mixer's
// rate and channel count in float, and SDL converts if the hardware differs. When no device can be
// opened it logs why and stays closed, and the game goes on silently.
class SdlAudioDevice final : public AudioDevice {
public:
    // Frames per callback: about 11 ms at 48 kHz, short enough for taps to sound immediate.
    static constexpr int kBufferFrames = 512;

    explicit SdlAudioDevice(Mixer& mixer);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOpen() const override { return deviceId != 0; }

private:
    // Starts SDL's audio and opens the device; the report says what opened, or why nothing did.
    bool Open(std::string& report);
    static void Pull(void* userdata, uint8_t* stream, int bytes);

    Mixer& mixer;
    bool subsystemStarted = false;
    uint32_t deviceId = 0;
};

} // namespace rimshot
