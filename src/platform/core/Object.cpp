/*
 * Backs weak references with one shared table: an Object takes a slot when constructed and returns
 * it when destroyed, and a lookup needs both slot and generation to match.
 */
#include "platform/core/Object.h"

#include <vector>

namespace rimshot {

namespace {

struct HandleEntry {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct HandleStore {
    std::vector<HandleEntry> entries;
    std::vector<uint32_t> freeSlots;
    int live = 0;
};

// Built during the first Object's constructor at the latest, so it outlives Objects with static
// storage.
HandleStore& Store() {
    static HandleStore store;
    return store;
}

} // namespace

Object::Object() {
    HandleTable::Acquire(this, slot, generation);
}

// Runs after the derived destructors, so Refs still resolve during those.
Object::~Object() {
    HandleTable::Release(slot);
}

Object* HandleTable::Resolve(uint32_t slot, uint32_t generation) {
    HandleStore& store = Store();
    if (slot >= store.entries.size()) {
        return nullptr;
    }
    const HandleEntry& entry = store.entries[slot];
    // A Ref holding slot 3, generation 1 gets null after the release, since the slot's next Object
    // has generation 2.
    return entry.generation == generation ? entry.object : nullptr;
}

int HandleTable::LiveCount() {
    return Store().live;
}

void HandleTable::Acquire(Object* object, uint32_t& slot, uint32_t& generation) {
    HandleStore& store = Store();
    if (store.freeSlots.empty()) {
        slot = static_cast<uint32_t>(store.entries.size());
        store.entries.push_back({});
    } else {
        slot = store.freeSlots.back();
        store.freeSlots.pop_back();
    }
    store.entries[slot].object = object;
    generation = store.entries[slot].generation;
    ++store.live;
}

void HandleTable::Release(uint32_t slot) {
    HandleStore& store = Store();
    HandleEntry& entry = store.entries[slot];
    entry.object = nullptr;
    ++entry.generation; // every Ref taken so far now reads empty
    store.freeSlots.push_back(slot);
    --store.live;
}

} // namespace rimshot
