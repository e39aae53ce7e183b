/*
 * Passes a component's enable changes and routine calls on to the scene its owner belongs to, so
 * the owner must be set before any call that reaches it.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <atomic>

namespace rimshot {

size_t detail::NextCastSlot() {
    static std::atomic<size_t> next{0};
    // Types are numbered from 0 in order of first use; the 129th gets slot 128, which equals
    // kCastSlots, so ComponentCast falls back to a plain dynamic_cast for it.
    return next++;
}

Transform& Component::GetTransform() const {
    return owner->transform;
}

Scene& Component::GetScene() const {
    return owner->GetScene();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    if (value) {
        GetScene().EnableComponent(*this);
    } else {
        GetScene().DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner->ActiveInHierarchy() || destroyRequested || owner->IsDestroyRequested()) {
        Log::Error("A routine cannot start on the inactive or destroyed object \"" + owner->name + "\".");
        return {};
    }
    // Passing this ties the routine to the component, the same key StopAllRoutines hands over.
    return GetScene().routines.Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    GetScene().routines.Stop(handle);
}

void Component::StopAllRoutines() {
    GetScene().routines.StopAll(this);
}

} // namespace rimshot
