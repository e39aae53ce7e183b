/*
 * Makes the game's clips once, on a background thread, and wires them into the sound manager of
 * each scene that asks for one. The first call to GameSounds waits for the result of
 * MakeSoundTable, and later calls read the same finished table, whether or not
 * StartMakingGameSounds ran earlier. The mixer and the table are function statics shared by every
 * scene, while BuildSfxManager creates a new object tree with two players, one for the music and
 * one for the effects, both feeding that mixer.
 */
#include "content/sound/GameAudio.h"

#include "content/art/ArtLibrary.h"
#include "content/sound/SynthesizedSounds.h"
#include "look/SfxManager.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundFilter.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Scene.h"
#include "platform/core/Threads.h"

#include <vector>

namespace rimshot {

namespace {

struct SoundTable {
    std::vector<NamedAudioClip> clips;
    NamedSound music;
};

SoundTable MakeSoundTable() {
    SoundTable made;
    // The returned vector lives until the loop ends and nobody else holds it, so its names and
    // clips can be moved out.
    for (NamedSound& sound : MakeGameSounds()) {
        made.clips.push_back({std::move(sound.name), std::move(sound.clip), sound.volume});
    }
    made.music = MakeMusicLoop();
    return made;
}

// Synthesised once per program: every scene load shares the same clips.
MadeInBackground<SoundTable>& GameSoundsMaking() {
    static MadeInBackground<SoundTable> making(MakeSoundTable);
    return making;
}

const SoundTable& GameSounds() {
    return GameSoundsMaking().Get();
}

SoundPlayer& AddMusic(Scene& scene, SceneObject& parent) {
    const NamedSound& music = GameSounds().music;
    SceneObject& object = scene.CreateObject("Music", &parent.transform);
    SoundPlayer& source = object.AddComponent<SoundPlayer>(GameMixer());
    source.Source().SetClip(music.clip);
    // The clip can repeat without a seam because SynthesizeMusicLoop wraps the notes that ring
    // past its end onto its start.
    source.Source().SetLoop(true);
    source.Source().SetVolume(music.volume);
    source.playOnEnable = true;
    return source;
}

// No clip is set here, unlike for the music: this player only serves the manager's short sounds,
// whose clips come from the table.
SoundPlayer& AddEffects(Scene& scene, SceneObject& parent) {
    SceneObject& object = scene.CreateObject("Sound Effects", &parent.transform);
    return object.AddComponent<SoundPlayer>(GameMixer());
}

void SetIcons(SfxManager& sfx) {
    ArtLibrary& art = ArtLibrary::Get();
    sfx.audioOnSprite = art.Sprite("iconSoundOn");
    sfx.audioOffSprite = art.Sprite("iconSoundOff");
    sfx.vibrationOnSprite = art.Sprite("iconVibrationOn");
    sfx.vibrationOffSprite = art.Sprite("iconVibrationOff");
}

} // namespace

Mixer& GameMixer() {
    static Mixer mixer;
    return mixer;
}

void StartMakingGameSounds() {
    GameSoundsMaking().Start();
}

std::unique_ptr<AudioDevice> OpenGameAudio(bool headless) {
    return OpenAudioDeviceLater(GameMixer(), headless);
}

SfxManager& BuildSfxManager(Scene& scene) {
    // Built whole before the manager's creation step reads its sources, also into a scene already running.
    scene.BeginBuild();
    SceneObject& object = scene.CreateObject("Sfx Manager");
    SfxManager& sfx = object.AddComponent<SfxManager>();
    SoundPlayer& music = AddMusic(scene, object);
    // The menu hears the music muffled, as a run's end leaves it: the first run clears it from there.
    sfx.filter = &music.Owner().AddComponent<SoundFilter>(SfxManager::kMuffledCutoff);
    // The filter was added to the music's own object, and the effects get a separate one, so
    // muffling the music leaves the effects clear.
    sfx.musicSource = &music;
    sfx.sfxSource = &AddEffects(scene, object);
    sfx.clips = GameSounds().clips;
    SetIcons(sfx);
    scene.EndBuild();
    return sfx;
}

} // namespace rimshot
