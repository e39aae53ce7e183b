#pragma once

#include "platform/core/Event.h"

#include <cstdint>

namespace rimshot {

enum class HapticKind : uint8_t { Light, Medium, Heavy, Vibration };

// The device's vibration: short impacts where the device has haptics, else a plain vibration. The desktop
// has neither: every call logs a line and raises OnHaptic, which is what tests and headless runs observe.
// Main thread only.
class Haptics {
public:
    // Raised by every call below with what it played.
    static inline Event<HapticKind> OnHaptic;

    // Whether impacts are felt (false on the desktop unless pretended with SetSupported).
    static bool IsSupported();
    // Lets headless runs and tests behave as a device with haptics.
    static void SetSupported(bool supported);

    static void LightImpact() { Play(HapticKind::Light); }
    static void MediumImpact() { Play(HapticKind::Medium); }
    static void HeavyImpact() { Play(HapticKind::Heavy); }
    static void Vibrate() { Play(HapticKind::Vibration); }

private:
    static void Play(HapticKind kind);
};

} // namespace rimshot
