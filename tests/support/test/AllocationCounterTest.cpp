/*
 * Checks that an allocation counter sees each form of operator new exactly once, and only on its
 * own thread. The first test runs a table of single allocations, each under a new counter; the
 * second lets another thread allocate while this one counts. Both pass the memory to an atomic
 * sink so that the allocation stays in the program.
 */
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace rimshot::testing {
namespace {

// Aligned beyond what plain new promises on common platforms, so creating one goes through the
// aligned forms.
struct alignas(64) WideBlock {
    char bytes[64];
};

// Keeps the compiler from leaving out an allocation whose memory nobody reads.
void Keep(void* memory) {
    static std::atomic<void*> sink;
    sink.store(memory, std::memory_order_relaxed);
}

TEST(AllocationCounter, CountsEveryFormOfNewOnce) {
    const std::pair<const char*, std::function<void()>> kForms[] = {
        {"new", [] { Keep(std::make_unique<int>(1).get()); }},
        {"new[]", [] { Keep(std::make_unique<int[]>(4).get()); }},
        {"nothrow new",
         [] {
             int* value = new (std::nothrow) int(2);
             Keep(value);
             delete value;
         }},
        {"aligned new", [] { Keep(std::make_unique<WideBlock>().get()); }},
        {"aligned new[]", [] { Keep(std::make_unique<WideBlock[]>(3).get()); }},
        {"a long string", [] { Keep(std::string(100, 'x').data()); }},
        {"a vector's growth",
         [] {
             std::vector<int> values;
             // Reserving at once makes one allocation, where adding 32 values singly would make
             // several.
             values.reserve(32);
             Keep(values.data());
         }},
    };
    for (const auto& [form, allocate] : kForms) {
        const AllocationCounter counter;
        allocate();
        EXPECT_EQ(counter.Count(), 1u) << form;
    }
}

TEST(AllocationCounter, LeavesOutOtherThreads) {
    constexpr uint64_t kAllocations = 500;
    std::atomic<bool> go{false};
    std::atomic<bool> done{false};
    uint64_t counted = 0;
    std::thread other([&] {
        while (!go.load()) {
            std::this_thread::yield();
        }
        const AllocationCounter own;
        for (uint64_t i = 0; i < kAllocations; ++i) {
            Keep(std::make_unique<int>(0).get());
        }
        counted = own.Count();
        done.store(true);
    });
    // Made after the thread, whose creation may allocate here, and before the signal, so that all
    // 500 allocations fall within its span.
    const AllocationCounter counter;
    go.store(true);
    while (!done.load()) {
        std::this_thread::yield();
    }
    EXPECT_EQ(counter.Count(), 0u) << "the other thread's allocations";
    other.join();
    EXPECT_EQ(counted, kAllocations) << "counted on their own thread";
}

} // namespace
} // namespace rimshot::testing
