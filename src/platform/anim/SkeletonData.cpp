/*
 * Keeps the animations in the order they were added and finds them by a linear search, with
 * AddAnimation ensuring that no name appears twice.
 */
#include "platform/anim/SkeletonData.h"

#include <algorithm>
#include <utility>

namespace rimshot {

SkeletonData::SkeletonData(std::string dataName, SkeletonLook dataLook)
    : name(std::move(dataName)), look(dataLook) {}

const NamedAnimation& SkeletonData::AddAnimation(std::string animationName, float duration) {
    duration = std::max(duration, 0.0f);
    for (NamedAnimation& animation : animations) {
        if (animation.name == animationName) {
            // Changed in place, so pointers to this animation stay good and show the new length.
            animation.duration = duration;
            return animation;
        }
    }
    // Appending to a deque leaves references to its older elements valid, which a growing vector
    // would not.
    return animations.emplace_back(NamedAnimation{std::move(animationName), duration});
}

const NamedAnimation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const NamedAnimation& animation : animations) {
        if (animation.name == animationName) {
            return &animation;
        }
    }
    return nullptr;
}

} // namespace rimshot
