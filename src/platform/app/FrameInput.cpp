#include "platform/app/FrameInput.h"

namespace rimshot {

void FrameInput::Complete(Scene& scene) {
    ++frame;
    if (steps.scripted != nullptr) {
        steps.scripted->Apply(frame, scene);
    }
    if (steps.replay != nullptr) {
        steps.replay->Apply(frame, scene);
    }
    if (steps.bot) {
        steps.bot(scene);
    }
    if (steps.recorder != nullptr) {
        steps.recorder->Snapshot(frame, scene);
    }
    if (steps.pressControls) {
        steps.pressControls(scene);
    }
}

} // namespace rimshot
