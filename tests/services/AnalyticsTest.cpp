// The analytics hooks in played runs: each is called once at its moment, in the order of the game.

#include "content/Scenario.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "progress/DifficultyManager.h"
#include "progress/PrefsKeys.h"
#include "progress/ProgressManager.h"
#include "screens/UIControls.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace rimshot::testing {
namespace {

// Keeps every hook's line with what the game had stored when it was called, and the lines that follow a
// best score's hook.
class HookRecorder {
public:
    explicit HookRecorder(Scene& scene) : scene(scene) {
        previous = Log::SetSink([this](LogLevel, std::string_view line) { Record(line); });
    }
    ~HookRecorder() { Log::SetSink(previous); }
    HookRecorder(const HookRecorder&) = delete;
    HookRecorder& operator=(const HookRecorder&) = delete;

    std::vector<std::string> hooks;      // all but the best scores, with what was stored
    std::vector<std::string> bestScores; // each best score's hook, the best stored then and the next line

private:
    void Record(std::string_view line) {
        if (awaitingReport) {
            bestScores.back() += " then " + std::string(line);
            awaitingReport = false;
        }
        constexpr std::string_view kPrefix = "Analytics: ";
        if (!line.starts_with(kPrefix)) {
            return;
        }
        const std::string hook(line.substr(kPrefix.size()));
        const ProgressData& progress = ProgressManager::ProgressData();
        if (hook.starts_with("ScoreEvent")) {
            bestScores.push_back(hook + " best " + std::to_string(progress.MaxScore));
            awaitingReport = true;
        } else if (hook == "TutorialPass") {
            hooks.push_back(hook + " stored " +
                            std::to_string(scene.prefs.GetInt(PrefsKeys::TutorialPlayed)));
        } else if (hook.starts_with("ResetCount")) {
            hooks.push_back(hook + " stored " + std::to_string(progress.ResetCount));
        } else {
            hooks.push_back(hook);
        }
    }

    Scene& scene;
    Log::Sink previous;
    bool awaitingReport = false;
};

int Level(Scenario& run) {
    return run.State()["level"];
}

void LoseTheRun(Scenario& run) {
    for (int life = 0; life < 5 && run.Mode() != GameMode::End && !::testing::Test::HasFailure(); ++life) {
        ASSERT_TRUE(run.StepUntil([&] { return run.Mode() == GameMode::Playing; }, 300));
        run.Fail();
    }
    ASSERT_EQ(run.Mode(), GameMode::End);
    ASSERT_TRUE(run.Press("Restart Button"));
    run.Step(2);
}

TEST(Analytics, EachHookComesAtItsMomentInTwoPlayedRunsAndAReset) {
    LogCapture quiet;
    Scenario run(/*tutorialPlayed=*/false);
    HookRecorder recorder(run.GetScene());

    // A first run lost in the tutorial, past its two fixed platforms (their landing zones face the wire).
    run.StartRun();
    run.Land();
    run.Land();
    LoseTheRun(run);

    // A second run passes the tutorial and the first level, and is lost on the second.
    for (long frame = 0; frame < 3600 && Level(run) < 2; frame += 30) {
        run.PlayWithBot(30);
    }
    ASSERT_EQ(Level(run), 2);
    ASSERT_TRUE(run.StepUntil(
        [&] {
            const Button* resume = UIControls::Find(run.GetScene(), "levelUpResume");
            return resume != nullptr && resume->IsActiveAndEnabled() && resume->IsInteractable();
        },
        600));
    run.GetHarness().PressAndStep("levelUpResume");
    LoseTheRun(run);
    DifficultyManager::instance->ResetPlayerData();
    run.Step(2);

    ASSERT_EQ(recorder.hooks.size(), 8u);
    EXPECT_EQ(recorder.hooks[0], "LevelStart 1");
    EXPECT_EQ(recorder.hooks[1], "LevelLost 1");
    EXPECT_EQ(recorder.hooks[2], "TutorialLose");
    EXPECT_EQ(recorder.hooks[3], "LevelStart 1");
    EXPECT_EQ(recorder.hooks[4], "TutorialPass stored 1") << "after the tutorial is stored as played";
    EXPECT_TRUE(recorder.hooks[5].starts_with("LevelComplete 1 ")) << "the level completed and its score";
    EXPECT_GE(std::stoi(recorder.hooks[5].substr(16)), 10);
    EXPECT_EQ(recorder.hooks[6], "LevelLost 2");
    EXPECT_EQ(recorder.hooks[7], "ResetCount 1 stored 1") << "after the new count is in the record";

    ASSERT_FALSE(recorder.bestScores.empty());
    for (const std::string& best : recorder.bestScores) {
        // "ScoreEvent N best N then Failed to report score": saved first, reported after.
        const std::string score = best.substr(11, best.find(' ', 11) - 11);
        EXPECT_EQ(best, "ScoreEvent " + score + " best " + score + " then Failed to report score");
    }
}

} // namespace
} // namespace rimshot::testing
