#pragma once

#include "platform/core/Scene.h"

#include <functional>
#include <string>

namespace rimshot {

// How the page runs the scene.
struct WebPageSettings {
    std::function<void(Scene&)> beforeFrame; // called before every frame, once its input is recorded
    std::function<void()> afterRun;          // once the game quit, before the page shows its closing screen
    std::function<std::string()> dumpState;  // the state dump as JSON text (window.rimshot.dumpState())
};

// The canvas's size in pixels (its size on the page times the device's pixel ratio): the scene is built
// for it, as a window's scene is built for the window. Zero before the page laid the canvas out.
void MeasureWebCanvas(int& width, int& height);

// The web build's backend: runs the scene in the page's canvas (WebGL 1 through SDL's GL ES 2 context) on
// the browser's animation frames, 60 game frames a second on any display, each advancing 1/60 s of game
// time as headless. The page goes on after main returns, so this returns once the first frame is asked
// for: the scene and everything the settings use must live as long as the page. Every change of the data
// folder is written to IndexedDB. Returns 0, or 1 when the page has no WebGL (the page is told why).
int StartWebPage(Scene& scene, WebPageSettings settings);

} // namespace rimshot
