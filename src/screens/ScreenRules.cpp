/*
 * Works out the motion of the fanned sub-buttons, the texts of the percent line and the reset
 * button, and whether a rating prompt is due. Fan offsets build on the fan angles, and the rating
 * rule adds local clock offsets to ElapsedBetween. Nothing is kept between calls.
 */
#include "screens/ScreenRules.h"

#include "progress/WallClock.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>

namespace rimshot {

namespace {

constexpr float kFanStepDegrees = 45.0f;
constexpr float kFanStaggerSeconds = 0.1f;
constexpr float kPercentLineFrom = 0.6f;
constexpr std::chrono::hours kRateUsSpacing{24};

// How far the local clock stands ahead of UTC at that moment: a daylight-saving change between two
// moments changes the time the local clock shows between them.
std::chrono::seconds LocalOffset(std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return std::chrono::seconds(0);
    }
    // timegm reads the local calendar fields as if they were UTC, so the difference from the true
    // moment is the zone's offset.
    return std::chrono::seconds(timegm(&local) - seconds);
}

} // namespace

float FanAngleDegrees(int k, int n) {
    // For n = 3 this gives 135, 90 and 45 degrees for k = 0, 1 and 2.
    return 90.0f + static_cast<float>(n - 1) * (kFanStepDegrees / 2.0f) -
           static_cast<float>(k) * kFanStepDegrees;
}

glm::vec2 FanOffset(int k, int n, float radius) {
    const float radians = FanAngleDegrees(k, n) * std::numbers::pi_v<float> / 180.0f;
    return radius * glm::vec2(std::cos(radians), std::sin(radians));
}

float FanDelaySeconds(int k, int n, bool opening) {
    // With n = 3, opening starts k = 2 after 0.1 s and k = 0 after 0.3 s; closing starts k = 0 at
    // once.
    const int order = opening ? n - k : k;
    return static_cast<float>(order) * kFanStaggerSeconds;
}

std::optional<std::string> PercentLine(float levelProgress) {
    // Written as a negated comparison so that a NaN progress also gives no line.
    if (!(levelProgress >= kPercentLineFrom)) {
        return std::nullopt;
    }
    const int percent = static_cast<int>(std::min(100.0f, levelProgress * 100.0f));
    return std::to_string(percent) + "% COMPLETED";
}

ResetButtonState ResetButtonFor(int level, int requiredLevel) {
    ResetButtonState state;
    state.available = level >= requiredLevel;
    state.label = "Lvl. " + std::to_string(level);
    if (!state.available) {
        state.label += "/" + std::to_string(requiredLevel);
    }
    return state;
}

bool IsRateUsPromptDue(bool rated, std::chrono::system_clock::time_point lastPrompt,
                       std::chrono::system_clock::time_point now) {
    if (rated) {
        return false;
    }
    // If clocks went forward an hour in between, 23.5 real hours count as 24.5 and the prompt is
    // due.
    const auto shown = ElapsedBetween(lastPrompt, now) + (LocalOffset(now) - LocalOffset(lastPrompt));
    return shown > kRateUsSpacing;
}

} // namespace rimshot
