#pragma once

#include "platform/app/ReplayInput.h"
#include "platform/app/ScriptedInput.h"
#include "platform/core/Scene.h"

#include <functional>

namespace rimshot {

// The steps that complete a frame's input once the backend has recorded it, in their fixed order:
// the scripted input (or a replay's recorded input), the bot, the recorder's snapshot, and last the
// game's clicks of the controls pressed by name. Both backends run it before every frame.
struct FrameInputSteps {
    ScriptedInput* scripted = nullptr;
    ReplayPlayer* replay = nullptr;
    std::function<void(Scene&)> bot;
    ReplayRecorder* recorder = nullptr;
    std::function<void(Scene&)> pressControls;
};

class FrameInput {
public:
    explicit FrameInput(FrameInputSteps steps) : steps(std::move(steps)) {}

    // Completes the input of the next frame (frames count from 1).
    void Complete(Scene& scene);

private:
    void RunBot(Scene& scene);

    FrameInputSteps steps;
    long frame = 0;
    bool botFingerDown = false; // the bot's tap lifts in the next frame, as a scripted one does
};

} // namespace rimshot
