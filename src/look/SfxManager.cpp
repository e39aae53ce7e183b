/*
 * Applies the stored sound and vibration settings on creation, changes and stores them on a
 * toggle, plays sounds by name and sweeps the music's filter in a coroutine. Loading updates the
 * icons this object was built with, while the toggles ask ReferenceManager for the current ones,
 * because a manager kept across loads still holds its first scene's icons. The mute flag of
 * sfxSource serves as the live sound setting; the vibration flag is static, so all copies share
 * it.
 */
#include "look/SfxManager.h"

#include "platform/audio/SoundFilter.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiImage.h"
#include "screens/ReferenceManager.h"

namespace rimshot {

namespace {

void ShowIcon(UiImage* image, bool on, const std::shared_ptr<Sprite>& onSprite,
              const std::shared_ptr<Sprite>& offSprite) {
    // A missing icon is skipped, so a setting can still be changed and stored where no image shows
    // it.
    if (image != nullptr) {
        image->sprite = on ? onSprite : offSprite;
    }
}

void SetMute(const Ref<SoundPlayer>& source, bool muted) {
    if (SoundPlayer* audio = source.Get()) {
        audio->Source().SetMute(muted);
    }
}

void FlipMute(const Ref<SoundPlayer>& source) {
    if (SoundPlayer* audio = source.Get()) {
        audio->Source().SetMute(!audio->Source().IsMuted());
    }
}

UiImage* CurrentAudioImage() {
    const ReferenceManager* references = ReferenceManager::instance.Get();
    return references != nullptr ? references->AudioImage().Get() : nullptr;
}

UiImage* CurrentVibrationImage() {
    const ReferenceManager* references = ReferenceManager::instance.Get();
    return references != nullptr ? references->VibrationImage().Get() : nullptr;
}

} // namespace

Ref<SfxManager> SfxManager::instance;

void SfxManager::OnCreate() {
    BecomeInstanceOrLeave();
    GetScene().KeepAcrossLoads(Owner());
    // Also on a copy that is leaving: its icons belong to the scene just loaded, which they bring up to date.
    LoadAudioSetting();
    LoadVibrationSetting();
}

void SfxManager::BecomeInstanceOrLeave() {
    // A second copy returns here without touching instance, but OnCreate goes on using its members
    // afterwards. That relies on Destroy not freeing the object at once.
    if (instance && instance.Get() != this) {
        GetScene().Destroy(Owner());
        return;
    }
    instance = this;
}

void SfxManager::LoadAudioSetting() {
    const bool muted = GetScene().prefs.GetInt(kAudioKey) != 0;
    SetMute(musicSource, muted);
    SetMute(sfxSource, muted);
    ShowAudioIcon(audioImage.Get(), muted);
}

void SfxManager::LoadVibrationSetting() {
    isVibrationEnabled = GetScene().prefs.GetInt(kVibrationKey) == 0;
    ShowVibrationIcon(vibrationImage.Get());
}

// ---- sounds ----

void SfxManager::PlaySingle(std::string_view clipName) {
    SoundPlayer* source = sfxSource.Get();
    if (source == nullptr || !source->IsActiveAndEnabled()) {
        return;
    }
    const NamedAudioClip* entry = FindClip(clipName);
    if (entry == nullptr) {
        return;
    }
    source->Source().PlayOneShot(entry->clip, entry->volume);
    OnPlayed.Invoke(entry->name);
}

// Searches in list order. The result points into clips, so it holds only until that vector
// changes.
const NamedAudioClip* SfxManager::FindClip(std::string_view clipName) const {
    for (const NamedAudioClip& entry : clips) {
        if (entry.name == clipName) {
            return &entry;
        }
    }
    return nullptr;
}

// ---- music ----

void SfxManager::ToggleMusicVolume(bool increase) {
    const SoundPlayer* music = musicSource.Get();
    if (music == nullptr || music->Source().IsMuted()) {
        return;
    }
    StartRoutine(SweepCutoff(increase));
}

// A call while another sweep runs starts a second one beside it.
Routine SfxManager::SweepCutoff(bool increase) {
    float t = 0.0f;
    do {
        // Looked up again on each pass because the filter may go away while the routine waits for
        // the next frame; the sweep then ends quietly.
        SoundFilter* lowPass = filter.Get();
        if (lowPass == nullptr) {
            co_return;
        }
        // f runs from 0 to 1 when clearing and from 1 to 0 when muffling. At t = 0.25 clearing
        // gives 1500 + 20500 * 0.25 = 6625, and muffling gives 1500 + 20500 * 0.75 = 16875.
        const float f = increase ? t / kMuffleSeconds : (kMuffleSeconds - t) / kMuffleSeconds;
        lowPass->SetCutoffFrequency(kMuffledCutoff + (kClearCutoff - kMuffledCutoff) * f);
        co_await NextFrame();
        t += GetScene().time.deltaTime;
    } while (t < kMuffleSeconds);
}

// ---- settings ----

void SfxManager::ToggleAudio() {
    // Each source flips its own flag, so the two agree only because LoadAudioSetting gave both the
    // same state. The icon and the stored value then follow sfxSource alone, so both flips must
    // come before IsAudioMuted is read.
    FlipMute(sfxSource);
    FlipMute(musicSource);
    // The manager outlives the scene it was made with: the icon to change is the current scene's.
    const bool muted = IsAudioMuted();
    ShowAudioIcon(CurrentAudioImage(), muted);
    GetScene().prefs.SetInt(kAudioKey, muted ? 1 : 0);
}

void SfxManager::ToggleVibration() {
    isVibrationEnabled = !isVibrationEnabled;
    ShowVibrationIcon(CurrentVibrationImage());
    GetScene().prefs.SetInt(kVibrationKey, isVibrationEnabled ? 0 : 1);
}

bool SfxManager::IsAudioMuted() const {
    const SoundPlayer* source = sfxSource.Get();
    // Without a sound source the answer is "not muted", and ToggleAudio then stores 0.
    return source != nullptr && source->Source().IsMuted();
}

void SfxManager::ShowAudioIcon(UiImage* image, bool muted) const {
    ShowIcon(image, !muted, audioOnSprite, audioOffSprite);
}

void SfxManager::ShowVibrationIcon(UiImage* image) const {
    ShowIcon(image, isVibrationEnabled, vibrationOnSprite, vibrationOffSprite);
}

} // namespace rimshot
