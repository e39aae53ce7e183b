#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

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
    // Controls pressed by name this frame (--press, the bot), clicked by the game before the frame runs.
    std::vector<std::string> presses;

    void Press(std::string_view control) { presses.emplace_back(control); }

    // Clears the one-frame flags before the backend records the next frame.
    void BeginFrame() {
        touchBegan = false;
        touchEnded = false;
        backReleased = false;
        presses.clear();
    }
};

} // namespace rimshot
