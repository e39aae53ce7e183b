#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace rimshot {

class Collider;
class Scene;
class SceneObject;
class Transform;

// Behaviour attached to a scene object. The scene calls the hooks: OnCreate once when the object is first
// active, OnEnable/OnDisable as it comes and goes, OnStart before its first OnUpdate, OnDestroy at removal.
class Component : public Object {
public:
    Component() = default;

    SceneObject& Owner() const { return *owner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const { return isOn; }
    bool IsDestroyRequested() const { return destroyRequested; }

    // Routines belong to this component: they end when it is destroyed or its object is deactivated.
    // Starting one on an inactive object does nothing, and the handle reads as not running.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnBecameInvisible() {}
    virtual void OnAppPause(bool /*paused*/) {}

private:
    friend class Scene;
    friend class SceneObject;
    template <class T>
    friend T* ComponentCast(Component& component);

    // What ComponentCast learnt of this component's type: per asked-for type, known and is-a bits.
    static constexpr size_t kCastSlots = 128;
    mutable std::array<uint64_t, kCastSlots / 64> castKnown{};
    mutable std::array<uint64_t, kCastSlots / 64> castIs{};

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool isOn = false;
    bool started = false;
    bool queuedForStart = false;
    bool destroyRequested = false;
    bool awaitingBuild = false;
    size_t sceneIndex = 0;
};

namespace detail {
size_t NextCastSlot();
template <class T>
size_t CastSlot() {
    static const size_t slot = NextCastSlot();
    return slot;
}
} // namespace detail

// dynamic_cast<T*>, remembered per component: a component's type never changes, so only the first test
// of each type walks the type information (which compares type names), and later ones read a bit.
template <class T>
T* ComponentCast(Component& component) {
    const size_t slot = detail::CastSlot<std::remove_const_t<T>>();
    if (slot >= Component::kCastSlots) {
        return dynamic_cast<T*>(&component);
    }
    const size_t word = slot / 64;
    const uint64_t bit = uint64_t{1} << (slot % 64);
    if ((component.castKnown[word] & bit) == 0) {
        T* typed = dynamic_cast<T*>(&component);
        component.castKnown[word] |= bit;
        if (typed != nullptr) {
            component.castIs[word] |= bit;
        }
        return typed;
    }
    if ((component.castIs[word] & bit) == 0) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(&component);
    } else {
        return dynamic_cast<T*>(&component); // a cross-cast to an interface
    }
}

} // namespace rimshot
