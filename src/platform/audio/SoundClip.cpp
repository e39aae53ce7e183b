/*
 * Rejects a bad sample rate before a clip exists: zero would make Duration divide by zero, and a
 * voice's step through the samples, proportional to the rate, must be positive to reach the end.
 */
#include "platform/audio/SoundClip.h"

#include "platform/core/Log.h"

#include <utility>

namespace rimshot {

SoundClip::SoundClip(std::string name, int sampleRate, std::vector<float> samples)
    : name(std::move(name)), sampleRate(sampleRate), samples(std::move(samples)) {}

SoundClipPtr SoundClip::Create(std::string name, int sampleRate, std::vector<float> samples) {
    if (sampleRate <= 0) {
        Log::Error("Sound clip '" + name + "' has no valid sample rate: " + std::to_string(sampleRate));
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it.
    return SoundClipPtr(new SoundClip(std::move(name), sampleRate, std::move(samples)));
}

} // namespace rimshot
