/*
 * Checks that freed blocks are handed out again without going to the heap, and that a block in use
 * is never handed out twice. The first test calls the allocator directly; the next two reach it
 * through components and routine frames, warming it up by making and destroying one of each before
 * counting allocations. The last mixes sizes at random and checks contents and addresses. Free
 * takes the size that was asked for, so callers have to keep it.
 */
#include "platform/core/RecycledMemory.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace rimshot::testing {
namespace {

// Components of two sizes, as the field's effects are.
class Small : public Component {
public:
    int value = 1;
};
// The payload makes this far bigger than Small, so the two must not be served from each other's
// freed blocks.
class Large : public Component {
public:
    char payload[200] = {};
};

TEST(RecycledMemory, FreedBlockServesTheNextOfItsClass) {
    struct Case {
        size_t freed;
        size_t asked;
    };
    // Each pair rounds up to the same multiple of 16: 33 and 48 to 48, 1 and 16 to 16, 4081 and
    // 4096 to 4096. A block freed at one size must therefore be large enough for the other.
    const Case cases[] = {{40, 40}, {33, 48}, {48, 33}, {1, 16}, {4096, 4081}};
    for (const Case& c : cases) {
        void* first = recycled::Allocate(c.freed);
        recycled::Free(first, c.freed);
        void* second = recycled::Allocate(c.asked);
        EXPECT_EQ(second, first) << c.freed << " then " << c.asked;
        recycled::Free(second, c.asked);
    }
}

TEST(RecycledMemory, ComponentMadeAgainReusesMemoryWithoutTheHeap) {
    auto warm = std::make_unique<Large>();
    auto small = std::make_unique<Small>();
    const void* largeAt = warm.get();
    warm.reset();
    small.reset();
    // Both objects are already destroyed here, so the two new expressions below have a freed block
    // of each size waiting.
    const AllocationCounter allocations;
    Component* again = new Large();
    Component* smallAgain = new Small();
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(static_cast<const void*>(again), largeAt);
    EXPECT_NE(static_cast<void*>(smallAgain), static_cast<void*>(again));
    delete again; // through the base: the size freed is Large's
    delete smallAgain;
    const std::unique_ptr<Component> third = std::make_unique<Large>();
    EXPECT_EQ(static_cast<const void*>(third.get()), largeAt);
}

// The co_return makes this a coroutine, so calling it needs a frame even though it does nothing.
Routine Idle() {
    co_return;
}

TEST(RecycledMemory, RoutineFrameMadeAgainReusesMemory) {
    { Routine warm = Idle(); }
    const AllocationCounter allocations;
    for (int i = 0; i < 3; ++i) {
        Routine again = Idle();
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

// Blocks of mixed sizes made and freed in a random order: no live block ever overlaps another, and each
// keeps what was written into it (a sanitized build also reports a block used after its free).
TEST(RecycledMemory, NeverHandsOutMemoryStillInUse) {
    struct Live {
        unsigned char* at;
        size_t bytes;
        unsigned char mark;
    };
    // The fixed seed makes a failure repeat. About two steps in three allocate, so the number of
    // live blocks grows over the run.
    std::mt19937 random(7);
    std::vector<Live> live;
    for (int step = 0; step < 4000; ++step) {
        if (live.empty() || random() % 3 != 0) {
            const size_t bytes = 1 + random() % 300;
            // The mark is the step number cut to a byte: step 300 writes 44.
            Live made{static_cast<unsigned char*>(recycled::Allocate(bytes)), bytes,
                      static_cast<unsigned char>(step)};
            std::fill_n(made.at, bytes, made.mark);
            live.push_back(made);
        } else {
            const size_t index = random() % live.size();
            const Live gone = live[index];
            ASSERT_TRUE(
                std::all_of(gone.at, gone.at + gone.bytes, [&](unsigned char b) { return b == gone.mark; }));
            recycled::Free(gone.at, gone.bytes);
            // Filling the gap with the last entry keeps removal cheap; order does not matter until
            // the sort below.
            live[index] = live.back();
            live.pop_back();
        }
    }
    std::sort(live.begin(), live.end(), [](const Live& a, const Live& b) { return a.at < b.at; });
    // Once sorted by address, comparing neighbours is enough: if each block ends before the next
    // begins, no two overlap.
    for (size_t i = 1; i < live.size(); ++i) {
        EXPECT_LE(live[i - 1].at + live[i - 1].bytes, live[i].at);
    }
    for (const Live& block : live) {
        EXPECT_TRUE(
            std::all_of(block.at, block.at + block.bytes, [&](unsigned char b) { return b == block.mark; }));
        recycled::Free(block.at, block.bytes);
    }
}

} // namespace
} // namespace rimshot::testing
