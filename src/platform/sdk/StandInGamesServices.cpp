/*
 * Simulates sign-in, score reports and a leaderboard display without any network. Authenticate and
 * ReportScore only queue a callback with a waiting time, and Tick counts that time down and gives
 * the answers, so no callback runs unless Tick is called. Accepted scores go to the leaderboard
 * file object, and ShowLeaderboard copies its entries into a view built under the scene's host
 * object. Callbacks may call back into this object, so waiting entries leave their queue before
 * they are answered.
 */
#include "platform/sdk/StandInGamesServices.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/sdk/StandInLeaderboardView.h"
#include "platform/sdk/StandInSdkHost.h"

#include <utility>

namespace rimshot {

namespace {

std::string Described(const LocalUser& user) {
    return "\"" + user.userName + "\" (" + user.id + ")";
}

} // namespace

// The file name is read from this->settings because the parameter has already been moved from.
// This relies on settings being declared before leaderboard in the class.
StandInGamesServices::StandInGamesServices(Scene& scene, GamesStandInSettings settings)
    : scene(scene), settings(std::move(settings)),
      leaderboard(scene.storage, this->settings.leaderboardFile) {}

// Answers still pending are dropped: whoever asked goes with the run.
StandInGamesServices::~StandInGamesServices() {
    // The view belongs to the scene, which outlives this object, so it is closed here.
    if (StandInLeaderboardView* shown = view.Get()) {
        shown->Close();
    }
}

void StandInGamesServices::Initialize(const GamesClientConfiguration& /*configuration*/) {
    Log::Debug("Games services stand-in: initialised");
    // Read at start, not at the first report: a write cut short last run leaves its temporary file, which
    // goes now, and a damaged board is said at once.
    leaderboard.Usable();
}

// Joining a sign-in under way does not restart its timer. A call while already signed in starts a
// new sign-in, and the old state holds until that one ends. Even a zero wait is answered by the
// next Tick, not inside this call.
void StandInGamesServices::Authenticate(std::function<void(bool success)> done) {
    signInWaiting.push_back(std::move(done));
    if (signingIn) {
        return;
    }
    signingIn = true;
    signInSecondsLeft = settings.signInSeconds;
    Log::Debug("Games services stand-in: signing in " + Described(settings.user));
}

bool StandInGamesServices::IsAuthenticated() const {
    return authenticated;
}

const LocalUser& StandInGamesServices::User() const {
    return user;
}

void StandInGamesServices::ShowLeaderboard(const std::string& leaderboardId) {
    if (!authenticated) {
        Log::Debug("Games services stand-in: the leaderboard needs a signed-in player; nothing shown");
        return;
    }
    // A second request is ignored while a board is shown, even for another id.
    if (IsLeaderboardShown()) {
        return;
    }
    const StandInSdkHost* host = scene.FindObjectOfType<StandInSdkHost>(true);
    if (host == nullptr) {
        Log::Debug("Games services stand-in: no stand-in host in the scene; the leaderboard is not shown");
        return;
    }
    LeaderboardViewContent content;
    content.leaderboardId = leaderboardId;
    // Entries returns an empty list both for an unusable file and for a board without scores; this
    // flag tells the two apart.
    content.readable = leaderboard.Usable();
    content.entries = leaderboard.Entries(leaderboardId);
    content.localUserId = user.id;
    view = &StandInLeaderboardView::Build(scene, host->Owner().transform, content);
    Log::Debug("Games services stand-in: showing the leaderboard " + leaderboardId + " (" +
               std::to_string(content.entries.size()) + " scores)");
}

void StandInGamesServices::ReportScore(int64_t score, const std::string& leaderboardId,
                                       std::function<void(bool success)> done) {
    // The player is recorded at the moment of the call. A report made while signed out is refused
    // later, even if a sign-in succeeds before it falls due.
    reports.push_back(
        {score, leaderboardId, authenticated ? user : LocalUser{}, std::move(done), settings.reportSeconds});
}

bool StandInGamesServices::IsLeaderboardShown() const {
    const StandInLeaderboardView* shown = view.Get();
    return shown != nullptr && shown->IsShown();
}

// Sign-in goes first, so a score reported from a sign-in callback already loses this tick's time:
// a wait of 0.5 with a tick of 0.1 leaves 0.4.
void StandInGamesServices::Tick(Scene& /*scene*/, float realSeconds) {
    TickSignIn(realSeconds);
    TickReports(realSeconds);
}

void StandInGamesServices::TickSignIn(float realSeconds) {
    if (!signingIn) {
        return;
    }
    signInSecondsLeft -= realSeconds;
    if (signInSecondsLeft <= 0.0f) {
        FinishSignIn();
    }
}

void StandInGamesServices::FinishSignIn() {
    // All state is settled before the callbacks run, so they see the new user and can start
    // another sign-in. A failed attempt also signs out a player who was signed in before.
    signingIn = false;
    authenticated = settings.signInSucceeds;
    user = authenticated ? settings.user : LocalUser{};
    Log::Debug(std::string("Games services stand-in: sign-in ") + (authenticated ? "succeeded" : "failed"));
    // An answer may ask to sign in again: that one waits for a later answer.
    for (std::function<void(bool)>& done : std::exchange(signInWaiting, {})) {
        if (done) {
            done(authenticated);
        }
    }
}

void StandInGamesServices::TickReports(float realSeconds) {
    // All timers are lowered before any answer is given, so a report added by an answer keeps its
    // full wait.
    for (PendingReport& report : reports) {
        report.secondsLeft -= realSeconds;
    }
    // All wait equally long, so the first is always the next due. An answer may report again.
    while (!reports.empty() && reports.front().secondsLeft <= 0.0f) {
        PendingReport report = std::move(reports.front());
        reports.pop_front();
        const bool taken = Take(report);
        if (report.done) {
            report.done(taken);
        }
    }
}

// The first failed check decides the logged reason: -5 from a signed-out player is refused for the
// missing player. True does not mean a new record, since KeepBest also succeeds when the older
// score is higher.
bool StandInGamesServices::Take(const PendingReport& report) {
    std::string outcome;
    bool taken = false;
    if (report.reporter.id.empty()) {
        outcome = "refused: no player is signed in";
    } else if (report.score < 0) {
        outcome = "refused: a score is never negative";
    } else if (!leaderboard.KeepBest(report.leaderboardId, report.reporter.id, report.reporter.userName,
                                     report.score)) {
        outcome = "not kept: the leaderboard file cannot be used";
    } else {
        taken = true;
        outcome = "kept";
    }
    Log::Debug("Games services stand-in: score " + std::to_string(report.score) + " for " +
               report.leaderboardId + " " + outcome);
    return taken;
}

} // namespace rimshot
