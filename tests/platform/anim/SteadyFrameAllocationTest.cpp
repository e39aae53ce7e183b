#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/SkeletonView.h"

#include "TestSkeletons.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts every allocation of this test program, so that a steady frame can be shown to make none. Every
// plain form of new and delete is replaced, so that they all pair up with malloc and free.
namespace {

std::atomic<long> allocations{0};

// Kept out of line: inlined into callers, the compiler would pair malloc and free with new and delete.
[[gnu::noinline]] void* CountedAllocate(std::size_t size) noexcept {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

[[gnu::noinline]] void Release(void* memory) noexcept {
    std::free(memory);
}

void* AllocateOrThrow(std::size_t size) {
    if (void* memory = CountedAllocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size);
}
void operator delete(void* memory) noexcept {
    Release(memory);
}
void operator delete[](void* memory) noexcept {
    Release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    Release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    Release(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    Release(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    Release(memory);
}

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
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    const int loopsBefore = loops;
    const long before = allocations.load();
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    const long made = allocations.load() - before;
    EXPECT_EQ(made, 0);
    EXPECT_GT(loops, loopsBefore) << "completions fired while measuring";
}

} // namespace
} // namespace rimshot
