#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace rimshot {

// Plays the game's short sounds by name and muffles or clears the music; one lives for the whole app.
// For now the operations only log: the sound table, the music and the settings come later.
class SfxManager : public Component {
public:
    static Ref<SfxManager> instance;

    void OnCreate() override;

    // Plays the named sound once.
    void PlaySingle(std::string_view clipName);
    // Clears (true) or muffles (false) the music over one second.
    void ToggleMusicVolume(bool increase);

    // The vibration setting; on for a fresh install.
    static bool IsVibrationEnabled() { return isVibrationEnabled; }

private:
    static inline bool isVibrationEnabled = true;
};

} // namespace rimshot
