#pragma once

#include "platform/sdk/GamesServices.h"
#include "platform/sdk/StandInSettings.h"
#include "platform/sdk/TickedStandIn.h"

#include <functional>
#include <string>
#include <vector>

namespace rimshot {

class Scene;

// The local stand-in of the games services: a simulated sign-in that succeeds or fails as set, a
// leaderboard kept in a small file of the data folder and shown as a full-screen view, and score reports
// that are taken while signed in and refused while signed out. The scene outlives it.
class StandInGamesServices : public GamesServices, public TickedStandIn {
public:
    StandInGamesServices(Scene& scene, GamesStandInSettings settings);
    ~StandInGamesServices() override;

    void Initialize(const GamesClientConfiguration& configuration) override;
    void Authenticate(std::function<void(bool success)> done) override;
    bool IsAuthenticated() const override;
    const LocalUser& User() const override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
    void ReportScore(int64_t score, const std::string& leaderboardId,
                     std::function<void(bool success)> done) override;
    bool IsLeaderboardShown() const override;
    void Tick(Scene& scene, float realSeconds) override;

private:
    Scene& scene;
    GamesStandInSettings settings;
    LocalUser user;
    bool authenticated = false;
};

} // namespace rimshot
