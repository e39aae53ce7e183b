#include "platform/audio/SdlAudioDevice.h"

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/core/SystemAllocations.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <string>

namespace rimshot {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// ALSA alone prints eight lines of its own where there is no sound card; our one line says it better.
// Its complaints go to a handler of its own while one of these lives. Standard error itself is left
// alone: the device may open on a thread of its own while the rest of the program writes there.
class QuietAlsa {
public:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);

    QuietAlsa() {
        library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (library != nullptr) {
            setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"));
        }
        if (setHandler != nullptr) {
            setHandler(&Ignore);
        }
    }
    ~QuietAlsa() {
        if (setHandler != nullptr) {
            setHandler(nullptr); // ALSA's own again
        }
        if (library != nullptr) {
            dlclose(library);
        }
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    static void Ignore(const char*, int, const char*, int, const char*, ...) {}

    void* library = nullptr;
    int (*setHandler)(Handler) = nullptr;
};
#else
class QuietAlsa {
public:
    QuietAlsa() {}
};
#endif

} // namespace

SdlAudioDevice::SdlAudioDevice(Mixer& mixer) : mixer(mixer) {
    std::string report;
    bool open = false;
    {
        const QuietAlsa quiet;
        // The sound system keeps its configuration for the whole process.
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

// SDL_AudioInit rather than SDL_InitSubSystem: it starts audio alone and touches none of the counts the
// other subsystems share, so it may run on a thread of its own while the window opens.
bool SdlAudioDevice::Open(std::string& report) {
    if (SDL_AudioInit(nullptr) != 0) {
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
        SDL_AudioQuit();
    }
}

void SdlAudioDevice::Pull(void* userdata, uint8_t* stream, int bytes) {
    Mixer& mixer = static_cast<SdlAudioDevice*>(userdata)->mixer;
    const int frames = bytes / static_cast<int>(sizeof(float) * mixer.Channels());
    mixer.Mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace rimshot
