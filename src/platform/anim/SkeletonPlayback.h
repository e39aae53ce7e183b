#pragma once

#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonPose.h"

#include <memory>

namespace rimshot {

// The part both skeleton views share: the data they show and the state that plays it. After giving a view
// new skeletonData, call Rebuild: until then the state keeps playing the data it was built with.
class SkeletonPlayback {
public:
    explicit SkeletonPlayback(std::shared_ptr<SkeletonData> data);

    std::shared_ptr<SkeletonData> skeletonData;
    AnimationState state;

    // Starts over with skeletonData: a fresh state (nothing playing, no handlers, time scale 1).
    void Rebuild();
    // The pose of what plays now (the look at rest when nothing does).
    SkeletonPose CurrentPose() const;

protected:
    ~SkeletonPlayback() = default;
    // Advances the state by game seconds (the state's own time scale applies on top).
    void Advance(float gameSeconds) { state.Update(gameSeconds); }
};

} // namespace rimshot
