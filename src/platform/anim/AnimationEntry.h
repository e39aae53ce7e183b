#pragma once

#include "platform/anim/SkeletonData.h"

#include <string_view>

namespace rimshot {

// What plays on one track of an AnimationState: which animation, how far along, how often it looped.
// Owned by its state; AnimationState says how long a pointer to one stays valid.
class AnimationEntry {
public:
    // Whether it starts over at its end. Clearing it while it plays lets the current pass finish, complete
    // and hold its last pose.
    bool loop = false;

    std::string_view Name() const { return animation != nullptr ? std::string_view(animation->name) : ""; }
    float Duration() const { return duration; }
    int TrackIndex() const { return track; }
    // Passes finished so far (each finished loop counts one).
    int LoopCount() const { return loopCount; }
    // Seconds since it began, every pass included.
    float TrackTime() const { return static_cast<float>(loopCount) * duration + passTime; }
    // Reached the end of a pass without looping: it holds its last pose until replaced.
    bool IsComplete() const { return complete; }
    // How far through the current pass, 0..1 (1 once complete, or for an animation without length).
    float Progress() const {
        if (complete || duration <= 0.0f) {
            return 1.0f;
        }
        return passTime / duration;
    }

private:
    friend class AnimationState;

    const NamedAnimation* animation = nullptr;
    float duration = 0.0f;
    float passTime = 0.0f; // seconds into the current pass
    int loopCount = 0;
    int track = 0;
    bool complete = false;
};

} // namespace rimshot
