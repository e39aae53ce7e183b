#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace rimshot {

// The screens' rules that need no scene: pure functions of their inputs.

// Where sub-button k of n goes when its panel opens, as an offset from where it rests, and when it starts
// (in seconds after the toggle). The fan is symmetric about straight up, 45 degrees between neighbours,
// from upper left (k = 0) to upper right (k = n - 1). Opening brings the last one first; closing takes the
// first one first.
float FanAngleDegrees(int k, int n);
glm::vec2 FanOffset(int k, int n, float radius);
float FanDelaySeconds(int k, int n, bool opening);

// The end screen's percent line for a level progress: "NN% COMPLETED" from 0.6 on (NN = the progress in
// percent, at most 100, truncated), none below (the line keeps its authored state).
std::optional<std::string> PercentLine(float levelProgress);

// The reset button: available from the required level on; its label then reads "Lvl. 30", else
// "Lvl. 12/30".
struct ResetButtonState {
    bool available = false;
    std::string label;
};
ResetButtonState ResetButtonFor(int level, int requiredLevel);

// Whether the menu prompts for a rating: never once rated, else when strictly more than 24 hours have
// passed on the local clock since the last prompt.
bool IsRateUsPromptDue(bool rated, std::chrono::system_clock::time_point lastPrompt,
                       std::chrono::system_clock::time_point now);

} // namespace rimshot
