#pragma once

#include <glm/vec2.hpp>

namespace rimshot {

// What the player did this frame, filled by the backend before the frame runs. Positions are screen
// pixels with (0, 0) at the bottom left.
struct Input {
    bool touchBegan = false;   // touch 0 (or the mouse) went down this frame
    bool touchHeld = false;    // touch 0 is down
    bool touchEnded = false;   // touch 0 went up this frame
    int touchCount = 0;        // fingers down
    glm::vec2 touchPosition{}; // where touch 0 is
    bool backReleased = false; // the back key (Escape) was released this frame

    // Clears the one-frame flags before the backend records the next frame.
    void BeginFrame() {
        touchBegan = false;
        touchEnded = false;
        backReleased = false;
    }
};

} // namespace rimshot
