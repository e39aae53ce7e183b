#include "platform/sdk/StandInGamesServices.h"

#include <utility>

namespace rimshot {

// A first cut: signs in at once as set, shows nothing and refuses every report.
StandInGamesServices::StandInGamesServices(Scene& scene, GamesStandInSettings settings)
    : scene(scene), settings(std::move(settings)) {}

StandInGamesServices::~StandInGamesServices() = default;

void StandInGamesServices::Initialize(const GamesClientConfiguration& /*configuration*/) {}

void StandInGamesServices::Authenticate(std::function<void(bool success)> done) {
    authenticated = settings.signInSucceeds;
    user = authenticated ? settings.user : LocalUser{};
    if (done) {
        done(authenticated);
    }
}

bool StandInGamesServices::IsAuthenticated() const {
    return authenticated;
}

const LocalUser& StandInGamesServices::User() const {
    return user;
}

void StandInGamesServices::ShowLeaderboard(const std::string& /*leaderboardId*/) {}

void StandInGamesServices::ReportScore(int64_t /*score*/, const std::string& /*leaderboardId*/,
                                       std::function<void(bool success)> done) {
    if (done) {
        done(false);
    }
}

bool StandInGamesServices::IsLeaderboardShown() const {
    return false;
}

void StandInGamesServices::Tick(Scene& /*scene*/, float /*realSeconds*/) {}

} // namespace rimshot
