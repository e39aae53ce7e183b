/*
 * Plays whole runs of the game with the bot and reports how they ended. PlayRun empties the
 * folder, shares the frames among the program starts and gives them all one SoakChecks, so figures
 * are followed from start to start. Each PlayStart builds a new scene and alternates a runner step
 * with a check; once pending writes are done, CheckFolder compares the saves with the figures the
 * game last had. The first failure stops the run and is reported with its start and frame.
 * ParametersOfRun and ReproduceCommand link a run's number to its parameters and to a command that
 * repeats it.
 */
#include "soak/SoakRun.h"

#include "content/GameScene.h"
#include "flow/GameState.h"
#include "platform/app/FrameInput.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Scene.h"
#include "progress/DifficultyManager.h"
#include "progress/ProgressManager.h"
#include "progress/StateSerializer.h"

#include <algorithm>
#include <optional>
#include <set>
#include <system_error>

namespace rimshot::soak {

namespace {

namespace fs = std::filesystem;

// The SplitMix64 mixing step: neighbouring inputs give widely different results, and the same
// input gives the same one. The unsigned arithmetic wraps by design.
uint64_t SplitMix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Turns warnings and errors of the game into the run's failure: a bot playing on sound files has
// nothing to warn about.
class LogWatch {
public:
    // The sink keeps a reference to the checks, so they must outlive this object; PlayRun declares
    // them first and closes the watch in an inner block.
    explicit LogWatch(SoakChecks& checks) {
        previous = Log::SetSink([&checks](LogLevel level, std::string_view message) {
            if (level != LogLevel::Debug) {
                checks.Fail(std::string(level == LogLevel::Error ? "error" : "warning") +
                            " logged: " + std::string(message));
            }
        });
    }
    ~LogWatch() { Log::SetSink(std::move(previous)); }
    // A copy would put the previous sink back a second time, perhaps over one set since.
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

private:
    Log::Sink previous;
};

struct StartEnd {
    long frames = 0;
    // Empty when no progress manager existed at that point, which CheckFolder takes as nothing to
    // compare.
    std::optional<Figures> figures; // the record when the last frame ended
    GameMode mode = GameMode::Menu;
};

// One program start: a new scene on the folder, played by the bot as the headless --bot run plays.
StartEnd PlayStart(const RunParameters& run, int start, long frames, const fs::path& folder,
                   SoakChecks& checks) {
    // Seed 100 gives its three starts 100, 101 and 102, so later starts do not repeat the first
    // one's random sequence.
    const uint64_t seed = run.seed + static_cast<uint64_t>(start);
    GameDefinition game = MakeGameDefinition();
    Scene scene;
    scene.random.SetSeed(seed);
    // The folder is set before the preferences are opened on this storage, and both before the
    // load, so the scene starts from what earlier starts left.
    scene.storage.SetDataFolder(folder);
    scene.prefs.Open(&scene.storage);
    game.beforeRun(true);
    game.configureBot(BotSettings{run.Skill(), seed});
    scene.Load(game.build);
    checks.BeginScene(scene);

    FrameInputSteps steps;
    steps.bot = game.bot;
    steps.pressControls = game.pressControls;
    FrameInput input(std::move(steps));
    HeadlessRunner runner(scene);
    // The hook refers to the local input, which lives as long as the loop below needs it.
    runner.SetBeforeFrame([&input](Scene& s) { input.Complete(s); });

    StartEnd end;
    while (end.frames < frames && !checks.Failed() && !scene.screen.quitRequested) {
        runner.Step();
        // Counted before the check, so a failure on the very first frame is reported as frame 1.
        ++end.frames;
        checks.AfterFrame(scene);
    }
    // Figures and mode are taken before afterRun and while the scene still exists.
    if (ProgressManager::instance) {
        end.figures = FiguresOf(ProgressManager::ProgressData());
    }
    end.mode = GameState::Mode;
    game.afterRun();
    return end;
}

// What a program start leaves in the folder: both saves, decodable and holding the record's last
// figures, and nothing else besides the preferences.
void CheckFolder(const fs::path& folder, const StartEnd& end, SoakChecks& checks, RunOutcome& outcome) {
    const std::string player = StateSerializer::FileNameOf(DifficultyManager::saveFileName);
    const std::string progress = StateSerializer::FileNameOf(ProgressManager::saveFileName);
    const std::set<std::string> expected = {player, progress, std::string(Prefs::kFileName)};
    std::error_code error;
    // A folder that cannot be opened gives an empty loop here; the missing saves are then reported
    // by the decoding below.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!expected.contains(entry.path().filename().string())) {
            checks.Fail("the data folder holds an unexpected file: " + entry.path().filename().string());
        }
    }
    Figures figures{};
    std::string problem = DecodeSaveFile(folder / player, "PlayerData", figures);
    if (problem.empty()) {
        // Only this second call fills the figures, as a player record leaves them alone.
        problem = DecodeSaveFile(folder / progress, "ProgressData", figures);
    }
    if (!problem.empty()) {
        checks.Fail(problem);
        return;
    }
    if (end.figures && figures != *end.figures) {
        checks.Fail(progress + " holds " + FiguresText(figures) + ", the game had " +
                    FiguresText(*end.figures));
    }
    // Replaced at every start, so the outcome lists the saves as the last checked start left them.
    outcome.saves = {{folder / player, "PlayerData "}, {folder / progress, "ProgressData "}};
    for (const int32_t figure : figures) {
        // The space after each figure also ends the last one, so an expected 12 does not match the
        // beginning of 120.
        outcome.saves[1].expectedLine += std::to_string(figure) + " ";
    }
}

} // namespace

RunParameters ParametersOfRun(uint64_t index, long maxFrames) {
    RunParameters run;
    // Each run draws on four inputs of its own: 1 to 4 for run 0, 5 to 8 for run 1. A run can
    // therefore be rebuilt from its number without playing the others.
    run.seed = SplitMix(index * 4 + 1);
    // The remainder is 0 to 70, which gives 30 to 100.
    run.skillPercent = 30 + static_cast<int>(SplitMix(index * 4 + 2) % 71);
    // With maxFrames 3000 the fewest is 300 and the remainder 0 to 2700, so a run has 300 to 3000
    // frames. maxFrames must be at least 1: at 0 the divisor would be zero.
    const long fewest = std::max(1L, maxFrames / 10);
    run.frames =
        fewest + static_cast<long>(SplitMix(index * 4 + 3) % static_cast<uint64_t>(maxFrames - fewest + 1));
    // Half fresh; the others on two or three program starts, so that saves are read back.
    const uint64_t kind = SplitMix(index * 4 + 4) % 10;
    // Of the ten values, 0 to 4 give one start, 5 to 7 two, and 8 and 9 three.
    run.starts = kind < 5 ? 1 : kind < 8 ? 2 : 3;
    return run;
}

std::string ReproduceCommand(const std::string& program, const RunParameters& run) {
    // Built from whole digits, so 75 is written 0.75 and 100 is written 1.00, with no float
    // rounding in the text.
    const std::string skill = std::to_string(run.skillPercent / 100) + "." +
                              std::to_string(run.skillPercent % 100 / 10) +
                              std::to_string(run.skillPercent % 10);
    return program + " --seed " + std::to_string(run.seed) + " --skill " + skill + " --frames " +
           std::to_string(run.frames) + " --starts " + std::to_string(run.starts);
}

RunOutcome PlayRun(const RunParameters& run, const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    // Unlike the removal above, this throws when it fails, since nothing can be played without the
    // folder.
    fs::create_directories(folder);

    RunOutcome outcome;
    SoakChecks checks;
    {
        LogWatch watch(checks);
        for (int start = 0; start < run.starts && !checks.Failed(); ++start) {
            // The last start takes the remainder: 1000 frames on three starts are 333, 333 and
            // 334.
            const long frames =
                run.frames / run.starts + (start == run.starts - 1 ? run.frames % run.starts : 0);
            const StartEnd end = PlayStart(run, start, frames, folder, checks);
            // Saves still being written must be complete before CheckFolder reads them and before
            // the next start loads them.
            StateSerializer::WaitForPendingWrites();
            outcome.frames += end.frames;
            outcome.fingerprint += FiguresText(end.figures.value_or(Figures{})) + " " +
                                   std::string(GameModeName(end.mode)) + " " + std::to_string(end.frames) +
                                   ";";
            if (!checks.Failed()) {
                CheckFolder(folder, end, checks, outcome);
            }
            // Covers both the frame checks and the folder check. The loop ends after it, so the
            // failure is set once.
            if (checks.Failed()) {
                outcome.failure = "start " + std::to_string(start + 1) + " of " + std::to_string(run.starts) +
                                  ", frame " + std::to_string(end.frames) + ": " + checks.Failure();
            }
        }
    }
    return outcome;
}

} // namespace rimshot::soak
