#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace rimshot {

// The signed-in player as the games services know them.
struct LocalUser {
    std::string userName;
    std::string id;
    bool underage = false;
};

// How the games-services client is set up; the defaults are the SDK's default configuration.
struct GamesClientConfiguration {
    bool requestEmail = false;
    bool requestServerAuthCode = false;
};

// The games-services SDK as the game sees it: sign-in, the leaderboard view and score reports. Answers
// come later, on the frame thread during a frame; a caller that may be gone by then checks itself.
class GamesServices {
public:
    virtual ~GamesServices() = default;

    virtual void Initialize(const GamesClientConfiguration& configuration) = 0;
    // Asks the local user to sign in; done(true) once signed in, done(false) when that failed.
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The signed-in user (empty while signed out).
    virtual const LocalUser& User() const = 0;
    // Opens the view of the leaderboard.
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
    // Reports a score to the leaderboard; done tells whether it was taken.
    virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                             std::function<void(bool success)> done) = 0;
    // The leaderboard view is on the screen now.
    virtual bool IsLeaderboardShown() const = 0;
};

} // namespace rimshot
