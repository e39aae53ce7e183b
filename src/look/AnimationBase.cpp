#include "look/AnimationBase.h"

#include "platform/core/SceneObject.h"

namespace rimshot {

void AnimationBase::AnimateBackwards() {}

void PlayAnimations(SceneObject& root, bool forward) {
    (void)root;
    (void)forward;
}

} // namespace rimshot
