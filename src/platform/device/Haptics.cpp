/*
 * Turns each haptic call into a log line and then an OnHaptic event. The support flag is only
 * stored and reported: Play does the same whatever it holds.
 */
#include "platform/device/Haptics.h"

#include "platform/core/Log.h"

#include <string_view>

namespace rimshot {

namespace {

bool supported = false;

std::string_view LogLine(HapticKind kind) {
    switch (kind) {
    case HapticKind::Light:
        return "Haptic: light impact";
    case HapticKind::Medium:
        return "Haptic: medium impact";
    case HapticKind::Heavy:
        return "Haptic: heavy impact";
    case HapticKind::Vibration:
        return "Haptic: vibrate";
    }
    // Reached only by a value outside the enum, such as a cast 7.
    return "Haptic: unknown";
}

} // namespace

bool Haptics::IsSupported() {
    return supported;
}

void Haptics::SetSupported(bool value) {
    supported = value;
}

void Haptics::Play(HapticKind kind) {
    Log::Debug(LogLine(kind));
    OnHaptic.Invoke(kind);
}

} // namespace rimshot
