#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/core/Threads.h"

#include <atomic>
#include <memory>

namespace rimshot {

// The sound card, opened on a thread of its own: asking the sound system for a device can take a tenth
// of a second (longer where there is none), and the first frame need not wait for it. Until the device
// is open nothing pulls from the mixer, so the game plays silently meanwhile and whatever starts after
// is heard; a missing device says so once, as SdlAudioDevice does. Where there are no threads it opens
// at once.
class LateAudioDevice final : public AudioDevice {
public:
    explicit LateAudioDevice(Mixer& mixer);
    // Waits for the opening to end, then closes the device.
    ~LateAudioDevice() override;
    LateAudioDevice(const LateAudioDevice&) = delete;
    LateAudioDevice& operator=(const LateAudioDevice&) = delete;

    bool IsOpen() const override { return open.load(std::memory_order_acquire); }
    // Returns once the opening has ended, whether a device opened or not.
    void WaitUntilSettled() { opening.Wait(); }

private:
    std::unique_ptr<AudioDevice> device;
    std::atomic<bool> open{false};
    BackgroundWork opening;
};

} // namespace rimshot
