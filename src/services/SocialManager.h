#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace rimshot {

// The online leaderboard of best scores; created with the first scene and kept for the whole app.
// For now it signs nobody in and reports nothing: the games services come later.
class SocialManager : public Component {
public:
    static Ref<SocialManager> instance;
    // The games-services id of the best-score leaderboard: a setting of the build, set once before the
    // first scene is built.
    static std::string LeaderboardID;

    bool leaderboardInitialized = false;

    void OnCreate() override;

    // Opens the leaderboard view, or signs in again while signed out.
    void ShowLeaderboardUI();
    // Reports a new best score.
    static void ReportScore(int score);
};

} // namespace rimshot
