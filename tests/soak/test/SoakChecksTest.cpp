/*
 * Tests the soak checks against the real scene, and a whole soak run against itself. The fixture
 * plays the scene into mode Start with the checks called after each frame. The first test then
 * breaks one rule at a time, runs the checks once, mends the scene and puts back a copy of the
 * checks, so each row starts from a run that holds. The second test plays one set of parameters in
 * two folders and compares the fingerprints.
 */
#include "soak/SoakChecks.h"
#include "soak/SoakRun.h"

#include "field/PlatformManager.h"
#include "field/Player.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "progress/ProgressManager.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rimshot::soak {
namespace {

using testing::Harness;
using testing::TempFolder;

// A run of the real scene just past its start sequence, followed by the checks frame after frame.
class RunUnderWay : public ::testing::Test {
public:
    // The checks meet the scene before its first frame, so they see the start sequence too. The
    // wait for mode Start ends after 600 frames at the latest, and the asserts stop the test
    // there: a failure already standing would be mistaken for the one a fault should cause.
    void SetUp() override {
        checks.BeginScene(harness.GetScene());
        Step(5);
        GameManager::instance->StartGame();
        for (int frame = 0; frame < 600 && GameState::Mode != GameMode::Start; ++frame) {
            Step(1);
        }
        ASSERT_EQ(GameState::Mode, GameMode::Start);
        Step(1);
        ASSERT_FALSE(checks.Failed()) << checks.Failure();
    }

    // Steps one frame at a time rather than passing the count on, so that the checks see the state
    // after each frame.
    void Step(long frames) {
        for (long i = 0; i < frames; ++i) {
            harness.Step();
            checks.AfterFrame(harness.GetScene());
        }
    }

    PlatformManager& Field() { return *harness.GetScene().FindObjectOfType<PlatformManager>(); }
    Player& Character() { return *harness.GetScene().FindObjectOfType<Player>(); }

    Harness harness;
    SoakChecks checks;
};

struct Fault {
    const char* name;
    // Breaks a rule in the scene and returns what mends it again.
    std::function<std::function<void()>(RunUnderWay&)> make;
    // A fragment to look for in the failure text, not the whole of it.
    const char* expected;
};

TEST_F(RunUnderWay, EachBrokenRuleIsFoundAtTheFrameAfterIt) {
    const Fault faults[] = {
        {"empty queue",
         [](RunUnderWay& run) -> std::function<void()> {
             // A moved-from deque may hold anything, so the clear below is what makes it empty.
             // The shared pointer lets the mending function be copied without copying the queue.
             auto kept = std::make_shared<std::deque<Ref<Platform>>>(std::move(run.Field().platforms));
             run.Field().platforms.clear();
             return [&run, kept] { run.Field().platforms = *kept; };
         },
         "the platform queue is empty in mode Start"},
        {"wire from another platform",
         [](RunUnderWay& run) -> std::function<void()> {
             const Ref<Platform> kept = run.Field().currentPlatform;
             // Breaks the rule only while the front of the queue is not the current platform
             // already.
             run.Field().currentPlatform = run.Field().platforms.front();
             return [&run, kept] { run.Field().currentPlatform = kept; };
         },
         "the current wire starts at another platform"},
        {"health rises",
         [](RunUnderWay& run) -> std::function<void()> {
             const int kept = run.Character().Health();
             run.Character().SetHealth(kept + 1);
             return [&run, kept] { run.Character().SetHealth(kept); };
         },
         "health rose during a run"},
        {"figure falls",
         [](RunUnderWay&) -> std::function<void()> {
             int32_t& starts = ProgressManager::ProgressData().AccumulativeGameStarts;
             --starts;
             // Captures the record's own field, not the local name for it, so it still works after
             // this function has returned.
             return [&starts] { ++starts; };
         },
         "AccumulativeGameStarts fell"},
        {"mode off the table",
         [](RunUnderWay& run) -> std::function<void()> {
             GameState::Mode = GameMode::End;
             // This extra check lets End be seen first; without it the next check would compare
             // Drawing with Start.
             run.checks.AfterFrame(run.harness.GetScene());
             GameState::Mode = GameMode::Drawing;
             return [] { GameState::Mode = GameMode::Start; };
         },
         "the mode went from End to Drawing"},
        {"menu without a reload",
         [](RunUnderWay&) -> std::function<void()> {
             GameState::Mode = GameMode::Menu;
             return [] { GameState::Mode = GameMode::Start; };
         },
         "the mode went from Start to Menu"},
    };
    for (const Fault& fault : faults) {
        // Copied before the fault is made, since a fault may run the checks itself, as the one
        // through End does.
        SoakChecks fresh = checks;
        const std::function<void()> mend = fault.make(*this);
        // Calls the checks without stepping, so the game never plays a frame on the broken state.
        checks.AfterFrame(harness.GetScene());
        mend();
        EXPECT_NE(checks.Failure().find(fault.expected), std::string::npos)
            << fault.name << ": found \"" << checks.Failure() << "\"";
        checks = fresh;
    }
    Step(60);
    EXPECT_FALSE(checks.Failed()) << "the mended run holds again: " << checks.Failure();
}

// The record's run count at the end of each program start, from a run's fingerprint.
std::vector<int> GameStartsOfEachStart(const std::string& fingerprint) {
    const std::string key = "AccumulativeGameStarts=";
    std::vector<int> counts;
    // The number ends at the first character that is not a digit: "AccumulativeGameStarts=2
    // AccumulativeGameStarts=5" gives 2 and 5.
    for (size_t at = fingerprint.find(key); at != std::string::npos; at = fingerprint.find(key, at + 1)) {
        counts.push_back(std::stoi(fingerprint.substr(at + key.size())));
    }
    return counts;
}

TEST(SoakRun, TwoProgramStartsOnOneFolderHoldAndLeaveTheirFigures) {
    TempFolder folder;
    RunParameters run;
    run.seed = 7;
    run.skillPercent = 60;
    run.frames = 1800;
    run.starts = 2;
    const RunOutcome first = PlayRun(run, folder.Path() / "a");
    ASSERT_EQ(first.failure, "");
    // The count equals the frames asked for, not twice that, although there are two starts.
    EXPECT_EQ(first.frames, 1800);
    ASSERT_EQ(first.saves.size(), 2u);
    EXPECT_EQ(first.saves[0].expectedLine, "PlayerData ");
    // Each start began runs; the second read the first one's record back and counted on from it.
    const std::vector<int> starts = GameStartsOfEachStart(first.fingerprint);
    ASSERT_EQ(starts.size(), 2u) << first.fingerprint;
    EXPECT_GE(starts[0], 1) << first.fingerprint;
    EXPECT_GT(starts[1], starts[0]) << first.fingerprint;

    // Needs a folder of its own: in the first one the run would count on from the record left
    // there.
    const RunOutcome again = PlayRun(run, folder.Path() / "b");
    EXPECT_EQ(again.fingerprint, first.fingerprint) << "a run is the same from its parameters";
}

} // namespace
} // namespace rimshot::soak
