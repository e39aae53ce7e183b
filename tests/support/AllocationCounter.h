#pragma once

#include <cstdint>

namespace rimshot::testing {

// Heap allocations (every form of operator new) made so far by the calling thread. Other threads, such as
// the save writer, keep counts of their own, so they never show in a measurement.
uint64_t ThreadAllocations();

// Counts the allocations that the thread which made it makes from then on. Its library replaces the
// program's operator new and delete (with malloc and free), so only test and benchmark programs link it.
class AllocationCounter {
public:
    AllocationCounter() : start(ThreadAllocations()) {}
    uint64_t Count() const { return ThreadAllocations() - start; }

private:
    uint64_t start;
};

} // namespace rimshot::testing
