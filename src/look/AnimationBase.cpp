/*
 * Holds the caching and rewinding that animation components share, and fans one call out over a
 * hierarchy.
 */
#include "look/AnimationBase.h"

#include "platform/core/SceneObject.h"

namespace rimshot {

void AnimationBase::EnsureCached() {
    if (!cached) {
        // A false result leaves the flag unset, so the next call tries again.
        cached = CacheStart();
    }
}

void AnimationBase::AnimateBackwards() {
    for (Tween& tween : tweeners) {
        // Captures a handle copy; a reference could dangle if tweeners reallocates.
        tween.OnRewind([tween]() mutable { tween.Kill(); }).PlayBackwards();
    }
}

void PlayAnimations(SceneObject& root, bool forward) {
    std::vector<AnimationBase*> animations;
    root.GetComponentsInChildren(animations, true);
    for (AnimationBase* animation : animations) {
        if (forward) {
            animation->Animate();
        } else {
            animation->AnimateBackwards();
        }
    }
}

} // namespace rimshot
