// Frame cost of the game itself: frames of play on the real scene, played by the bot. Goals: a headless
// frame of play under 0.1 ms, a drawn one under 4 ms. The bot's own look before each frame is not timed.
//
//   frame_play/1, frame_play/40: one headless frame of play (Playing or Drawing) at level 1 and at level
//     40, with the field filled; counters: median_us, p99_us, cpu_median_us (the process's CPU time, every
//     thread counted: steadier than the wall clock on a busy machine) and the share of frames that
//     allocate, also among the frames that make or free no scene object and among those that do.
//   frame_play_drawn/1, frame_play_drawn/40: the same frames, each also drawn offscreen at 1080 × 1920
//     through the window's draw path (collection, the GL renderer, post effects while they are on) and
//     finished with glFinish, so the GPU's share counts; counters as above, plus the last frame's GL
//     draw calls and vertices and the share of frames drawn with post effects.
//     frame_play_drawn/1 runs 3,600 frames of the bot's play and also gives the frames with post effects
//     on their own (post_median_us, post_p99_us). The size is the offscreen window's (RIMSHOT_BENCH_SIZE).
//   frame_play_full: a headless frame at level 40 with the field kept full of grass tufts, rings and
//     particles (topped up between the timed frames).
//   frame_empty_scene: the floor of a headless frame, an empty scene's, timed the same way.
//   scene_reload, scene_reload_empty: the frame that reloads the game scene (a restart) and an empty one.
//   wire_draw: the frames of one wire, from the tap's frame to the frame it lands in.

#include "FrameTimes.h"
#include "OffscreenGl.h"
#include "content/Bot.h"
#include "content/GameScene.h"
#include "content/PlayRecord.h"
#include "flow/GameState.h"
#include "look/GrassSpawner.h"
#include "look/RingSpawner.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameDrawing.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "progress/DifficultyManager.h"
#include "progress/StateSerializer.h"
#include "support/AllocationCounter.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace rimshot::bench {
namespace {

using Clock = std::chrono::steady_clock;

// CPU time of every thread of the process so far, the GL driver's drawing threads included: the work a
// frame takes, which other programs on the machine do not stretch as they stretch the wall clock.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The game scene on a data folder of its own, tutorial done, played by the bot. Given a renderer (on a
// current context), every frame is also drawn at the phone's full screen and finished.
class Game {
public:
    explicit Game(int level, GlRenderer* renderer = nullptr) {
        folder = std::filesystem::temp_directory_path() /
                 ("rimshot-bench-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder);
        if (renderer != nullptr) {
            DrawEveryFrame(*renderer);
        }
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
        // The writer thread may still be saving into the folder.
        StateSerializer::WaitForPendingWrites();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static bool IsPlay() {
        return GameState::Mode == GameMode::Playing || GameState::Mode == GameMode::Drawing;
    }

    // Lets the bot look (the controls it presses are clicked), then runs one frame; returns the frame's
    // duration in seconds (and keeps its process CPU time).
    double Frame() {
        scene.input.touchBegan = false;
        bot.BeforeFrame(scene);
        definition.pressControls(scene);
        if (scene.input.touchBegan) {
            scene.input.touchBegan = false;
            runner.TapNextFrame();
        }
        const double cpuStart = ProcessCpuSeconds();
        const Clock::time_point start = Clock::now();
        runner.Step();
        lastSeconds = SecondsSince(start);
        lastCpuSeconds = ProcessCpuSeconds() - cpuStart;
        return lastSeconds;
    }

    // Frames until the game is at play again (after the menu, a level-up or a restart).
    void UntilPlay() {
        while (!IsPlay()) {
            Frame();
        }
    }

    // The list of the last frame drawn; empty for a headless game.
    const DrawList& LastList() const { return drawer != nullptr ? drawer->List() : emptyList; }
    const Scene& GetScene() const { return scene; }
    Scene& GetScene() { return scene; }
    // Runs one frame without the bot's look (the frame that carries a requested reload).
    double StepAlone() {
        const Clock::time_point start = Clock::now();
        runner.Step();
        return SecondsSince(start);
    }
    double LastCpuSeconds() const { return lastCpuSeconds; }
    double LastSeconds() const { return lastSeconds; }

private:
    // Drawn, presented and finished, as a window's frame is (the GPU's share counts).
    void DrawEveryFrame(GlRenderer& renderer) {
        const OffscreenGl& gl = OffscreenGl::Shared();
        scene.screen.width = gl.Width();
        scene.screen.height = gl.Height();
        RegisterDrawSource(&Canvas::CollectCanvases); // as the app wires it
        drawer = std::make_unique<FrameRenderer>(renderer);
        runner.SetDraw([this, window = static_cast<SDL_Window*>(gl.Window())] {
            drawer->Draw(scene);
            SDL_GL_SwapWindow(window);
            glFinish();
        });
    }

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
    GameDefinition definition = MakeGameDefinition();
    std::unique_ptr<FrameRenderer> drawer;
    DrawList emptyList;
    double lastCpuSeconds = 0.0;
    double lastSeconds = 0.0;
};

// Keeps the field full: a grid of grass tufts over the view, a few more rings at the target platform and
// a burst from every particle system. Tufts and rings go by themselves as they leave the view or fade.
void FillField(Scene& scene) {
    const Camera* camera = Camera::Main(scene);
    if (camera == nullptr) {
        return;
    }
    const glm::vec3 centre = camera->GetTransform().Position();
    const float halfWidth = camera->HalfWidth();
    const float halfHeight = camera->orthographicSize;
    if (auto* grass = scene.FindObjectOfType<GrassSpawner>()) {
        constexpr int kColumns = 6;
        constexpr int kRows = 10;
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const float x = centre.x + halfWidth * (2.0f * (column + 0.5f) / kColumns - 1.0f);
                const float y = centre.y + halfHeight * (2.0f * (row + 0.5f) / kRows - 1.0f);
                grass->SpawnGrass({x, y, 0.0f});
            }
        }
    }
    if (auto* rings = scene.FindObjectOfType<RingSpawner>()) {
        for (int i = 0; i < 3; ++i) {
            rings->SpawnRing();
        }
    }
    std::vector<ParticleSystem*> systems;
    scene.FindObjectsOfType(systems);
    for (ParticleSystem* system : systems) {
        system->Emit(20);
    }
}

// Timed frames, one at a time: `frame` runs one and returns its seconds. Ends with the counters median_us,
// p99_us and allocating_frames (the share of frames that allocate on the heap); given the scene, also the
// share among the frames that make or free no scene object or component (allocating_steady) and among
// those that do (allocating_changing, changing_frames their share of all frames).
template <class RunOne>
void MeasureFrames(benchmark::State& state, RunOne frame, const Scene* scene = nullptr) {
    FrameTimes times;
    long allocatingFrames = 0;
    long changingFrames = 0;
    long allocatingChanging = 0;
    for (auto _ : state) {
        const uint64_t changes = scene != nullptr ? scene->ObjectChanges() : 0;
        const testing::AllocationCounter frameAllocations;
        const double seconds = frame();
        const bool allocated = frameAllocations.Count() != 0;
        const bool changed = scene != nullptr && scene->ObjectChanges() != changes;
        allocatingFrames += allocated ? 1 : 0;
        changingFrames += changed ? 1 : 0;
        allocatingChanging += allocated && changed ? 1 : 0;
        state.SetIterationTime(seconds);
        times.Add(seconds);
    }
    const auto share = [](long part, long whole) {
        return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
    };
    const long frames = static_cast<long>(state.iterations());
    times.Report(state);
    state.counters["allocating_frames"] = share(allocatingFrames, frames);
    if (scene != nullptr) {
        state.counters["changing_frames"] = share(changingFrames, frames);
        state.counters["allocating_steady"] =
            share(allocatingFrames - allocatingChanging, frames - changingFrames);
        state.counters["allocating_changing"] = share(allocatingChanging, changingFrames);
    }
}

// Frames of play with the field filled, each timed; ends with the counters of frame_play. `eachFrame`
// looks at the game after every timed frame (untimed).
template <class EachFrame>
void MeasurePlayFrames(benchmark::State& state, Game& game, EachFrame eachFrame) {
    for (int i = 0; i < 600; ++i) {
        game.UntilPlay(); // warm up: pools grow, the field fills
        game.Frame();
    }
    FrameTimes cpuTimes;
    MeasureFrames(
        state,
        [&] {
            game.UntilPlay();
            const double seconds = game.Frame();
            cpuTimes.Add(game.LastCpuSeconds());
            eachFrame();
            return seconds;
        },
        &std::as_const(game).GetScene());
    state.counters["cpu_median_us"] = cpuTimes.Percentile(0.5) * 1e6;
    // How full the field was at the end: the full field's figure is worth only as much as this.
    state.counters["objects"] = game.GetScene().ObjectCount();
}

void frame_play(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    MeasurePlayFrames(state, game, [] {});
}

void frame_play_drawn(benchmark::State& state) {
    std::unique_ptr<GlRenderer> renderer = RendererOrSkip(state);
    if (renderer == nullptr) {
        return;
    }
    Game game(static_cast<int>(state.range(0)), renderer.get());
    long postFrames = 0;
    FrameTimes postTimes;
    MeasurePlayFrames(state, game, [&] {
        if (RenderView::Of(std::as_const(game).GetScene()).post.Any()) {
            ++postFrames;
            postTimes.Add(game.LastSeconds());
        }
    });
    const double frames = static_cast<double>(state.iterations());
    state.counters["post_frames"] = frames > 0 ? static_cast<double>(postFrames) / frames : 0.0;
    postTimes.Report(state, "post_");
    state.counters["draw_calls"] = renderer->LastDrawCalls();
    state.counters["vertices"] = static_cast<double>(game.LastList().Vertices().size());
    state.SetLabel(OffscreenGl::Shared().RendererName());
}

void frame_play_full(benchmark::State& state) {
    Game game(40);
    constexpr long kFillEvery = 60; // frames: a second of play
    long frames = 0;
    MeasurePlayFrames(state, game, [&] {
        if (++frames % kFillEvery == 1) {
            FillField(game.GetScene());
        }
    });
}

void frame_empty_scene(benchmark::State& state) {
    Scene scene;
    scene.Load([](Scene&) {});
    HeadlessRunner runner{scene};
    for (int i = 0; i < 600; ++i) {
        runner.Step();
    }
    MeasureFrames(state, [&] {
        const Clock::time_point start = Clock::now();
        runner.Step();
        return SecondsSince(start);
    });
}

// The frame that carries a restart: the scene torn down and built again, then its first frame.
void scene_reload(benchmark::State& state) {
    Game game(1);
    game.UntilPlay();
    MeasureFrames(state, [&] {
        game.GetScene().RequestReload();
        return game.StepAlone();
    });
}

void scene_reload_empty(benchmark::State& state) {
    Scene scene;
    scene.Load([](Scene&) {});
    HeadlessRunner runner{scene};
    runner.Step();
    MeasureFrames(state, [&] {
        scene.RequestReload();
        const Clock::time_point start = Clock::now();
        runner.Step();
        return SecondsSince(start);
    });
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
// The frames are timed by the wall clock, which also counts the GL driver's own drawing threads.
BENCHMARK(frame_play_drawn)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3600);
BENCHMARK(frame_play_drawn)->Arg(40)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(frame_play_full)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_empty_scene)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(scene_reload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(scene_reload_empty)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(wire_draw)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace rimshot::bench

BENCHMARK_MAIN();
