#include "platform/audio/SdlAudioDevice.h"

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/core/QuietStandardError.h"
#include "platform/core/SystemAllocations.h"

#include <SDL.h>

#include <string>

namespace rimshot {

SdlAudioDevice::SdlAudioDevice(Mixer& mixer) : mixer(mixer) {
    std::string report;
    bool open = false;
    {
        // ALSA alone prints eight lines of its own where there is no sound card, and keeps its
        // configuration for the whole process.
        const QuietStandardError quiet;
        const IgnoringSystemAllocations soundSystemOwnsThese;
        open = Open(report);
    }
    if (!open) {
        Log::Warning(report);
        return;
    }
    Log::Debug(report);
    SDL_PauseAudioDevice(deviceId, 0);
}

bool SdlAudioDevice::Open(std::string& report) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report = std::string("No audio, playing silently: ") + SDL_GetError();
        return false;
    }
    subsystemStarted = true;

    SDL_AudioSpec wanted{};
    wanted.freq = mixer.SampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(mixer.Channels());
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::Pull;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer's format holds.
    deviceId = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (deviceId == 0) {
        report = std::string("No audio device, playing silently: ") + SDL_GetError();
        return false;
    }
    report = "Audio: " + std::string(SDL_GetCurrentAudioDriver()) + ", " + std::to_string(obtained.freq) +
             " Hz, " + std::to_string(obtained.channels) + " channels";
    return true;
}

// Closing waits for a running callback to return, so the mixer is no longer touched afterwards.
SdlAudioDevice::~SdlAudioDevice() {
    if (deviceId != 0) {
        SDL_CloseAudioDevice(deviceId);
    }
    if (subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Pull(void* userdata, uint8_t* stream, int bytes) {
    Mixer& mixer = static_cast<SdlAudioDevice*>(userdata)->mixer;
    const int frames = bytes / static_cast<int>(sizeof(float) * mixer.Channels());
    mixer.Mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace rimshot
