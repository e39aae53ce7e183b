#pragma once

#include "platform/audio/LowPassFilter.h"
#include "platform/audio/SoundClip.h"

#include <array>
#include <cstdint>
#include <mutex>

namespace rimshot {

class Mixer;

// One place sounds come from: a clip played with Play (music, optionally looping) and overlapping
// one-shots, all behind one volume, one mute switch and an optional low-pass filter. Every method is
// safe to call from the game thread while the audio thread mixes. The source registers itself with the
// mixer for its whole life, so it is neither copyable nor movable.
class SoundSource {
public:
    // One-shots that can sound at once; a further one replaces the one that started first.
    static constexpr int kOneShotVoices = 8;

    explicit SoundSource(Mixer& mixer);
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    // Clamped to [0, 1].
    void SetVolume(float volume);
    float Volume() const;

    // A muted source stays silent but keeps playing: its clip and one-shots move on as if heard.
    void SetMute(bool muted);
    bool IsMuted() const;

    // Plays the clip once at volumeScale (clamped to [0, 1]), on top of whatever the source already plays.
    // A null or empty clip is ignored.
    void PlayOneShot(SoundClipPtr clip, float volumeScale = 1.0f);
    int PlayingOneShotCount() const;
    void StopOneShots();

    // The clip Play starts. Changing it stops the current one; setting the same clip again changes nothing.
    void SetClip(SoundClipPtr clip);
    SoundClipPtr Clip() const;
    // Takes effect at once, also on a clip already playing.
    void SetLoop(bool loop);
    bool IsLooping() const;
    // Starts the clip from its beginning (restarts it if it plays); nothing without a clip.
    void Play();
    // Stops the clip; one-shots play on.
    void Stop();
    // True while the clip plays; a clip that does not loop stops by itself at its end.
    bool IsPlaying() const;

    // The filter starts from silence whenever it is switched on.
    void SetLowPassEnabled(bool enabled);
    bool IsLowPassEnabled() const;
    // Clamped as LowPassFilter::SetCutoff does; cheap when unchanged, so fine to call every frame.
    void SetLowPassCutoff(float cutoffHz);
    float LowPassCutoff() const;

private:
    friend class Mixer;

    struct Voice {
        // Kept after the voice ends, so that the audio thread never drops the last reference to a clip
        // and frees it; the game thread lets go of it when the voice is reused.
        SoundClipPtr clip;
        double position = 0.0; // in the clip's frames
        float gain = 1.0f;
        bool playing = false;
        uint64_t startOrder = 0;
    };

    // Holds the mixer's lock; holds nothing once the mixer is gone.
    std::unique_lock<std::mutex> Lock() const;
    Voice& VoiceForNextOneShot();
    bool AnyVoicePlaying() const;
    // Called by the mixer under its lock: adds this source's output for the next frames into mix, using
    // scratch (as long) as its own buffer.
    void MixInto(float* mix, float* scratch, int frames);
    void RenderVoices(float* scratch, int frames);
    void AdvanceVoicesSilently(int frames);
    void RenderVoice(Voice& voice, bool loops, float* out, int frames) const;
    void AdvanceVoice(Voice& voice, bool loops, int frames) const;
    static void WrapOrEnd(Voice& voice, bool loops);
    double StepFor(const SoundClip& clip) const;

    Mixer* mixer;
    int outputRate;
    float volume = 1.0f;
    bool muted = false;
    bool loop = false;
    Voice clipVoice;
    std::array<Voice, kOneShotVoices> oneShots;
    uint64_t oneShotsStarted = 0;
    bool lowPassEnabled = false;
    LowPassFilter lowPass;
};

} // namespace rimshot
