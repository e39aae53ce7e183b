// Frame cost of the game itself: headless frames of play on the real scene, played by the bot. Goal: a
// frame of play under 0.1 ms. The bot's own look before each frame is not timed.
//
//   frame_play/1, frame_play/40: one frame of play (Playing or Drawing) at level 1 and at level 40, with
//     the field filled; counters: median_us, p99_us, and the share of frames that allocate.
//   wire_draw: the frames of one wire, from the tap's frame to the frame it lands in.

#include "AllocationCounter.h"
#include "content/Bot.h"
#include "content/GameScene.h"
#include "content/PlayRecord.h"
#include "flow/GameState.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "progress/DifficultyManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace rimshot::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The game scene on a data folder of its own, tutorial done, played by the bot.
class Game {
public:
    explicit Game(int level) {
        folder = std::filesystem::temp_directory_path() /
                 ("rimshot-bench-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder);
        scene.random.SetSeed(3);
        scene.storage.SetDataFolder(folder);
        scene.prefs.Open(&scene.storage);
        scene.prefs.SetInt("TutorialPlayed", 1);
        scene.Load(MakeGameDefinition().build);
        if (level > 1) {
            StartAtLevel(level);
        }
    }
    ~Game() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static bool IsPlay() {
        return GameState::Mode == GameMode::Playing || GameState::Mode == GameMode::Drawing;
    }

    // Lets the bot look, then runs one frame; returns the frame's duration in seconds.
    double Frame() {
        scene.input.touchBegan = false;
        bot.BeforeFrame(scene);
        if (scene.input.touchBegan) {
            scene.input.touchBegan = false;
            runner.TapNextFrame();
        }
        const Clock::time_point start = Clock::now();
        runner.Step();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Frames until the game is at play again (after the menu, a level-up or a restart).
    void UntilPlay() {
        while (!IsPlay()) {
            Frame();
        }
    }

private:
    // The record is kept per data folder: a lost run at the wanted level stores it, and the reload
    // brings a scene that plays that level (without the loss's easing).
    void StartAtLevel(int level) {
        runner.Step();
        DifficultyManager& difficulty = *DifficultyManager::instance;
        difficulty.playerData.currentLevel = level;
        difficulty.DecreaseDifficulty();
        scene.RequestReload();
        runner.Step();
        DifficultyManager& reloaded = *DifficultyManager::instance;
        reloaded.playerData.SetLossCount(0);
        reloaded.UpdateSpeed();
        reloaded.CalculateMaxBoosterCount();
    }

    std::filesystem::path folder;
    Scene scene;
    HeadlessRunner runner{scene};
    Bot bot;
};

double Percentile(std::vector<double>& values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    const size_t at = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

void frame_play(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    for (int i = 0; i < 600; ++i) {
        game.UntilPlay(); // warm up: pools grow, the field fills
        game.Frame();
    }
    std::vector<double> times;
    times.reserve(1 << 20);
    long allocatingFrames = 0;
    for (auto _ : state) {
        game.UntilPlay();
        const uint64_t before = AllocationCount();
        const double seconds = game.Frame();
        allocatingFrames += AllocationCount() != before ? 1 : 0;
        state.SetIterationTime(seconds);
        if (times.size() < times.capacity()) {
            times.push_back(seconds);
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["median_us"] = Percentile(times, 0.5) * 1e6;
    state.counters["p99_us"] = Percentile(times, 0.99) * 1e6;
    state.counters["allocating_frames"] = frames > 0 ? static_cast<double>(allocatingFrames) / frames : 0.0;
}

void wire_draw(benchmark::State& state) {
    Game game(1);
    long wires = 0;
    long frames = 0;
    for (auto _ : state) {
        // Untimed: up to the frame in which the bot's tap is shot.
        while (GameState::Mode != GameMode::Playing && GameState::Mode != GameMode::Start) {
            game.Frame();
        }
        double seconds = 0.0;
        const long landed = PlayRecord::landings + PlayRecord::failures;
        while (PlayRecord::landings + PlayRecord::failures == landed) {
            const bool waiting = GameState::Mode == GameMode::Playing || GameState::Mode == GameMode::Start;
            const double frame = game.Frame();
            if (!waiting || GameState::Mode == GameMode::Drawing) {
                seconds += frame;
                ++frames;
            }
        }
        state.SetIterationTime(seconds);
        ++wires;
    }
    state.counters["frames_per_wire"] =
        wires > 0 ? static_cast<double>(frames) / static_cast<double>(wires) : 0.0;
}

BENCHMARK(frame_play)->Arg(1)->Arg(40)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(wire_draw)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace rimshot::bench

BENCHMARK_MAIN();
