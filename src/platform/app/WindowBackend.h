#pragma once

#include "platform/core/Scene.h"

#include <functional>
#include <string>

namespace rimshot {

// How to run the scene in a window.
struct WindowSettings {
    int width = Screen::kDefaultWidth; // window size in points (portrait by default)
    int height = Screen::kDefaultHeight;
    long frames = 0;            // 0: until the game or the player quits
    std::string screenshotFile; // non-empty: write the last frame (frame `frames`) there as a PNG and stop
    std::function<void(Scene&)> beforeFrame; // called before every frame, once its input is recorded
};

// Runs the scene in a resizable SDL2 window with a GL ES 2 context, drawing every frame, until it quits
// (or has run `frames` frames). Without a display it runs on SDL's offscreen driver and says so. With a
// screenshot, every frame lasts exactly 1/60 s, so the same frame shows the same picture on every run.
// Returns the program's exit code.
int RunWindow(Scene& scene, const WindowSettings& settings);

} // namespace rimshot
