#pragma once

#include "look/AnimationEase.h"
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace rimshot {

class SceneObject;

// The common base of the interface animation components: Animate brings the element in, AnimateBackwards
// takes it back. Every tween a member starts belongs to the element's object, so it goes with it.
class AnimationBase : public Component {
public:
    // Seconds of every tween the component starts.
    float duration = 1.0f;
    // The ease of the forward tween (and, for most members, of the backward one); none set by default.
    AnimationEase animationCurve;
    // Tweens kept for playing back; killed ones stay in the list.
    std::vector<Tween> tweeners;

    // Does nothing here; each member plays its "in" animation.
    virtual void Animate() {}
    // Plays every kept tween back from where it stands and kills it once it has rewound to its start.
    virtual void AnimateBackwards();

    void OnCreate() override { EnsureCached(); }

protected:
    // Finds what the member animates and caches its starting values ("out" state); false while it is
    // not there yet.
    virtual bool CacheStart() { return true; }
    // Caches once: at creation, or at the first call when the object has never been active (an inactive
    // object's components are not created), so the cached values are the element's authored ones.
    void EnsureCached();

private:
    bool cached = false;
};

// Animate (forward) or AnimateBackwards on every animation component on the object and below it,
// inactive ones included, in hierarchy order.
void PlayAnimations(SceneObject& root, bool forward);

} // namespace rimshot
