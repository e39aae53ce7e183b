/*
 * Pairs skeleton data with the state that plays it; poses use the state's own data, so a swapped
 * skeletonData shows only after Rebuild.
 */
#include "platform/anim/SkeletonPlayback.h"

#include <utility>

namespace rimshot {

SkeletonPlayback::SkeletonPlayback(std::shared_ptr<SkeletonData> data)
    : skeletonData(std::move(data)), state(skeletonData) {}

void SkeletonPlayback::Rebuild() {
    state.Reset(skeletonData);
}

SkeletonPose SkeletonPlayback::CurrentPose() const {
    if (!state.Data()) {
        return {};
    }
    return ComputePose(state.Data()->look, state.TopEntry());
}

} // namespace rimshot
