#pragma once

#include "platform/core/Scene.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <array>

namespace rimshot {

// Turns SDL's events into what the scene sees: touches and the back key in scene.input, the drawable
// size in scene.screen, going to the background and back as OnAppPause, and whether to quit. The mouse
// is touch 0; so is the first finger down when nothing holds touch 0; other fingers are only counted.
// Keeps the window it is given, and must not outlive it.
class WindowEvents {
public:
    explicit WindowEvents(SDL_Window* window) : window(window) {}

    void Handle(const SDL_Event& event, Scene& scene);
    // Reads the drawable size, in pixels, into scene.screen.
    void UpdateScreenSize(Scene& scene) const;

    bool QuitRequested() const { return quit; }
    bool Paused() const { return paused; }

private:
    enum class TouchSource { None, Mouse, Finger };
    static constexpr int kMaxFingers = 10;

    void HandleMouseButton(const SDL_MouseButtonEvent& button, Scene& scene);
    void HandleMouseMotion(const SDL_MouseMotionEvent& motion, Scene& scene);
    void HandleFinger(const SDL_TouchFingerEvent& finger, Scene& scene);
    void HandleKey(const SDL_KeyboardEvent& key, Scene& scene);
    void HandleWindow(const SDL_WindowEvent& change, Scene& scene);
    void SetPaused(bool value, Scene& scene);

    void BeginTouch(TouchSource source, SDL_FingerID finger, glm::vec2 at, Input& input);
    void EndTouch(Input& input);
    bool IsTouchZero(TouchSource source, SDL_FingerID finger = 0) const;
    void AddFinger(SDL_FingerID finger);
    void RemoveFinger(SDL_FingerID finger);
    void CountTouches(Input& input) const;
    // Window coordinates (points, from the top left) to screen pixels from the bottom left.
    glm::vec2 WindowToPixels(int x, int y, const Screen& screen) const;

    SDL_Window* window;
    std::array<SDL_FingerID, kMaxFingers> fingers{};
    int fingerCount = 0;
    bool mouseDown = false;
    TouchSource touchZero = TouchSource::None;
    SDL_FingerID touchZeroFinger = 0;
    bool paused = false;
    bool quit = false;
};

// Calls OnAppPause on every component of the objects active in the scene (components made or removed
// by those calls are handled safely).
void NotifyAppPause(Scene& scene, bool paused);

} // namespace rimshot
