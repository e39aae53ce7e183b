#include "platform/audio/SoundSource.h"

#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rimshot {

namespace {

// NaN becomes 0, so a bad volume silences rather than poisons the mix.
float ClampToUnit(float value) {
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

bool IsPlayable(const SoundClipPtr& clip) {
    return clip && clip->FrameCount() > 0;
}

} // namespace

SoundSource::SoundSource(Mixer& mixer)
    : mixer(&mixer), outputRate(mixer.SampleRate()), lowPass(mixer.SampleRate()) {
    mixer.Attach(this);
}

SoundSource::~SoundSource() {
    if (mixer != nullptr) {
        mixer->Detach(this);
    }
}

std::unique_lock<std::mutex> SoundSource::Lock() const {
    return mixer != nullptr ? std::unique_lock(mixer->mutex) : std::unique_lock<std::mutex>();
}

void SoundSource::SetVolume(float newVolume) {
    const auto lock = Lock();
    volume = ClampToUnit(newVolume);
}

float SoundSource::Volume() const {
    const auto lock = Lock();
    return volume;
}

void SoundSource::SetMute(bool newMuted) {
    const auto lock = Lock();
    muted = newMuted;
}

bool SoundSource::IsMuted() const {
    const auto lock = Lock();
    return muted;
}

void SoundSource::PlayOneShot(SoundClipPtr clip, float volumeScale) {
    if (!IsPlayable(clip)) {
        return;
    }
    // Declared before the lock so that a clip let go of here is freed after it is released.
    SoundClipPtr released;
    const auto lock = Lock();
    Voice& voice = VoiceForNextOneShot();
    released = std::exchange(voice.clip, std::move(clip));
    voice.position = 0.0;
    voice.gain = ClampToUnit(volumeScale);
    voice.playing = true;
    voice.startOrder = oneShotsStarted++;
}

// A free voice if there is one, else the one that started first.
SoundSource::Voice& SoundSource::VoiceForNextOneShot() {
    const auto free =
        std::find_if(oneShots.begin(), oneShots.end(), [](const Voice& v) { return !v.playing; });
    if (free != oneShots.end()) {
        return *free;
    }
    return *std::min_element(oneShots.begin(), oneShots.end(),
                             [](const Voice& a, const Voice& b) { return a.startOrder < b.startOrder; });
}

int SoundSource::PlayingOneShotCount() const {
    const auto lock = Lock();
    return static_cast<int>(
        std::count_if(oneShots.begin(), oneShots.end(), [](const Voice& v) { return v.playing; }));
}

void SoundSource::StopOneShots() {
    const auto lock = Lock();
    for (Voice& voice : oneShots) {
        voice.playing = false;
    }
}

void SoundSource::SetClip(SoundClipPtr clip) {
    SoundClipPtr released;
    const auto lock = Lock();
    if (clip == clipVoice.clip) {
        return;
    }
    released = std::exchange(clipVoice.clip, std::move(clip));
    clipVoice.playing = false;
    clipVoice.position = 0.0;
}

SoundClipPtr SoundSource::Clip() const {
    const auto lock = Lock();
    return clipVoice.clip;
}

void SoundSource::SetLoop(bool newLoop) {
    const auto lock = Lock();
    loop = newLoop;
}

bool SoundSource::IsLooping() const {
    const auto lock = Lock();
    return loop;
}

void SoundSource::Play() {
    const auto lock = Lock();
    clipVoice.position = 0.0;
    clipVoice.playing = IsPlayable(clipVoice.clip);
}

void SoundSource::Stop() {
    const auto lock = Lock();
    clipVoice.playing = false;
    clipVoice.position = 0.0;
}

bool SoundSource::IsPlaying() const {
    const auto lock = Lock();
    return clipVoice.playing;
}

void SoundSource::SetLowPassEnabled(bool enabled) {
    const auto lock = Lock();
    if (enabled && !lowPassEnabled) {
        lowPass.Reset();
    }
    lowPassEnabled = enabled;
}

bool SoundSource::IsLowPassEnabled() const {
    const auto lock = Lock();
    return lowPassEnabled;
}

void SoundSource::SetLowPassCutoff(float cutoffHz) {
    const auto lock = Lock();
    lowPass.SetCutoff(cutoffHz);
}

float SoundSource::LowPassCutoff() const {
    const auto lock = Lock();
    return lowPass.Cutoff();
}

double SoundSource::StepFor(const SoundClip& clip) const {
    return static_cast<double>(clip.SampleRate()) / outputRate;
}

bool SoundSource::AnyVoicePlaying() const {
    return clipVoice.playing ||
           std::any_of(oneShots.begin(), oneShots.end(), [](const Voice& v) { return v.playing; });
}

void SoundSource::MixInto(float* mix, float* scratch, int frames) {
    if (muted) {
        AdvanceVoicesSilently(frames);
        // Unmuting then starts the filter from silence instead of from a stale past.
        lowPass.Reset();
        return;
    }
    // A filter still ringing out is run on, so that its tail fades instead of being cut off.
    const bool filterRinging = lowPassEnabled && !lowPass.IsSettled();
    if (!AnyVoicePlaying() && !filterRinging) {
        return;
    }
    std::fill_n(scratch, frames, 0.0f);
    RenderVoices(scratch, frames);
    if (lowPassEnabled) {
        lowPass.Process(scratch, frames);
    }
    for (int i = 0; i < frames; ++i) {
        mix[i] += volume * scratch[i];
    }
}

void SoundSource::RenderVoices(float* scratch, int frames) {
    RenderVoice(clipVoice, loop, scratch, frames);
    for (Voice& voice : oneShots) {
        RenderVoice(voice, false, scratch, frames);
    }
}

void SoundSource::AdvanceVoicesSilently(int frames) {
    AdvanceVoice(clipVoice, loop, frames);
    for (Voice& voice : oneShots) {
        AdvanceVoice(voice, false, frames);
    }
}

// Adds the voice's next frames into out, reading between samples when the clip's rate differs from the
// output's. A looping voice reads its first sample after its last, so the loop joins without a seam.
void SoundSource::RenderVoice(Voice& voice, bool loops, float* out, int frames) const {
    if (!voice.playing) {
        return;
    }
    const std::span<const float> samples = voice.clip->Samples();
    const size_t length = samples.size();
    const double step = StepFor(*voice.clip);
    for (int i = 0; i < frames && voice.playing; ++i) {
        const size_t index = static_cast<size_t>(voice.position);
        const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
        const float current = samples[index];
        const float next = index + 1 < length ? samples[index + 1] : (loops ? samples[0] : 0.0f);
        out[i] += voice.gain * (current + fraction * (next - current));
        voice.position += step;
        WrapOrEnd(voice, loops);
    }
}

void SoundSource::AdvanceVoice(Voice& voice, bool loops, int frames) const {
    if (!voice.playing) {
        return;
    }
    voice.position += StepFor(*voice.clip) * frames;
    WrapOrEnd(voice, loops);
}

// Past the clip's end a looping voice wraps around and any other voice stops.
void SoundSource::WrapOrEnd(Voice& voice, bool loops) {
    const double length = voice.clip->FrameCount();
    if (voice.position < length) {
        return;
    }
    if (loops) {
        voice.position = std::fmod(voice.position, length);
    } else {
        voice.playing = false;
    }
}

} // namespace rimshot
