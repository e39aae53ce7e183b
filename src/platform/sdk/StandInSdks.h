#pragma once

#include "platform/sdk/StandInSettings.h"

#include <string_view>

namespace rimshot {

class Button;
class Scene;

// Installs the local stand-ins of the three SDKs in the SdkRegistry, bound to the scene: their clock and
// their views (banner, full-screen ads, leaderboard) live on an object of the scene kept across loads.
// The scene must outlive them: RemoveStandInSdks before it goes. Installing again replaces them.
void InstallStandInSdks(Scene& scene, const StandInSettings& settings);
void RemoveStandInSdks();

// The names of the close controls of the stand-ins' full-screen views (objects with a Button).
inline constexpr std::string_view kStandInAdCloseName = "Stand-in Ad Close";
inline constexpr std::string_view kStandInLeaderboardCloseName = "Stand-in Leaderboard Close";

// The close control of the full-screen ad or of the leaderboard view, while one is shown; else null.
Button* FindStandInAdClose(const Scene& scene);
Button* FindStandInLeaderboardClose(const Scene& scene);

} // namespace rimshot
