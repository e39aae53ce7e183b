#pragma once

#include "platform/core/Scene.h"

#include <functional>
#include <string>
#include <string_view>

namespace rimshot {

// How to run the scene in a window.
struct WindowSettings {
    int width = Screen::kDefaultWidth; // window size in points (portrait by default)
    int height = Screen::kDefaultHeight;
    long frames = 0;            // 0: until the game or the player quits
    std::string screenshotFile; // non-empty: write the last frame (frame `frames`) there as a PNG and stop
    std::function<void(Scene&)> beforeFrame; // called before every frame, once its input is recorded
    // Called once the window is open, before the first frame: the scene is built there, so that what it is
    // made from is made on other threads while the window opens.
    std::function<void()> afterOpen;
};

// The debug line (with --verbose) a window run writes once its first frame is on the screen.
inline constexpr std::string_view kFirstFramePresentedLine = "Window: first frame presented";

// Whether a window run can go ahead: there is a display, or the run may go offscreen (it runs a set number
// of frames, takes a screenshot, or the caller chose SDL's offscreen driver). When not, prints on one line
// what to do instead. Call before opening anything else, so that nothing else speaks first.
bool CanOpenWindow(long frames, const std::string& screenshotFile);

// Runs the scene in a resizable SDL2 window with a GL ES 2 context, drawing every frame, until it quits
// (or has run `frames` frames). Frames are held to the scene's target rate whatever the display does, and
// each advances the same game time as a headless frame. Without a display, a run that may go offscreen
// (see CanOpenWindow) runs on SDL's offscreen driver and says so; any other prints what to do and returns
// 1. A window closed, destroyed or cut off from its display ends the run as a quit does. Returns the
// program's exit code.
int RunWindow(Scene& scene, const WindowSettings& settings);

} // namespace rimshot
