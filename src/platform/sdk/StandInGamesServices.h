#pragma once

#include "platform/core/Ref.h"
#include "platform/sdk/GamesServices.h"
#include "platform/sdk/StandInLeaderboardFile.h"
#include "platform/sdk/StandInSettings.h"
#include "platform/sdk/TickedStandIn.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace rimshot {

class Scene;
class StandInLeaderboardView;

// The local stand-in of the games services: a simulated sign-in that succeeds or fails as set, a
// leaderboard kept in a small file of the data folder and shown as a full-screen view, and score reports
// that are taken while signed in and refused while signed out. Every answer comes from Tick, after the
// set time. The scene outlives it.
class StandInGamesServices : public GamesServices, public TickedStandIn {
public:
    StandInGamesServices(Scene& scene, GamesStandInSettings settings);
    ~StandInGamesServices() override;

    void Initialize(const GamesClientConfiguration& configuration) override;
    // A call while a sign-in is under way waits for that one's answer.
    void Authenticate(std::function<void(bool success)> done) override;
    bool IsAuthenticated() const override;
    const LocalUser& User() const override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
    void ReportScore(int64_t score, const std::string& leaderboardId,
                     std::function<void(bool success)> done) override;
    bool IsLeaderboardShown() const override;
    void Tick(Scene& scene, float realSeconds) override;

private:
    // A report waiting for its answer: who made it (empty: signed out then) and what.
    struct PendingReport {
        int64_t score = 0;
        std::string leaderboardId;
        LocalUser reporter;
        std::function<void(bool success)> done;
        float secondsLeft = 0.0f;
    };

    void TickSignIn(float realSeconds);
    void FinishSignIn();
    void TickReports(float realSeconds);
    bool Take(const PendingReport& report);

    Scene& scene;
    GamesStandInSettings settings;
    StandInLeaderboardFile leaderboard;
    LocalUser user;
    bool authenticated = false;
    bool signingIn = false;
    float signInSecondsLeft = 0.0f;
    std::vector<std::function<void(bool success)>> signInWaiting;
    std::deque<PendingReport> reports;
    Ref<StandInLeaderboardView> view;
};

} // namespace rimshot
