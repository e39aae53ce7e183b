#pragma once

#include <functional>

namespace rimshot {

class Scene;

// Runs one frame of the scene in the engine's fixed order (input is already recorded in scene.input):
//  1. input as recorded (OnInputStep: the interface sees it first); 2. physics fixed steps; 3. OnStart of
//  components not yet started; 4. OnUpdate;
//  5. routines whose wait is over; 6. tweens; 7. OnStart of components created this frame;
//  8. visibility; 9. removal of destroyed objects; 10. draw, then a requested scene reload.
// realDelta is the frame's real duration in seconds.
void RunFrame(Scene& scene, float realDelta, const std::function<void()>& draw = {});

// The most physics steps one frame may run, so that a long stall does not snowball.
inline constexpr int kMaxFixedStepsPerFrame = 8;

} // namespace rimshot
