#include "platform/audio/LateAudioDevice.h"

#include "platform/audio/SdlAudioDevice.h"

namespace rimshot {

// `device` is written by the opening thread only, and read again only after it was joined.
LateAudioDevice::LateAudioDevice(Mixer& mixer)
    : opening([this, &mixer] {
          device = std::make_unique<SdlAudioDevice>(mixer);
          open.store(device->IsOpen(), std::memory_order_release);
      }) {}

LateAudioDevice::~LateAudioDevice() {
    opening.Wait();
    device.reset();
}

} // namespace rimshot
