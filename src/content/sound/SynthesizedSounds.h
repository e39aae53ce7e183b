#pragma once

#include "platform/audio/SoundClip.h"

#include <string>
#include <vector>

namespace rimshot {

// A game sound with the volume it plays at.
struct NamedSound {
    std::string name;
    SoundClipPtr clip;
    float volume = 1.0f;
};

// The rate every synthesised clip is made at: the mixer's own, so nothing is resampled.
inline constexpr int kSynthesisRate = 48000;

// The game's sounds, synthesised at start-up so that no audio files ship with the game. Each call builds
// a new clip (the same samples every time); the clip lives as long as a pointer to it does.
SoundClipPtr SynthesizeSuccess();       // a bright rising two-note chime
SoundClipPtr SynthesizeFail();          // a soft low descending thud
SoundClipPtr SynthesizeLineBreak();     // a glassy crack with a falling sparkle
SoundClipPtr SynthesizeLevelUp();       // a rising arpeggio
SoundClipPtr SynthesizeUIButtonClick(); // a short soft pop
SoundClipPtr SynthesizeMusicLoop();     // a calm chord bed whose end runs straight into its start

// The five effects above, named "Success", "Fail", "LineBreak", "LevelUp" and "UIButtonClick".
std::vector<NamedSound> MakeGameSounds();
// The music bed, named "Music", for a looping source.
NamedSound MakeMusicLoop();

} // namespace rimshot
