#include "platform/app/App.h"

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Options.h"
#include "platform/app/StateDump.h"
#include "platform/core/Log.h"

#include <iostream>

namespace rimshot {

namespace {

constexpr long kDefaultHeadlessFrames = 600;

void OpenDataFolder(Scene& scene, const Options& options) {
    scene.storage.SetDataFolder(options.dataDir.empty() ? Storage::DefaultDataFolder()
                                                        : std::filesystem::path(options.dataDir));
    scene.prefs.Open(&scene.storage);
}

} // namespace

int RunApp(int argc, const char* const* argv, const GameDefinition& game) {
    ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) {
        return parsed.exitCode;
    }
    const Options& options = *parsed.options;
    if (!options.headless) {
        Log::Info("No window backend is built yet; running headless.");
    }

    Scene scene;
    scene.random.SetSeed(options.seed);
    OpenDataFolder(scene, options);
    scene.Load(game.build);

    HeadlessRunner runner(scene);
    runner.SetScriptedTaps(options.taps);
    runner.RunFrames(options.frames > 0 ? options.frames : kDefaultHeadlessFrames);

    if (options.dumpState) {
        std::cout << DumpState(scene, game).dump() << std::endl;
    }
    return 0;
}

} // namespace rimshot
