#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rimshot {

class SoundClip;
using SoundClipPtr = std::shared_ptr<const SoundClip>;

// A mono sound in float PCM, shared by every source that plays it. Immutable once made, so the audio
// thread reads it without locks; its samples stay valid as long as any SoundClipPtr to it lives.
class SoundClip {
public:
    // Null (and an error logged) when the sample rate is not positive.
    static SoundClipPtr Create(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    std::span<const float> Samples() const { return samples; }
    int FrameCount() const { return static_cast<int>(samples.size()); }
    double Duration() const { return static_cast<double>(samples.size()) / sampleRate; }

private:
    SoundClip(std::string name, int sampleRate, std::vector<float> samples);

    std::string name;
    int sampleRate;
    std::vector<float> samples;
};

} // namespace rimshot
