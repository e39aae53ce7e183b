#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace rimshot::recycled {

// Memory for what a frame of play makes and frees again (scene objects, components, routine frames): a
// freed block waits on a free list of its size class and the next block of that class reuses it, so a
// steady game makes and frees them without the heap. Each thread keeps its own lists; blocks above the
// largest class come from the heap directly.
inline constexpr size_t kClassBytes = 16;
inline constexpr size_t kLargestBlock = 4096;

void* Allocate(size_t bytes);
void Free(void* block, size_t bytes) noexcept;
// Blocks waiting on the calling thread's lists.
size_t WaitingBlocks();

// An allocator over the same lists, for the small vectors every scene object keeps (its components, its
// transform's children): a new object's vectors grow into memory a freed one left.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(size_t count) { return static_cast<T*>(Allocate(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { Free(block, count * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using Vector = std::vector<T, Allocator<T>>;

// Class-level operators that give a class and its derived classes recycled memory. Deleting through a
// base needs a virtual destructor, so that the size freed is the dynamic type's.
#define RIMSHOT_RECYCLED_MEMORY                                                                              \
    static void* operator new(size_t bytes) {                                                                \
        return ::rimshot::recycled::Allocate(bytes);                                                         \
    }                                                                                                        \
    static void operator delete(void* block, size_t bytes) noexcept {                                        \
        ::rimshot::recycled::Free(block, bytes);                                                             \
    }                                                                                                        \
    static void* operator new(size_t bytes, std::align_val_t align) {                                        \
        return ::operator new(bytes, align);                                                                 \
    }                                                                                                        \
    static void operator delete(void* block, size_t bytes, std::align_val_t align) noexcept {                \
        ::operator delete(block, bytes, align);                                                              \
    }

} // namespace rimshot::recycled
