#pragma once

namespace rimshot {

// The size of the window (or the headless screen) in pixels, kept up to date by the backend.
struct Screen {
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool quitRequested = false; // set by the game to end the program after this frame
};

} // namespace rimshot
