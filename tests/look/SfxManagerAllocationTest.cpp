// Every landing, failure and button press plays a sound: playing one must not touch the heap.

#include "content/sound/GameAudio.h"
#include "look/SfxManager.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string_view>

namespace {

// Every heap allocation of this test program counts here.
std::atomic<uint64_t> allocations{0};

void* CountedAllocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

// Every form that pairs with these deletes is replaced, so nothing is freed by another allocator.
void* operator new(std::size_t size) {
    return CountedAllocate(size);
}
void* operator new[](std::size_t size) {
    return CountedAllocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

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
    const uint64_t before = allocations.load();
    for (int round = 0; round < 10; ++round) {
        for (std::string_view name : kNames) {
            sfx.PlaySingle(name);
        }
    }
    EXPECT_EQ(allocations.load() - before, 0u);
    EXPECT_EQ(played, 30) << "the known names did play";
}

} // namespace
} // namespace rimshot
