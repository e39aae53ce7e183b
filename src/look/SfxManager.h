#pragma once

#include "look/NamedAudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "progress/PrefsKeys.h"

#include <memory>
#include <string_view>
#include <vector>

namespace rimshot {

class SoundFilter;
class SoundPlayer;
class UiImage;
struct Sprite;

// Plays the game's short sounds by name, muffles and clears the music at the end and start of a run, and
// holds the two player settings (sound, vibration) with their icons and their preference keys. One lives
// for the whole app: the copy a reloaded scene builds only brings that scene's icons up to date and goes.
class SfxManager : public Component {
public:
    // Both keys hold 0 for on (the value of a fresh install) and 1 for off.
    static constexpr std::string_view kAudioKey = PrefsKeys::AudioEnabled;
    static constexpr std::string_view kVibrationKey = PrefsKeys::VibrationEnabled;
    static constexpr float kMuffledCutoff = 1500.0f;
    static constexpr float kClearCutoff = 22000.0f;
    static constexpr float kMuffleSeconds = 1.0f;

    static Ref<SfxManager> instance;

    std::shared_ptr<Sprite> audioOnSprite;
    std::shared_ptr<Sprite> audioOffSprite;
    Ref<UiImage> audioImage;
    std::shared_ptr<Sprite> vibrationOnSprite;
    std::shared_ptr<Sprite> vibrationOffSprite;
    Ref<UiImage> vibrationImage;
    Ref<SoundPlayer> musicSource;
    Ref<SoundPlayer> sfxSource;
    // On the music's object: muffles the music between runs.
    Ref<SoundFilter> filter;
    // Names are unique: a sound is looked up by its name alone.
    std::vector<NamedAudioClip> clips;

    // Raised with the entry's name whenever PlaySingle starts a sound (muted or not).
    Event<std::string_view> OnPlayed;

    void OnCreate() override;

    // Plays the named sound once on top of whatever already plays; an unknown name (names compare exactly)
    // or a disabled sound source plays nothing. Allocates nothing.
    void PlaySingle(std::string_view clipName);
    // Clears (true) or muffles (false) the music over one second of game time; nothing while muted.
    void ToggleMusicVolume(bool increase);
    // Sound and music on or off, shown on the current scene's icon and stored.
    void ToggleAudio();
    // Vibration on or off, shown on the current scene's icon and stored.
    void ToggleVibration();

    // The vibration setting, read by everything that vibrates.
    static bool IsVibrationEnabled() { return isVibrationEnabled; }

private:
    void BecomeInstanceOrLeave();
    void LoadAudioSetting();
    void LoadVibrationSetting();
    const NamedAudioClip* FindClip(std::string_view clipName) const;
    bool IsAudioMuted() const;
    void ShowAudioIcon(UiImage* image, bool muted) const;
    void ShowVibrationIcon(UiImage* image) const;
    Routine SweepCutoff(bool increase);

    static inline bool isVibrationEnabled = true;
};

} // namespace rimshot
