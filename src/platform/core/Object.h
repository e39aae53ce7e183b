#pragma once

#include "platform/core/RecycledMemory.h"

#include <cstdint>

namespace rimshot {

// Base of everything a Ref can point to: scene objects and components. Each live Object owns one slot
// of the handle table; the slot's generation changes when the Object is freed, so Refs read empty.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    // Objects come and go during play; their memory is reused rather than asked of the heap each time.
    RIMSHOT_RECYCLED_MEMORY

    uint32_t HandleSlot() const { return slot; }
    uint32_t HandleGeneration() const { return generation; }

private:
    uint32_t slot;
    uint32_t generation;
};

// The process-wide table of live Objects behind every Ref. Main thread only.
class HandleTable {
public:
    static constexpr uint32_t kNoSlot = 0xffffffffu;

    static Object* Resolve(uint32_t slot, uint32_t generation);
    static int LiveCount();

private:
    friend class Object;
    static void Acquire(Object* object, uint32_t& slot, uint32_t& generation);
    static void Release(uint32_t slot);
};

} // namespace rimshot
