#include "support/Harness.h"

#include "content/GameScene.h"
#include "platform/app/StateDump.h"
#include "platform/sdk/StandInSdks.h"
#include "progress/StateSerializer.h"
#include "screens/UIControls.h"

#include <atomic>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>

namespace rimshot::testing {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device entropy;
    // The process id separates concurrent test processes, and the counter separates folders within
    // one.
    path = std::filesystem::temp_directory_path() /
           ("rimshot-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
            std::to_string(entropy()));
    std::filesystem::create_directories(path);
}

// The save writer is process-wide: a write still queued for this folder would otherwise land after the
// folder is gone, in the middle of a later test, and log there.
TempFolder::~TempFolder() {
    StateSerializer::WaitForPendingWrites();
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

Harness::Harness(Scene::Builder builder, uint64_t seed, std::optional<StandInSettings> standIns)
    : game(MakeGameDefinition()) {
    if (builder) {
        game.build = std::move(builder);
    }
    scene.random.SetSeed(seed);
    scene.storage.SetDataFolder(folder.Path());
    scene.prefs.Open(&scene.storage);
    runner.SetBeforeFrame([this](Scene& built) {
        built.input.backReleased = built.input.backReleased || std::exchange(backQueued, false);
        for (const std::string& control : std::exchange(pressesQueued, {})) {
            UIControls::Press(built, control);
        }
    });
    if (standIns) {
        InstallStandInSdks(scene, *standIns);
    }
    scene.Load(game.build);
}

Harness::~Harness() {
    RemoveStandInSdks();
    // Saves of the run are written before the scene and its folder go; those of the scene's teardown wait
    // in the folder's destructor, which runs last.
    StateSerializer::WaitForPendingWrites();
}

nlohmann::ordered_json Harness::State() const {
    return DumpState(scene, game);
}

} // namespace rimshot::testing
