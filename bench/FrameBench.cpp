// Frame cost of the engine core: an empty scene, and a busy one with many components, routines and tweens.
// Each benchmark also reports the heap allocations per frame in the steady state (goal: 0).

#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace rimshot::bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A little work per frame, like a typical game component: read the clock, move its object.
class Wobble final : public Component {
public:
    void OnUpdate() override {
        Transform& t = GetTransform();
        const float phase = static_cast<float>(GetScene().time.time) + offset;
        t.SetLocalPosition({std::sin(phase), std::cos(phase), 0.0f});
        t.SetLocalEulerAngles({0.0f, 0.0f, phase * 10.0f});
    }
    float offset = 0.0f;
};

class Ticker final : public Component {
public:
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    long ticks = 0;
};

void BuildBusyScene(Scene& scene) {
    for (int i = 0; i < 2000; ++i) {
        SceneObject& object = scene.CreateObject("Busy");
        object.AddComponent<Wobble>().offset = static_cast<float>(i) * 0.01f;
        if (i < 200) {
            Ticker& ticker = object.AddComponent<Ticker>();
            ticker.StartRoutine(ticker.Tick());
            Transform* transform = &object.transform;
            scene.tweens
                .Create([transform] { return transform->LocalScale(); },
                        [transform](glm::vec3 s) { transform->SetLocalScale(s); }, glm::vec3(2.0f), 1.0f,
                        TweenTarget(object))
                .SetLoops(-1, LoopMode::Yoyo);
        }
    }
}

void RunMeasured(benchmark::State& state, Scene& scene) {
    for (int i = 0; i < 30; ++i) {
        RunFrame(scene, kFrame); // warm up: starts, first pool growth
    }
    const testing::AllocationCounter counter;
    long frames = 0;
    for (auto _ : state) {
        RunFrame(scene, kFrame);
        ++frames;
    }
    const uint64_t allocations = counter.Count();
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
}

void frame_empty(benchmark::State& state) {
    Scene scene;
    scene.Load([](Scene&) {});
    RunMeasured(state, scene);
}

void frame_busy(benchmark::State& state) {
    Scene scene;
    scene.Load(BuildBusyScene);
    RunMeasured(state, scene);
    state.counters["live_routines"] = scene.routines.RunningCount();
    state.counters["live_tweens"] = scene.tweens.ActiveCount();
}

BENCHMARK(frame_empty);
BENCHMARK(frame_busy)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace rimshot::bench

BENCHMARK_MAIN();
