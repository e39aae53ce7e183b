/*
 * Finishes each frame's input by running whichever steps are set, in turn, on the same scene, so
 * later steps see what earlier ones added.
 */
#include "platform/app/FrameInput.h"

#include <utility>

namespace rimshot {

void FrameInput::Complete(Scene& scene) {
    ++frame;
    if (steps.scripted != nullptr) {
        steps.scripted->Apply(frame, scene);
    }
    if (steps.replay != nullptr) {
        steps.replay->Apply(frame, scene);
    }
    RunBot(scene);
    if (steps.recorder != nullptr) {
        steps.recorder->Snapshot(frame, scene);
    }
    if (steps.pressControls) {
        steps.pressControls(scene);
    }
}

void FrameInput::RunBot(Scene& scene) {
    if (!steps.bot) {
        return;
    }
    Input& input = scene.input;
    if (std::exchange(botFingerDown, false)) {
        ScriptedInput::LiftFinger(input);
    }
    // Noted before the bot runs, so a touch begun by someone else is not lifted as the bot's.
    const bool began = input.touchBegan;
    steps.bot(scene);
    botFingerDown = input.touchBegan && !began;
}

} // namespace rimshot
