#pragma once

namespace rimshot {

class Scene;

// A stand-in's timer counts down a frame's seconds at a time; this much left counts as done, so that float
// rounding never costs a whole frame.
inline constexpr float kStandInTimerDoneSeconds = 1.0e-4f;

// A stand-in SDK that simulates time: the stand-ins' host calls Tick once a frame, in the frame's update
// step, with the frame's real seconds. Events the stand-in raises from Tick reach the game during that
// frame.
class TickedStandIn {
public:
    virtual ~TickedStandIn() = default;
    virtual void Tick(Scene& scene, float realSeconds) = 0;
};

} // namespace rimshot
