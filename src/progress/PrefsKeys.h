#pragma once

#include <cstdint>
#include <string_view>

// Every key the game keeps in the preferences store. All of them hold 32-bit integers; a key that is
// absent reads as 0, except "RateUsShouldBeShown", which reads as 1 (RateUsShouldBeShownDefault).
// The texts are the stored names: installed games have files with them, so they never change.
namespace rimshot::PrefsKeys {

// Index of the current color set; written by the color change at a level-up.
inline constexpr std::string_view ColorSetIndex = "ColorSetIndex";
// Index of the selected skin.
inline constexpr std::string_view SelectedSkinIndex = "SelectedSkinIndex";
// Skins unlocked during play with the end-screen announcement.
inline constexpr std::string_view IngameOpenedSkinsCount = "IngameOpenedSkinsCount";
// 1 while the one-time native rating dialog is still due, 0 once it has been shown.
inline constexpr std::string_view RateUsShouldBeShown = "RateUsShouldBeShown";
inline constexpr int32_t RateUsShouldBeShownDefault = 1;
// 1 once the player has rated: no more rate-us prompts.
inline constexpr std::string_view Rated = "Rated";
// 1 once the tutorial has been completed.
inline constexpr std::string_view TutorialPlayed = "TutorialPlayed";
// 1 when sound and music are muted, 0 when they play: the value reads the other way round from the name.
inline constexpr std::string_view AudioEnabled = "audioEnabled";
// 1 when vibration is off, 0 when it is on: the value reads the other way round from the name.
inline constexpr std::string_view VibrationEnabled = "vibrationEnabled";

} // namespace rimshot::PrefsKeys
