#pragma once

#include <algorithm>
#include <vector>

namespace rimshot {

class Scene;

// A stand-in's timer counts down a frame's seconds at a time; this much left counts as done, so that float
// rounding never costs a whole frame.
inline constexpr float kStandInTimerDoneSeconds = 1.0e-4f;

// Counts each waiting request (a `secondsLeft` member) down by the frame's seconds and moves those now
// done, in order, to the end of `due`; the others stay waiting. Handling `due` afterwards lets handlers
// queue new requests, which wait for the next frame.
template <class Request>
void MoveDueRequests(std::vector<Request>& waiting, float seconds, std::vector<Request>& due) {
    for (Request& request : waiting) {
        request.secondsLeft -= seconds;
        if (request.secondsLeft <= kStandInTimerDoneSeconds) {
            due.push_back(std::move(request));
        }
    }
    std::erase_if(waiting,
                  [](const Request& request) { return request.secondsLeft <= kStandInTimerDoneSeconds; });
}

// A stand-in SDK that simulates time: the stand-ins' host calls Tick once a frame, in the frame's update
// step, with the frame's real seconds. Events the stand-in raises from Tick reach the game during that
// frame.
class TickedStandIn {
public:
    virtual ~TickedStandIn() = default;
    virtual void Tick(Scene& scene, float realSeconds) = 0;
};

} // namespace rimshot
