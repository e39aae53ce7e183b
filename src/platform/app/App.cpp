#include "platform/app/App.h"

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Options.h"
#include "platform/app/StateDump.h"
#include "platform/app/WindowBackend.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/FrameDrawing.h"
#include "platform/ui/Canvas.h"

#include <iostream>

namespace rimshot {

namespace {

constexpr long kDefaultHeadlessFrames = 600;

void OpenDataFolder(Scene& scene, const Options& options) {
    scene.storage.SetDataFolder(options.dataDir.empty() ? Storage::DefaultDataFolder()
                                                        : std::filesystem::path(options.dataDir));
    scene.prefs.Open(&scene.storage);
}

int RunHeadless(Scene& scene, const Options& options, const GameDefinition& game) {
    HeadlessRunner runner(scene);
    runner.SetScriptedTaps(options.taps);
    if (options.bot) {
        runner.SetBeforeFrame(game.bot);
    }
    runner.RunFrames(options.frames > 0 ? options.frames : kDefaultHeadlessFrames);
    return 0;
}

int RunInWindow(Scene& scene, const Options& options, const GameDefinition& game) {
    WindowSettings settings;
    if (options.bot) {
        settings.beforeFrame = game.bot;
    }
    settings.width = options.width;
    settings.height = options.height;
    settings.frames = options.frames;
    settings.screenshotFile = options.screenshot;
    return RunWindow(scene, settings);
}

} // namespace

int RunApp(int argc, const char* const* argv, const GameDefinition& game) {
    ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) {
        return parsed.exitCode;
    }
    const Options& options = *parsed.options;
    if (!options.headless && !CanOpenWindow(options.frames, options.screenshot)) {
        return 1;
    }

    Scene scene;
    scene.screen.width = options.width;
    scene.screen.height = options.height;
    scene.random.SetSeed(options.seed);
    OpenDataFolder(scene, options);
    RegisterDrawSource(&Canvas::CollectCanvases);
    if (game.beforeRun) {
        game.beforeRun(options.headless);
    }
    scene.Load(options.demo && game.demo ? game.demo : game.build);
    // Closed before the scene goes; the mixer it pulls from is the game's and outlives both.
    const std::unique_ptr<AudioDevice> audio = game.openAudio ? game.openAudio(options.headless) : nullptr;

    const int exitCode =
        options.headless ? RunHeadless(scene, options, game) : RunInWindow(scene, options, game);
    if (game.afterRun) {
        game.afterRun();
    }

    if (options.dumpState) {
        std::cout << DumpState(scene, game).dump() << std::endl;
    }
    return exitCode;
}

} // namespace rimshot
