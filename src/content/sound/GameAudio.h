#pragma once

#include "platform/audio/AudioDevice.h"

#include <memory>

namespace rimshot {

class Mixer;
class Scene;
class SfxManager;

// The mixer every sound of the game plays into. Made on first use and kept until the program ends, so it
// outlives every scene, source and device.
Mixer& GameMixer();

// Begins synthesising the game's sounds on a thread of its own, so that start-up goes on meanwhile; the
// first scene that needs them waits for them (they are the same samples however early they start).
void StartMakingGameSounds();

// The output for one run of the program: the sound card pulling from the game's mixer, or the null device
// when headless (or when no sound card opens). The card opens on a thread of its own, so the caller does
// not wait for it. Valid until released, which the app does before it ends.
std::unique_ptr<AudioDevice> OpenGameAudio(bool headless);

// The sound manager as the game authors it, as a root object: the looping music with its muffling filter,
// the source of the short sounds, the sound table and the switch icons. The interface hands it the images
// that show the icons. Valid until the object is destroyed (a reloaded scene's copy goes after its first
// frame).
SfxManager& BuildSfxManager(Scene& scene);

} // namespace rimshot
