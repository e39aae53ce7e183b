#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <cstddef>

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

} // namespace rimshot
