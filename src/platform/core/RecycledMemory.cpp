#include "platform/core/RecycledMemory.h"

#include <array>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define RIMSHOT_POISON(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define RIMSHOT_UNPOISON(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
#define RIMSHOT_POISON(block, bytes) ((void)(block), (void)(bytes))
#define RIMSHOT_UNPOISON(block, bytes) ((void)(block), (void)(bytes))
#endif

namespace rimshot::recycled {
namespace {

struct FreeBlock {
    FreeBlock* next;
};

constexpr size_t kClasses = kLargestBlock / kClassBytes;

// Plain data, so that it outlives every destructor of the thread: a static object freed at exit still
// finds its list.
thread_local std::array<FreeBlock*, kClasses> heads{};
thread_local size_t waiting = 0;
thread_local bool drained = false;

size_t ClassOf(size_t bytes) {
    return (bytes + kClassBytes - 1) / kClassBytes - 1;
}

size_t ClassBytes(size_t index) {
    return (index + 1) * kClassBytes;
}

// Hands the waiting blocks back to the heap when the thread ends; what is freed after that goes straight
// to the heap too.
struct Drain {
    ~Drain() {
        for (size_t index = 0; index < kClasses; ++index) {
            while (FreeBlock* block = heads[index]) {
                RIMSHOT_UNPOISON(block, ClassBytes(index));
                heads[index] = block->next;
                ::operator delete(block, ClassBytes(index));
            }
        }
        waiting = 0;
        drained = true;
    }
};

void RegisterDrain() {
    static thread_local Drain drain;
    (void)drain;
}

} // namespace

void* Allocate(size_t bytes) {
    if (bytes == 0 || bytes > kLargestBlock) {
        return ::operator new(bytes);
    }
    const size_t index = ClassOf(bytes);
    if (FreeBlock* block = heads[index]) {
        RIMSHOT_UNPOISON(block, ClassBytes(index));
        heads[index] = block->next;
        --waiting;
        return block;
    }
    RegisterDrain();
    return ::operator new(ClassBytes(index));
}

void Free(void* block, size_t bytes) noexcept {
    if (block == nullptr) {
        return;
    }
    if (bytes == 0 || bytes > kLargestBlock || drained) {
        ::operator delete(block);
        return;
    }
    const size_t index = ClassOf(bytes);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = heads[index];
    heads[index] = freed;
    ++waiting;
    // A use after the free stays a fault the sanitizer reports.
    RIMSHOT_POISON(block, ClassBytes(index));
}

size_t WaitingBlocks() {
    return waiting;
}

} // namespace rimshot::recycled
