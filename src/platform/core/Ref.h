#pragma once

#include "platform/core/Assert.h"
#include "platform/core/Object.h"

#include <type_traits>

namespace rimshot {

// A weak handle to a scene object or component: reads empty once its target has been freed (at the end
// of the frame of its destruction, or at a scene unload). Cheap to copy; holds nothing alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) {
            slot = target->HandleSlot();
            generation = target->HandleGeneration();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or null once it is gone: the read for code that tolerates a missing object.
    T* Get() const { return static_cast<T*>(HandleTable::Resolve(slot, generation)); }
    // Dereferencing promises the target is there; an empty Ref is a programmer error.
    T* operator->() const { return Resolved(); }
    T& operator*() const { return *Resolved(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return slot != HandleTable::kNoSlot; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a.slot == b.slot && a.generation == b.generation;
    }

private:
    T* Resolved() const {
        T* target = Get();
        RIMSHOT_ASSERT(target != nullptr, "dereferenced an empty Ref");
        return target;
    }

    uint32_t slot = HandleTable::kNoSlot;
    uint32_t generation = 0;
};

// A Ref to a more derived type, empty when the target is of another type.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.Get()));
}

} // namespace rimshot
