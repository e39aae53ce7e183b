#pragma once

#include <cstdint>

namespace rimshot::bench {

// Heap allocations made by this program so far (every operator new counts).
uint64_t AllocationCount();

} // namespace rimshot::bench
