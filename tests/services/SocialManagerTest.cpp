// The leaderboard in the real game scene with the games-services stand-in: sign-in at the start, the
// leaderboard controls, and the reports of new best scores.

#include "content/Scenario.h"

#include "platform/core/Scene.h"
#include "platform/sdk/GamesServices.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/sdk/StandInSdks.h"
#include "platform/ui/Button.h"
#include "platform/ui/YesNoDialog.h"
#include "screens/UIControls.h"
#include "services/SocialManager.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

// The sign-in and report times are short enough for a few frames to reach the answer, yet above
// zero, so a test can also look at the state before it.
StandInSettings QuickGames(bool signInSucceeds = true) {
    StandInSettings settings;
    settings.games.signInSucceeds = signInSucceeds;
    settings.games.signInSeconds = 0.1f;
    settings.games.reportSeconds = 0.05f;
    settings.adsCloseThemselves = true;
    return settings;
}

// Counts notes equal to the whole line; a note that merely contains the text is not counted.
long CountOf(const LogCapture& log, const std::string& line) {
    return std::count(log.Notes().begin(), log.Notes().end(), line);
}

// Where the line stands in the log, or -1.
long IndexOf(const LogCapture& log, const std::string& line) {
    // Finds the first such note only, which is enough for checking the order of lines logged once.
    const auto found = std::find(log.Notes().begin(), log.Notes().end(), line);
    return found == log.Notes().end() ? -1 : found - log.Notes().begin();
}

GamesServices& Games() {
    // The pointer is used without a check, so call this only in a run that was given games
    // services.
    return *SdkRegistry::Games();
}

// The menu's leaderboard control sits in the settings fan: once the menu is in, the fan opens first.
void PressMenuLeaderboard(Harness& h) {
    h.Step(90);
    h.PressAndStep("settingsButtonRect");
    h.Step(60);
    Button* leaderboard = UIControls::Find(h.GetScene(), "leaderboardButton");
    ASSERT_NE(leaderboard, nullptr);
    // A failed assertion leaves only this helper; the calling test goes on after it.
    ASSERT_TRUE(leaderboard->IsActiveAndEnabled() && leaderboard->IsInteractable());
    h.PressAndStep("leaderboardButton");
}

TEST(SocialManager, SignsInAtTheStartAndLogsTheUserOrTheFailure) {
    struct Case {
        bool succeeds;
        bool underage;
        std::vector<std::string> lines;
    };
    // The lines stand in the order they must be logged. The user's details are a single note with
    // line breaks inside, and a failed sign-in has one line, so the loop over the following lines
    // is then empty.
    const std::vector<Case> cases = {
        {true, false, {"Authentication successful", "Username: Ann\nUser ID: id-7\nIsUnderage: False"}},
        {true, true, {"Authentication successful", "Username: Ann\nUser ID: id-7\nIsUnderage: True"}},
        {false, false, {"Authentication failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        LogCapture log;
        StandInSettings settings = QuickGames(c.succeeds);
        // The user must be in the settings before the harness is built from them.
        settings.games.user = {"Ann", "id-7", c.underage};
        Harness h({}, 1, settings);
        // One frame falls short of the 0.1 second sign-in; the ten that follow go past it.
        h.Step();
        EXPECT_FALSE(log.Contains("Authentication")) << "the answer comes after the sign-in's time";
        h.Step(10);
        const long first = IndexOf(log, c.lines.front());
        ASSERT_GE(first, 0);
        for (size_t i = 1; i < c.lines.size(); ++i) {
            // Each line must come directly after the one before, so a note logged in between fails
            // the case.
            EXPECT_EQ(IndexOf(log, c.lines[i]), first + static_cast<long>(i));
        }
        ASSERT_TRUE(SocialManager::instance);
        EXPECT_EQ(SocialManager::instance->leaderboardInitialized, c.succeeds);
        EXPECT_EQ(SdkRegistry::ActiveSocial(), SdkRegistry::Games()) << "the social platform for reports";
    }
}

TEST(SocialManager, ASecondSceneLoadKeepsTheFirstManagerAndDoesNotSignInAgain) {
    Harness h({}, 1, QuickGames());
    h.Step(10);
    SocialManager* first = SocialManager::instance.Get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->leaderboardInitialized);

    // This capture begins after the first sign-in is over, so a sign-in line found in it can only
    // come from the reload.
    LogCapture log;
    const int loads = h.GetScene().LoadCount();
    h.GetScene().RequestReload();
    h.Step(20);
    ASSERT_EQ(h.GetScene().LoadCount(), loads + 1);
    EXPECT_EQ(SocialManager::instance.Get(), first);
    std::vector<SocialManager*> managers;
    // The instance pointer alone would not reveal a second manager left in the scene, so the scene
    // is searched as well.
    h.GetScene().FindObjectsOfType(managers, true);
    EXPECT_EQ(managers, std::vector<SocialManager*>{first}) << "the new scene's copy removed itself";
    EXPECT_FALSE(log.Contains("Authentication"));
    EXPECT_FALSE(log.Contains("signing in"));
    EXPECT_TRUE(first->leaderboardInitialized);
}

TEST(SocialManager, ALeaderboardTapWhileSignedOutSignsInAndTheNextTapShowsTheView) {
    StandInSettings settings = QuickGames();
    // Five seconds outlast the frames PressMenuLeaderboard spends on the menu and the fan, so the
    // tap lands while the first sign-in is pending.
    settings.games.signInSeconds = 5.0f;
    LogCapture log;
    Harness h({}, 1, settings);
    PressMenuLeaderboard(h);
    ASSERT_FALSE(log.Contains("Authentication")) << "the start's sign-in is still under way";
    EXPECT_FALSE(Games().IsLeaderboardShown());
    EXPECT_EQ(FindStandInLeaderboardClose(h.GetScene()), nullptr);
    // Together with the frames already run, these take the sign-in past its five seconds.
    h.Step(300);
    EXPECT_EQ(
        std::count_if(log.Notes().begin(), log.Notes().end(),
                      [](const std::string& note) { return note.find("signing in") != std::string::npos; }),
        1)
        << "the tap waited for the sign-in under way";
    EXPECT_EQ(CountOf(log, "Authentication successful"), 2) << "both callers heard its answer";

    h.PressAndStep("leaderboardButton");
    ASSERT_TRUE(Games().IsLeaderboardShown());
    Button* close = FindStandInLeaderboardClose(h.GetScene());
    ASSERT_NE(close, nullptr);
    close->Click();
    h.Step();
    EXPECT_FALSE(Games().IsLeaderboardShown());

    h.PressAndStep("leaderboardButton");
    ASSERT_TRUE(Games().IsLeaderboardShown());
    // The view is opened a second time so that it is up while the scene is replaced, and the back
    // key is then tried in the new scene.
    h.GetScene().RequestReload();
    h.Step(2);
    ASSERT_TRUE(Games().IsLeaderboardShown()) << "a scene load keeps the view";
    h.BackAndStep();
    EXPECT_FALSE(Games().IsLeaderboardShown()) << "the back key closes it";
    EXPECT_FALSE(YesNoDialog::IsShownIn(h.GetScene())) << "and does not reach the game behind it";
}

TEST(SocialManager, WhileSignInFailsEachLeaderboardTapSignsInAgainAndShowsNothing) {
    LogCapture log;
    Harness h({}, 1, QuickGames(false));
    h.Step(10);
    PressMenuLeaderboard(h);
    h.Step(10);
    h.PressAndStep("leaderboardButton");
    h.Step(10);
    // One failure from the start and one from each of the two taps. The ten frames after each
    // attempt let it end; a tap during a pending sign-in would join it and lower the number of
    // attempts.
    EXPECT_EQ(CountOf(log, "Authentication failed"), 3);
    EXPECT_FALSE(Games().IsLeaderboardShown());
}

TEST(SocialManager, AReportFailsWhileSignedOutAndAtOnceWithoutGamesServices) {
    {
        // The block ends the first run, harness and capture included, before the second is built.
        LogCapture log;
        Harness h({}, 1, QuickGames(false));
        h.Step(10);
        SocialManager::ReportScore(12);
        EXPECT_FALSE(log.Contains("Failed to report score")) << "answered in a later frame";
        h.Step(5);
        EXPECT_EQ(CountOf(log, "Failed to report score"), 1);
        // A report that fails leaves no leaderboard file behind.
        EXPECT_FALSE(std::filesystem::exists(h.DataFolder() / "leaderboard.json"));
    }
    LogCapture log;
    // A default harness has no games services. No frame is stepped before the checks, so the
    // failure must be logged within the ReportScore call itself.
    Harness h;
    SocialManager::ReportScore(12);
    EXPECT_EQ(CountOf(log, "Failed to report score"), 1);
    EXPECT_EQ(CountOf(log, "No games services in this run: no sign-in, no leaderboard"), 1);
}

TEST(SocialManager, EachRiseOfTheBestScoreIsReportedOnceAndNoOtherScore) {
    LogCapture log;
    Scenario run(true, 1, {}, QuickGames());
    const auto best = [&run] { return run.State()["progressData"]["MaxScore"].get<int>(); };
    // Plays one run to its end and adds to expected the landings that raised the best. The best is
    // read before the landing and the comparison is strict: with a best of 5, a score of 7 adds
    // one and a score of 5 adds none.
    const auto play = [&](int landings, int& expected) {
        run.StartRun();
        for (int i = 0; i < landings; ++i) {
            const int before = best();
            run.Land();
            expected += run.State()["score"].get<int>() > before ? 1 : 0;
        }
        run.Fail();
        // The second fail has to wait until play has resumed; End is accepted too, so the wait
        // also stops if the run is already over.
        run.StepUntil([&] { return run.Mode() == GameMode::Playing || run.Mode() == GameMode::End; }, 200);
        run.Fail();
        ASSERT_EQ(run.Mode(), GameMode::End);
        ASSERT_TRUE(run.Press("Restart Button"));
        // Reports are answered 0.05 seconds later, so these frames let the last one be logged
        // before the counts are compared.
        run.Step(10);
    };
    int expected = 0;
    play(4, expected);
    const int firstBest = best();
    ASSERT_GT(firstBest, 0);
    EXPECT_EQ(CountOf(log, "Score reported successfully"), expected);

    // The next run passes the first one's best: its scores up to that best are not reported.
    play(6, expected);
    ASSERT_GT(best(), firstBest);
    // The two runs make 4 + 6 = 10 landings. If all of them had raised the best, the counts could
    // not tell reporting each best from reporting each score.
    EXPECT_LT(expected, 10) << "some landings did not raise the best";
    EXPECT_EQ(CountOf(log, "Score reported successfully"), expected);
    EXPECT_EQ(CountOf(log, "Failed to report score"), 0);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
    EXPECT_TRUE(log.Errors().empty());
    std::ifstream file(run.GetHarness().DataFolder() / "leaderboard.json");
    const nlohmann::json stored = nlohmann::json::parse(file);
    // The first stored entry must hold the final best, not merely some reported score.
    EXPECT_EQ(stored["leaderboards"][SocialManager::LeaderboardID][0]["score"], best());
}

} // namespace
} // namespace rimshot::testing
