#include "support/AllocationCounter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

// One replacement of every form of operator new and delete for the whole program: each allocation counts
// on its own thread, and every form pairs with malloc and free, so nothing is freed by another allocator
// than the one that gave it. It must be the only one in a program.
namespace {

// A plain integer: thread-local storage of this kind is set up without allocating.
thread_local uint64_t threadAllocations = 0;

// Kept out of line: inlined into callers, the compiler would see malloc'd memory go to operator delete.
[[gnu::noinline]] void* CountedAllocate(std::size_t size) noexcept {
    ++threadAllocations;
    return std::malloc(size == 0 ? 1 : size);
}

[[gnu::noinline]] void* CountedAllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    ++threadAllocations;
    void* memory = nullptr;
    const std::size_t bytes = size == 0 ? 1 : size;
    const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    return ::posix_memalign(&memory, align, bytes) == 0 ? memory : nullptr;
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

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
    if (void* memory = CountedAllocateAligned(size, alignment)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

uint64_t rimshot::testing::ThreadAllocations() {
    return threadAllocations;
}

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
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAlignedOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAlignedOrThrow(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return CountedAllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return CountedAllocateAligned(size, alignment);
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
void operator delete(void* memory, std::align_val_t) noexcept {
    Release(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    Release(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    Release(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    Release(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(memory);
}
