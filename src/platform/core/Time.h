#pragma once

namespace rimshot {

// The scene's clock. Game time runs at timeScale; real time does not. Set by the frame loop each frame;
// timeScale and fixedDeltaTime are the game's to set (slow motion lowers both together).
struct Time {
    static constexpr float kDefaultFixedDeltaTime = 0.02f;

    float timeScale = 1.0f;
    float fixedDeltaTime = kDefaultFixedDeltaTime; // game seconds per physics step
    int targetFrameRate = 60;

    float deltaTime = 0.0f;         // game seconds of this frame
    float unscaledDeltaTime = 0.0f; // real seconds of this frame
    double time = 0.0;              // game seconds since start
    double unscaledTime = 0.0;      // real seconds since start
    double fixedAccumulator = 0.0;  // game seconds not yet stepped by physics
    long frameCount = 0;            // frames begun since start; the first frame is 1
};

} // namespace rimshot
