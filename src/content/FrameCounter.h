#pragma once

#include "platform/core/Component.h"

namespace rimshot {

// Counts the frames it has seen and drifts its object a random step each frame, so that a run's state
// depends on the seed. The whole content of the scene until the game's own objects arrive.
class FrameCounter final : public Component {
public:
    long Frames() const { return frames; }

    void OnUpdate() override;

private:
    long frames = 0;
};

} // namespace rimshot
