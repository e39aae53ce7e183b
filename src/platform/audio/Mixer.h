#pragma once

#include <mutex>
#include <vector>

namespace rimshot {

class SoundSource;

// Sums every playing voice of every source into interleaved float output. The audio device's callback
// pulls from it; tests and headless runs call Mix directly. Sources register themselves with it and must
// not outlive it (when it goes first, they fall silent and still accept calls).
class Mixer {
public:
    static constexpr int kDefaultSampleRate = 48000;
    static constexpr int kDefaultChannels = 2;

    explicit Mixer(int sampleRate = kDefaultSampleRate, int channels = kDefaultChannels);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }

    // Writes frames * Channels() interleaved samples, clamped to [-1, 1]; every channel carries the same
    // mono mix. Advances every voice by that many frames. Safe from the audio thread: never allocates.
    void Mix(float* out, int frames);

private:
    friend class SoundSource;

    // Frames mixed per pass; a longer request is mixed in several passes through the same buffers.
    static constexpr int kChunkFrames = 1024;

    void Attach(SoundSource* source);
    void Detach(SoundSource* source);
    void MixChunk(float* out, int frames);

    int sampleRate;
    int channels;
    // Guards the sources and all their state, between the game thread and the audio thread.
    std::mutex mutex;
    std::vector<SoundSource*> sources;
    std::vector<float> mixBuffer;
    std::vector<float> sourceBuffer;
};

} // namespace rimshot
