/*
 * Advances the clock first, so the later stages work with this frame's times, then runs them on
 * the scene in a fixed order. Physics draws on an accumulator that carries unused time over.
 */
#include "platform/core/Frame.h"

#include "platform/core/Scene.h"

namespace rimshot {

namespace {

void AdvanceClock(Time& time, float realDelta) {
    ++time.frameCount;
    time.unscaledDeltaTime = realDelta;
    time.deltaTime = realDelta * time.timeScale;
    time.unscaledTime += realDelta;
    time.time += time.deltaTime;
}

void RunFixedSteps(Scene& scene) {
    Time& time = scene.time;
    time.fixedAccumulator += time.deltaTime;
    // A step of zero or less would never drain the accumulator.
    if (time.fixedDeltaTime <= 0.0f) {
        return;
    }
    // The tolerance keeps a step that is due by rounding only from slipping to the next frame.
    constexpr double kTolerance = 1e-7;
    int steps = 0;
    // With a step of 0.02 s, a 0.05 s frame runs two steps and carries 0.01 s over.
    while (time.fixedAccumulator + kTolerance >= time.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        time.fixedAccumulator -= time.fixedDeltaTime;
        scene.OnFixedStep.Invoke(time.fixedDeltaTime);
        ++steps;
    }
    // After a 1 s stall, eight steps use 0.16 s and the other 0.84 s are dropped.
    if (steps == kMaxFixedStepsPerFrame && time.fixedAccumulator > time.fixedDeltaTime) {
        time.fixedAccumulator = 0.0;
    }
}

} // namespace

void RunFrame(Scene& scene, float realDelta, const std::function<void()>& draw) {
    AdvanceClock(scene.time, realDelta);
    scene.OnInputStep.Invoke();
    RunFixedSteps(scene);
    scene.StartPendingComponents();
    scene.UpdateComponents();
    scene.routines.ResumeDue();
    scene.tweens.Advance(scene.time.deltaTime, scene.time.unscaledDeltaTime);
    scene.StartPendingComponents();
    scene.OnVisibilityCheck.Invoke();
    scene.RemoveDestroyed();
    if (draw) {
        draw();
    }
    scene.CarryOutReload();
}

} // namespace rimshot
