/*
 * Steps a scene at a fixed frame time, turning scripted and queued taps into touch input before
 * the hook and the frame run.
 */
#include "platform/app/HeadlessRunner.h"

#include "platform/core/Frame.h"

#include <algorithm>
#include <utility>

namespace rimshot {

void HeadlessRunner::SetScriptedTaps(std::vector<long> frames) {
    scriptedTaps = std::move(frames);
    // RecordInput walks the list with a single forward index, so it must be sorted.
    std::sort(scriptedTaps.begin(), scriptedTaps.end());
    nextScripted = 0;
}

void HeadlessRunner::RecordInput() {
    Input& input = scene.input;
    input.BeginFrame();
    // The frame about to run: frameCount still holds the number already done.
    const long frame = scene.time.frameCount + 1;
    bool tap = std::exchange(tapQueued, false);
    // Frames already past are skipped without a tap, and duplicates of this frame merge into one.
    while (nextScripted < scriptedTaps.size() && scriptedTaps[nextScripted] <= frame) {
        tap = tap || scriptedTaps[nextScripted] == frame;
        ++nextScripted;
    }
    if (touchDown) {
        // A tap lasts one frame: the finger lifts in the frame after it touched.
        touchDown = false;
        input.touchEnded = true;
    }
    if (tap) {
        touchDown = true;
        input.touchBegan = true;
        // With taps at 30 and 31, frame 31 begins a new touch and reports no end; the end comes in
        // frame 32.
        input.touchEnded = false;
        input.touchPosition = {scene.screen.width * 0.5f, scene.screen.height * 0.5f};
    }
    input.touchHeld = touchDown;
    input.touchCount = touchDown ? 1 : 0;
}

void HeadlessRunner::Step() {
    RecordInput();
    if (beforeFrame) {
        beforeFrame(scene);
    }
    RunFrame(scene, kFrameSeconds, draw);
}

void HeadlessRunner::RunFrames(long count) {
    for (long i = 0; i < count && !scene.screen.quitRequested; ++i) {
        Step();
    }
}

} // namespace rimshot
