/*
 * Runs the same frame over a small scene twice: 120 frames to let the draw list and the renderers'
 * own buffers grow, then 120 more under an allocation counter that must stay at zero. A frame
 * clears the shared draw list, advances the particles, lets the renderers add to the list and
 * report their bounds, and then sorts and batches it. The text label takes part through its bounds
 * alone.
 */
#include "platform/core/Scene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace rimshot {
namespace {

// Frames of the world renderers once the buffers have grown to the scene's size: collecting, sorting,
// the particles' simulation and the bounds the visibility check reads must not touch the heap.
TEST(SteadyFrames, CollectSimulateAndBoundsAllocateNothing) {
    Scene scene;
    const auto texture = std::make_shared<Texture>(Image(8, 8));
    const auto sprite = Sprite::FromTexture(texture, 8.0f, glm::vec2(0.5f), {2, 2, 2, 2});

    SpriteRenderer& simple = scene.CreateObject("Simple").AddComponent<SpriteRenderer>();
    simple.sprite = sprite;
    SpriteRenderer& sliced = scene.CreateObject("Sliced").AddComponent<SpriteRenderer>();
    sliced.sprite = sprite;
    sliced.drawMode = SpriteDrawMode::Sliced;
    sliced.size = {4, 1};
    SpriteMask& mask = scene.CreateObject("Mask").AddComponent<SpriteMask>();
    mask.sprite = sprite;
    LineRenderer& line = scene.CreateObject("Line").AddComponent<LineRenderer>();
    line.SetPositions(std::vector<glm::vec3>{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}});
    line.capVertices = 6;
    ParticleSystem& particles = scene.CreateObject("Particles").AddComponent<ParticleSystem>();
    // 60 a second living 0.5 s keeps about 30 particles alive, and the burst adds 5 at 0.25 s.
    particles.rateOverTime = 60.0f;
    particles.startLifetime = 0.5f;
    particles.bursts = {{0.25f, 5}};
    particles.duration = 1.0f;
    particles.alphaOverLifetime = KeyCurve{{0, 1, 0, 0}, {1, 0, 0, 0}};
    particles.Play();
    TextRenderer& label = scene.CreateObject("Label").AddComponent<TextRenderer>();
    label.text = "x4";

    const std::vector<const Renderer*> drawn{&simple, &sliced, &mask, &line, &particles};
    DrawList list;
    auto frame = [&] {
        list.Clear();
        particles.Advance(1.0f / 60.0f);
        for (const Renderer* renderer : drawn) {
            renderer->Collect(list);
            (void)renderer->WorldBounds();
        }
        (void)label.WorldBounds();
        list.SortAndBatch();
    };
    // 120 frames of 1/60 s make 2 s, twice the particles' duration, so the burst and the peak
    // particle count fall inside the warm-up.
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    // Declared after the warm-up, so the growth of the buffers stays out of the count.
    const testing::AllocationCounter allocations;
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

} // namespace
} // namespace rimshot
