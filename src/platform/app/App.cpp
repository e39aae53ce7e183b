#include "platform/app/App.h"

#include "platform/app/FrameInput.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/Options.h"
#include "platform/app/RasterThreads.h"
#include "platform/app/ReplayInput.h"
#include "platform/app/StateDump.h"
#include "platform/app/WebBackend.h"
#include "platform/app/WindowBackend.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/FrameDrawing.h"
#include "platform/sdk/StandInSdks.h"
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

int RunInWindow(Scene& scene, const Options& options, FrameHook completeInput, std::function<void()> build) {
    WindowSettings settings;
    settings.beforeFrame = std::move(completeInput);
    settings.afterOpen = std::move(build);
    settings.width = options.width;
    settings.height = options.height;
    settings.frames = options.frames;
    settings.screenshotFile = options.screenshot;
    return RunWindow(scene, settings);
}

// What completes each frame's input during one run: the scripted input, or a replay's, and the
// recorder when asked for.
class RunInput {
public:
    RunInput(const Options& options, const Replay* replay)
        : scripted(options.touches, options.presses, options.backs) {
        if (replay != nullptr) {
            player.emplace(*replay);
        }
    }

    // Takes the data folder's files before the scene reads them.
    void StartRecording(const Scene& scene, const Options& options, const GameDefinition& game,
                        const StandInSettings& standIns) {
        if (!options.recordFile.empty()) {
            recorder.emplace(scene, options.seed, DataFiles(game));
            recorder->KeepStandIns(
                {standIns.fill, standIns.games.signInSucceeds, standIns.adsCloseThemselves});
        }
    }

    FrameInputSteps Steps(const Options& options, const GameDefinition& game) {
        FrameInputSteps steps;
        steps.scripted = player ? nullptr : &scripted;
        steps.replay = player ? &*player : nullptr;
        steps.bot = options.bot ? game.bot : FrameHook();
        steps.recorder = recorder ? &*recorder : nullptr;
        steps.pressControls = game.pressControls;
        return steps;
    }

    // False when a recording was asked for and cannot be written.
    bool FinishRecording(const Options& options) const {
        return !recorder || recorder->Write(options.recordFile);
    }

private:
    ScriptedInput scripted;
    std::optional<ReplayPlayer> player;
    std::optional<ReplayRecorder> recorder;
};

// The folder given, or the default one. The default falls back to the working folder when neither
// XDG_DATA_HOME nor HOME names an absolute folder; the player would not look for the saves there, so the
// run says where they go.
std::filesystem::path ChooseDataFolder(const Options& options) {
    if (!options.dataDir.empty()) {
        return options.dataDir;
    }
    const std::filesystem::path folder = Storage::DefaultDataFolder();
    if (folder.is_absolute()) {
        return folder;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    const std::filesystem::path chosen = error ? folder : absolute;
    Log::Warning("Neither XDG_DATA_HOME nor HOME names an absolute folder: saving in " + chosen.string());
    return chosen;
}

// The stand-in SDKs' settings of this run: the game's, with the command line's fill and sign-in, the
// run's seed, and full-screen ads that close themselves when no one is there to close them. A replay
// runs with what its recording ran with.
StandInSettings ChooseStandInSettings(const Options& options, const GameDefinition& game,
                                      const Replay* replay) {
    StandInSettings settings = game.standInSettings ? game.standInSettings() : StandInSettings{};
    if (options.adFill) {
        settings.fill = *options.adFill;
    }
    if (options.signInSucceeds) {
        settings.games.signInSucceeds = *options.signInSucceeds;
    }
    settings.seed = options.seed;
    settings.adsCloseThemselves = options.headless;
    if (replay != nullptr && replay->standIns) {
        settings.fill = replay->standIns->fill;
        settings.games.signInSucceeds = replay->standIns->signInSucceeds;
        settings.adsCloseThemselves = replay->standIns->adsCloseThemselves;
    }
    return settings;
}

// The stand-in SDKs for the length of a run: removed before the scene they are bound to goes.
class InstalledStandIns {
public:
    InstalledStandIns() = default;
    ~InstalledStandIns() { RemoveStandInSdks(); }
    InstalledStandIns(const InstalledStandIns&) = delete;
    InstalledStandIns& operator=(const InstalledStandIns&) = delete;
};

// Opens the data folder and the preferences and builds the scene to run, with the stand-in SDKs.
void BuildScene(Scene& scene, const Options& options, const GameDefinition& game, RunInput& input,
                const StandInSettings& standIns) {
    scene.screen.width = options.width;
    scene.screen.height = options.height;
    scene.random.SetSeed(options.seed);
    scene.storage.SetDataFolder(ChooseDataFolder(options));
    input.StartRecording(scene, options, game, standIns);
    scene.prefs.Open(&scene.storage);
    RegisterDrawSource(&Canvas::CollectCanvases);
    if (game.beforeRun) {
        game.beforeRun(options.headless);
    }
    if (options.bot && game.configureBot) {
        game.configureBot(BotSettings{options.botSkill, options.seed});
    }
    InstallStandInSdks(scene, standIns);
    scene.Load(options.demo && game.demo ? game.demo : game.build);
}

// Builds the scene, runs it (replaying `replay` when given) and reports. Returns the exit code. A window
// run builds the scene once its window is open: the font, the art and the sounds are made meanwhile.
int RunGame(const Options& options, const GameDefinition& game, const Replay* replay) {
    Font::StartLoadingDefault(options.dataDir.empty() ? Storage::DefaultDataFolder()
                                                      : std::filesystem::path(options.dataDir));
    if (game.prepare) {
        game.prepare();
    }
    Scene scene;
    const InstalledStandIns standIns;
    RunInput input(options, replay);
    // Closed before the scene goes; the mixer it pulls from is the game's and outlives both.
    std::unique_ptr<AudioDevice> audio;
    std::optional<FrameInput> frameInput;
    auto build = [&] {
        BuildScene(scene, options, game, input, ChooseStandInSettings(options, game, replay));
        audio = game.openAudio ? game.openAudio(options.headless) : nullptr;
        frameInput.emplace(input.Steps(options, game));
    };
    const FrameHook completeInput = [&frameInput](Scene& s) { frameInput->Complete(s); };
    int exitCode = 0;
    if (options.headless) {
        build();
        exitCode = RunHeadless(scene, options, completeInput);
    } else {
        exitCode = RunInWindow(scene, options, completeInput, build);
    }
    if (!frameInput) {
        // The window did not open: the scene is built all the same, for the report.
        build();
    }
    if (game.afterRun) {
        game.afterRun();
    }
    if (!input.FinishRecording(options) && exitCode == 0) {
        exitCode = kUnusableFileExitCode;
    }
    if (options.dumpState) {
        std::cout << DumpState(scene, game).dump() << std::endl;
    }
    return exitCode;
}

#ifdef __EMSCRIPTEN__
// A page runs on after main returns: what its frames use is made once and lives as long as the page.
struct PageRun {
    PageRun(const Options& options, const GameDefinition& game)
        : options(options), game(game), input(this->options, nullptr) {}

    Options options;
    GameDefinition game;
    Scene scene;
    RunInput input;
    std::unique_ptr<FrameInput> frameInput;
    std::unique_ptr<AudioDevice> audio;
};

int StartOnPage(const Options& options, const GameDefinition& game) {
    if (game.prepare) {
        game.prepare();
    }
    PageRun* run = new PageRun(options, game);
    int width = 0;
    int height = 0;
    MeasureWebCanvas(width, height);
    if (width > 0 && height > 0) {
        run->options.width = width;
        run->options.height = height;
    }
    BuildScene(run->scene, run->options, run->game, run->input,
               ChooseStandInSettings(run->options, run->game, nullptr));
    run->audio = run->game.openAudio ? run->game.openAudio(false) : nullptr;
    run->frameInput = std::make_unique<FrameInput>(run->input.Steps(run->options, run->game));
    WebPageSettings settings;
    settings.beforeFrame = [run](Scene& s) { run->frameInput->Complete(s); };
    settings.afterRun = [run] {
        if (run->game.afterRun) {
            run->game.afterRun();
        }
    };
    settings.dumpState = [run] { return DumpState(run->scene, run->game).dump(); };
    return StartWebPage(run->scene, std::move(settings));
}
#endif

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
    // Before anything opens (the sound device would speak first), so that no display gets one line.
#ifdef __EMSCRIPTEN__
    if (options.replayFile.empty() && !options.headless) {
        return StartOnPage(options, game);
    }
#else
    if (options.replayFile.empty() && !options.headless) {
        AskForRasterThreads(options.width, options.height);
        if (!CanOpenWindow(options.frames, options.screenshot)) {
            return 1;
        }
    }
#endif
    return options.replayFile.empty() ? RunGame(options, game, nullptr) : RunReplay(options, game);
}

} // namespace rimshot
