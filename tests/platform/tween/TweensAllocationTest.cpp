/*
 * Checks that advancing running tweens does not touch the heap. It starts looping, sequenced and
 * self-renewing tweens, runs 120 frames to let their storage grow, then counts allocations over
 * 600 more. The setup has to come before the counter, since creating the first tweens may
 * allocate.
 */
#include "TweenTestKit.h"

#include "platform/tween/Tweens.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace rimshot::testing {
namespace {

// A short tween that makes its successor when it completes, as effect spawners do all game long. Its
// callbacks capture one pointer, which std::function keeps without allocating.
struct Respawner {
    Tweens& tweens;
    float value = 0.0f;
    int spawned = 0;

    void Spawn() {
        ++spawned;
        TweenFloat(tweens, value, static_cast<float>(spawned % 2), 0.1f).OnComplete([this] { Spawn(); });
    }
};

TEST(TweensAllocation, AdvanceAllocatesNothingOnceWarm) {
    Tweens tweens;
    float values[4] = {};
    glm::vec4 color{1.0f};
    int updates = 0;
    TweenFloat(tweens, values[0], 1.0f, 0.7f).SetLoops(-1, LoopMode::Yoyo).OnUpdate([&updates] {
        ++updates;
    });
    TweenFloat(tweens, values[1], 1.0f, 0.3f).SetLoops(-1).SetEase(KeyCurve{{0, 0, 2, 2}, {1, 1, 0, 0}});
    tweens.Create([&color] { return color; }, [&color](glm::vec4 c) { color = c; }, glm::vec4(0.0f), 0.5f)
        .SetLoops(-1, LoopMode::Yoyo)
        .SetIgnoreTimeScale(true);
    tweens.CreateSequence()
        .Append(TweenFloat(tweens, values[2], 1.0f, 30.0f))
        .AppendCallback([&updates] { ++updates; })
        .Join(TweenFloat(tweens, values[3], 1.0f, 30.0f).SetEase(Ease::OutBounce));
    Respawner respawner{tweens};
    respawner.Spawn();

    constexpr float kFrame = 1.0f / 60.0f;
    for (int frame = 0; frame < 120; ++frame) {
        tweens.Advance(kFrame, kFrame);
    }
    const int spawnedBefore = respawner.spawned;
    const AllocationCounter allocations;
    for (int frame = 0; frame < 600; ++frame) {
        // Game time runs at half speed here, so 600 frames are 5 s: room for at most about 50
        // respawns of 0.1 s, while the 30 s sequence is still running.
        tweens.Advance(kFrame * 0.5f, kFrame);
    }
    // Read before the checks, so that nothing they allocate is counted.
    const uint64_t made = allocations.Count();

    EXPECT_EQ(made, 0u);
    EXPECT_GT(respawner.spawned - spawnedBefore, 20) << "tweens were made and killed meanwhile";
    EXPECT_GT(updates, 600);
}

} // namespace
} // namespace rimshot::testing
