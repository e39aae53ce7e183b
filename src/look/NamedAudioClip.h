#pragma once

#include "platform/audio/SoundClip.h"

#include <string>

namespace rimshot {

// One entry of the sound table: the name the game plays a sound by, the sound, and its volume.
struct NamedAudioClip {
    std::string name;
    SoundClipPtr clip;
    float volume = 1.0f;
};

} // namespace rimshot
