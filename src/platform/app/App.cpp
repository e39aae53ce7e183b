#include "platform/app/App.h"

#include "platform/app/FrameInput.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/Options.h"
#include "platform/app/ReplayInput.h"
#include "platform/app/StateDump.h"
#include "platform/app/WindowBackend.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/render/FrameDrawing.h"
#include "platform/ui/Canvas.h"

#include <iostream>
#include <optional>

namespace rimshot {

namespace {

constexpr long kDefaultHeadlessFrames = 600;
constexpr int kUnusableFileExitCode = 1;

using FrameHook = std::function<void(Scene&)>;

// The files of the data folder that a run starts from: the game's saves and the preferences.
std::vector<std::string> DataFiles(const GameDefinition& game) {
    std::vector<std::string> names = game.saveFiles;
    names.emplace_back(Prefs::kFileName);
    return names;
}

std::vector<std::string> ControlNames(const GameDefinition& game) {
    return game.controlNames ? game.controlNames() : std::vector<std::string>();
}

int RunHeadless(Scene& scene, const Options& options, FrameHook completeInput) {
    HeadlessRunner runner(scene);
    runner.SetScriptedTaps(options.taps);
    runner.SetBeforeFrame(std::move(completeInput));
    runner.RunFrames(options.frames > 0 ? options.frames : kDefaultHeadlessFrames);
    return 0;
}

int RunInWindow(Scene& scene, const Options& options, FrameHook completeInput) {
    WindowSettings settings;
    settings.beforeFrame = std::move(completeInput);
    settings.width = options.width;
    settings.height = options.height;
    settings.frames = options.frames;
    settings.screenshotFile = options.screenshot;
    return RunWindow(scene, settings);
}

// Builds the scene, runs it (replaying `replay` when given) and reports. Returns the exit code.
int RunGame(const Options& options, const GameDefinition& game, const Replay* replay) {
    Scene scene;
    scene.screen.width = options.width;
    scene.screen.height = options.height;
    scene.random.SetSeed(options.seed);
    scene.storage.SetDataFolder(options.dataDir.empty() ? Storage::DefaultDataFolder()
                                                        : std::filesystem::path(options.dataDir));
    // The recording takes the files as the run finds them, before anything reads or replaces them.
    std::optional<ReplayRecorder> recorder;
    if (!options.recordFile.empty()) {
        recorder.emplace(scene, options.seed, DataFiles(game));
    }
    scene.prefs.Open(&scene.storage);
    RegisterDrawSource(&Canvas::CollectCanvases);
    if (game.beforeRun) {
        game.beforeRun(options.headless);
    }
    if (options.bot && game.configureBot) {
        game.configureBot(BotSettings{options.botSkill, options.seed});
    }
    scene.Load(options.demo && game.demo ? game.demo : game.build);
    // Closed before the scene goes; the mixer it pulls from is the game's and outlives both.
    const std::unique_ptr<AudioDevice> audio = game.openAudio ? game.openAudio(options.headless) : nullptr;

    ScriptedInput scripted(options.touches, options.presses, options.backs);
    std::optional<ReplayPlayer> player;
    if (replay != nullptr) {
        player.emplace(*replay);
    }
    FrameInputSteps steps;
    steps.scripted = replay == nullptr ? &scripted : nullptr;
    steps.replay = player ? &*player : nullptr;
    steps.bot = options.bot ? game.bot : FrameHook();
    steps.recorder = recorder ? &*recorder : nullptr;
    steps.pressControls = game.pressControls;
    FrameInput input(std::move(steps));
    const FrameHook completeInput = [&input](Scene& s) { input.Complete(s); };

    int exitCode = options.headless ? RunHeadless(scene, options, completeInput)
                                    : RunInWindow(scene, options, completeInput);
    if (game.afterRun) {
        game.afterRun();
    }
    if (recorder && !recorder->Write(options.recordFile) && exitCode == 0) {
        exitCode = kUnusableFileExitCode;
    }
    if (options.dumpState) {
        std::cout << DumpState(scene, game).dump() << std::endl;
    }
    return exitCode;
}

// Plays a recorded run again headless, in a fresh data folder laid out from the recording.
int RunReplay(Options options, const GameDefinition& game) {
    const std::vector<std::string> files = DataFiles(game);
    std::string error;
    const std::optional<Replay> replay =
        ReadReplayFile(options.replayFile, {files, ControlNames(game)}, error);
    if (!replay) {
        std::cerr << "rimshot: cannot replay " << options.replayFile << ": " << error << std::endl;
        return kUnusableFileExitCode;
    }
    ReplayFolder folder;
    if (!folder.LayOut(*replay, options.dataDir, files, error)) {
        std::cerr << "rimshot: cannot replay " << options.replayFile << ": " << error << std::endl;
        return kUnusableFileExitCode;
    }
    options.headless = true;
    options.seed = replay->seed;
    options.width = replay->width;
    options.height = replay->height;
    options.frames = replay->frames;
    options.dataDir = folder.Path().string();
    return RunGame(options, game, &*replay);
}

} // namespace

int RunApp(int argc, const char* const* argv, const GameDefinition& game) {
    const ParsedCommandLine parsed = ParseCommandLine(argc, argv, ControlNames(game));
    if (!parsed.options) {
        return parsed.exitCode;
    }
    const Options& options = *parsed.options;
    Log::SetVerbose(options.verbose);
    return options.replayFile.empty() ? RunGame(options, game, nullptr) : RunReplay(options, game);
}

} // namespace rimshot
