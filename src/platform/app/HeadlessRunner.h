#pragma once

#include "platform/core/Scene.h"

#include <functional>
#include <vector>

namespace rimshot {

// Runs a scene without a window: exactly 1/60 s of real time per frame, taps injected at chosen frames
// (touch 0 at the centre of the screen, down for one frame). It draws nothing unless given a draw step
// (the drawing benchmarks draw offscreen).
class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessRunner(Scene& scene) : scene(scene) {}

    // Frames are counted from 1; a tap at frame F begins touch 0 in frame F.
    void SetScriptedTaps(std::vector<long> frames);
    // Makes the next frame begin a tap.
    void TapNextFrame() { tapQueued = true; }
    // Called before every frame, once its input is recorded (a player that may add to that input).
    void SetBeforeFrame(std::function<void(Scene&)> hook) { beforeFrame = std::move(hook); }
    // Called in each frame's drawing step, as the window's loop draws.
    void SetDraw(std::function<void()> step) { draw = std::move(step); }
    void Step();
    void RunFrames(long count);

private:
    void RecordInput();

    Scene& scene;
    std::vector<long> scriptedTaps;
    size_t nextScripted = 0;
    bool tapQueued = false;
    bool touchDown = false;
    std::function<void(Scene&)> beforeFrame;
    std::function<void()> draw;
};

} // namespace rimshot
