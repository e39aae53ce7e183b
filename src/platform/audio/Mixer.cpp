/*
 * Sums the attached sources into one mono buffer, then copies each sample to every output channel.
 * Attach, Detach and Mix take the same mutex, so the source list cannot change during a mix.
 */
#include "platform/audio/Mixer.h"

#include "platform/audio/SoundSource.h"

#include <algorithm>

namespace rimshot {

Mixer::Mixer(int sampleRate, int channels)
    : sampleRate(std::max(sampleRate, 1)), channels(std::max(channels, 1)), mixBuffer(kChunkFrames),
      sourceBuffer(kChunkFrames) {}

// Sources still alive are cut loose so that their later calls and destructors do not reach a dead mixer.
Mixer::~Mixer() {
    std::lock_guard lock(mutex);
    for (SoundSource* source : sources) {
        source->mixer = nullptr;
    }
}

void Mixer::Attach(SoundSource* source) {
    std::lock_guard lock(mutex);
    sources.push_back(source);
}

void Mixer::Detach(SoundSource* source) {
    std::lock_guard lock(mutex);
    std::erase(sources, source);
}

void Mixer::Mix(float* out, int frames) {
    if (out == nullptr || frames <= 0) {
        return;
    }
    std::lock_guard lock(mutex);
    // The last pass may be short: 2500 frames are mixed as 1024, 1024 and 452.
    for (int done = 0; done < frames; done += kChunkFrames) {
        MixChunk(out + static_cast<size_t>(done) * channels, std::min(kChunkFrames, frames - done));
    }
}

void Mixer::MixChunk(float* out, int frames) {
    std::fill_n(mixBuffer.begin(), frames, 0.0f);
    for (SoundSource* source : sources) {
        source->MixInto(mixBuffer.data(), sourceBuffer.data(), frames);
    }
    for (int frame = 0; frame < frames; ++frame) {
        // Clamping waits until all sources are summed: 0.8 and 0.7 make 1.5, written as 1.0, while
        // 0.8 and -0.7 keep their exact sum.
        const float sample = std::clamp(mixBuffer[frame], -1.0f, 1.0f);
        std::fill_n(out + static_cast<size_t>(frame) * channels, channels, sample);
    }
}

} // namespace rimshot
