// Frame cost of the physics layer: 200 static platforms drifting through a bodied kill zone (contacts
// begin and end all the time), a bodied wire whose polyline is rebuilt every frame, and a few ray casts.
// Reports the heap allocations per frame in the steady state (goal: 0).

#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace rimshot::bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlatforms = 200;

// Drifts down and wraps around, so that it keeps crossing the kill zone at the bottom.
class Drift final : public Component {
public:
    void OnUpdate() override {
        Transform& t = GetTransform();
        glm::vec3 p = t.Position();
        p.y -= 0.15f;
        if (p.y < -12.0f) {
            p.y += 24.0f;
        }
        t.SetPosition(p);
    }
};

// Rebuilds its polyline every frame, as a growing wire does.
class Rebuild final : public Component {
public:
    void OnUpdate() override { GetComponent<EdgeCollider>()->SetPoints(points); }
    std::vector<glm::vec2> points;
};

class RayProbe final : public Component {
public:
    void OnUpdate() override {
        PhysicsWorld& world = PhysicsWorld::Of(GetScene());
        for (int i = 0; i < 4; ++i) {
            const auto hit = world.Raycast({-15.0f, static_cast<float>(i) * 2.0f}, {1.0f, 0.0f}, 30.0f);
            hits += hit ? 1 : 0;
        }
    }
    long hits = 0;
};

void BuildPhysicsScene(Scene& scene) {
    for (int i = 0; i < kPlatforms; ++i) {
        SceneObject& platform = scene.CreateObject("Platform");
        platform.transform.SetPosition(
            {static_cast<float>(i % 20) - 10.0f, static_cast<float>(i) * 0.12f - 12.0f, 0.0f});
        platform.AddComponent<BoxCollider>(glm::vec2(0.8f, 0.2f)).isTrigger = true;
        platform.AddComponent<Drift>();
    }
    SceneObject& killZone = scene.CreateObject("KillZone");
    killZone.transform.SetPosition({0.0f, -10.0f, 0.0f});
    killZone.AddComponent<BoxCollider>(glm::vec2(24.0f, 1.0f)).isTrigger = true;
    killZone.AddComponent<Body2D>();

    SceneObject& wire = scene.CreateObject("Wire");
    wire.AddComponent<Body2D>();
    Rebuild& rebuild = wire.AddComponent<Rebuild>();
    for (int i = 0; i <= 30; ++i) {
        rebuild.points.emplace_back(std::sin(static_cast<float>(i) * 0.3f),
                                    static_cast<float>(i) * 0.3f - 5.0f);
    }
    wire.AddComponent<EdgeCollider>(rebuild.points);
    scene.CreateObject("Rays").AddComponent<RayProbe>();
}

void physics_frame(benchmark::State& state) {
    Scene scene;
    scene.Load(BuildPhysicsScene);
    for (int i = 0; i < 300; ++i) {
        RunFrame(scene, kFrame); // warm up: every platform has crossed the kill zone once, buffers have grown
    }
    const testing::AllocationCounter counter;
    long frames = 0;
    for (auto _ : state) {
        RunFrame(scene, kFrame);
        ++frames;
    }
    const uint64_t allocations = counter.Count();
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["touching_pairs"] = PhysicsWorld::Of(scene).TouchingPairCount();
}

BENCHMARK(physics_frame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace rimshot::bench

BENCHMARK_MAIN();
