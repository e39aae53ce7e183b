/*
 * Warms up three animated skeletons, then measures a second stretch of identical frames and
 * expects no heap allocation in it. Each frame steps the scene and collects all three into one
 * draw list, which is cleared and reused, so both animating and drawing are covered.
 */
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/SkeletonView.h"

#include "TestSkeletons.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace rimshot {
namespace {

TEST(SteadyFrame, AnimatingAndDrawingAllocateNothing) {
    Scene scene;
    auto& view =
        scene.CreateObject("Character").AddComponent<SkeletonView>(testing::MakeCharacter(Accessory::Bow));
    auto& grass = scene.CreateObject("Grass").AddComponent<SkeletonView>(
        testing::MakeLook(SkeletonLooks::Grass({0.3f, 0.8f, 0.3f})));
    auto& badge = scene.CreateObject("Badge").AddComponent<SkeletonGraphic>(
        testing::MakeLook(SkeletonLooks::Badge({1, 0.8f, 0}, {1, 0, 0})));
    int loops = 0;
    view.state.OnComplete.Add([&](const AnimationEntry&) { ++loops; });
    view.state.SetAnimation(0, "1 idle", true);
    grass.state.SetAnimation(0, "animation", true);
    badge.state.SetAnimation(0, "New Best Idle", true);
    DrawList list;
    auto frame = [&] {
        RunFrame(scene, 1.0f / 60.0f);
        list.Clear();
        view.Collect(list);
        grass.Collect(list);
        badge.CollectInterface(list, DrawKey{}, 1.0f);
    };
    // Two seconds of game time run unmeasured, so buffers that grow on first use can do so before
    // the counter exists.
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    // Taken after the warm-up, so only a completion inside the measured frames can satisfy the
    // last check.
    const int loopsBefore = loops;
    const testing::AllocationCounter allocations;
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GT(loops, loopsBefore) << "completions fired while measuring";
}

} // namespace
} // namespace rimshot
