#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace rimshot {

class GamesServices;

// The online leaderboard of best scores through the games services: signs the player in at the start of
// the app, opens the leaderboard view from the leaderboard controls and reports each new best score.
// Created with the first scene and kept for the whole app; without games services it does nothing.
class SocialManager : public Component {
public:
    static Ref<SocialManager> instance;
    // The games-services id of the best-score leaderboard: a setting of the build, set once before the
    // first scene is built.
    static std::string LeaderboardID;

    // The local player is signed in (the last sign-in's answer).
    bool leaderboardInitialized = false;

    void OnCreate() override;

    // Sets up the games services, makes them the social platform and signs the player in.
    void InitializeGameCenter();
    // The answer to a sign-in.
    void OnAuthenticateComplete(bool success);
    // Opens the leaderboard view, or signs in again while signed out (the next tap opens it then).
    void ShowLeaderboardUI();
    // Reports a new best score; the answer is only logged.
    static void ReportScore(int score);
    static void OnReportScore(bool success);

private:
    void SignIn(GamesServices& games);
};

} // namespace rimshot
