#pragma once

#include "platform/app/Options.h"
#include "platform/core/Scene.h"

#include <glm/vec2.hpp>

#include <vector>

namespace rimshot {

// The command line's touches, presses and back keys, put into the frame's input as a finger or the back
// key would be, so that the event system sees them (and a touch can miss a button).
class ScriptedInput {
public:
    ScriptedInput(std::vector<ScriptedTouch> touches, std::vector<ScriptedPress> presses,
                  std::vector<long> backs);

    // A point of the interface's 1080 × 1920 reference rectangle (top-left origin, y down) in screen pixels
    // (bottom-left origin, y up), placed as the canvas places its root.
    static glm::vec2 ReferenceToScreen(glm::vec2 point, const Screen& screen);
    // Lifts a finger that went down in the frame before; a touch the backend began in this frame stays down.
    static void LiftFinger(Input& input);

    // Adds what is scripted for this frame (counted from 1) to the scene's input.
    void Apply(long frame, Scene& scene);

private:
    void ApplyTouches(long frame, Scene& scene);
    void ApplyPresses(long frame, Input& input);
    void ApplyBacks(long frame, Input& input);

    std::vector<ScriptedTouch> touches;
    std::vector<ScriptedPress> presses;
    std::vector<long> backs;
    size_t nextTouch = 0;
    size_t nextPress = 0;
    size_t nextBack = 0;
    bool fingerDown = false;
};

} // namespace rimshot
