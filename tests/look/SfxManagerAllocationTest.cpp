// Every landing, failure and button press plays a sound: playing one must not touch the heap.

#include "content/sound/GameAudio.h"
#include "look/SfxManager.h"
#include "platform/core/Scene.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace rimshot {
namespace {

TEST(SfxManagerAllocation, PlayingByNameAllocatesNothing) {
    Scene scene;
    SfxManager& sfx = BuildSfxManager(scene);
    int played = 0;
    sfx.OnPlayed.Add([&played](std::string_view) { ++played; });
    // Known names, the last one of the table and one that is not there; more plays than the source has
    // voices, so that voices are taken over too.
    constexpr std::string_view kNames[] = {"Success", "Fail", "UIButtonClick", "NoSuchSound"};
    const testing::AllocationCounter allocations;
    for (int round = 0; round < 10; ++round) {
        for (std::string_view name : kNames) {
            sfx.PlaySingle(name);
        }
    }
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(played, 30) << "the known names did play";
}

} // namespace
} // namespace rimshot
