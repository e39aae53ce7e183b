/*
 * Picks the mixer's output: a null device when headless, otherwise SDL's, opened either before
 * returning or on a background thread.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/LateAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"

namespace rimshot {

std::unique_ptr<AudioDevice> OpenAudioDevice(Mixer& mixer, bool headless) {
    if (headless) {
        return std::make_unique<NullAudioDevice>();
    }
    auto device = std::make_unique<SdlAudioDevice>(mixer);
    // The closed device is destroyed on this return, which also shuts down SDL audio if it had
    // started.
    if (!device->IsOpen()) {
        return std::make_unique<NullAudioDevice>();
    }
    return device;
}

std::unique_ptr<AudioDevice> OpenAudioDeviceLater(Mixer& mixer, bool headless) {
    if (headless) {
        return std::make_unique<NullAudioDevice>();
    }
    return std::make_unique<LateAudioDevice>(mixer);
}

} // namespace rimshot
