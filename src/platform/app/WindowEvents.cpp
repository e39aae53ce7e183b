/*
 * Sorts SDL events into touch state, screen size, pause notices and a quit flag. Handle picks a
 * handler by event type; mouse and finger handlers convert positions to bottom-left pixels and
 * compete for one slot, touch 0, held by whichever pressed first while it was free. Further
 * presses only change the touch count. The touchBegan, touchEnded and backReleased flags are only
 * ever set here, so a press and release handled before they are cleared leaves both touch flags
 * set.
 */
#include "platform/app/WindowEvents.h"

#include <algorithm>

namespace rimshot {

namespace {

// Tells the object's components first, then recurses into its children. An inactive object returns
// at once, so its whole subtree hears nothing.
void NotifyObject(SceneObject& object, bool paused) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // Index loops: a component told may add components or objects.
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        // An earlier component's OnAppPause may have asked for this one's destruction; it is then
        // passed over.
        if (!components[i]->IsDestroyRequested()) {
            components[i]->OnAppPause(paused);
        }
    }
    const auto& children = object.transform.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        NotifyObject(children[i]->Owner(), paused);
    }
}

} // namespace

void NotifyAppPause(Scene& scene, bool paused) {
    const auto& roots = scene.Roots();
    for (size_t i = 0; i < roots.size(); ++i) {
        NotifyObject(*roots[i], paused);
    }
}

void WindowEvents::Handle(const SDL_Event& event, Scene& scene) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        quit = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true, scene);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false, scene);
        break;
    case SDL_WINDOWEVENT:
        HandleWindow(event.window, scene);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouseButton(event.button, scene);
        break;
    case SDL_MOUSEMOTION:
        HandleMouseMotion(event.motion, scene);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        HandleFinger(event.tfinger, scene);
        break;
    case SDL_KEYUP:
        HandleKey(event.key, scene);
        break;
    default:
        break;
    }
}

void WindowEvents::UpdateScreenSize(Scene& scene) const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    // A zero dimension keeps the last good size, so that later position scaling still has real
    // pixels to work with.
    if (width > 0 && height > 0) {
        scene.screen.width = width;
        scene.screen.height = height;
    }
}

// Adds half a point to aim at the middle of the point, scales to pixels, then flips y. With a
// 400x800 window and an 800x1600 drawable, the click (0, 0) becomes (1, 1599).
glm::vec2 WindowEvents::WindowToPixels(int x, int y, const Screen& screen) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    // The drawable may have more pixels than the window has points (high density screens).
    const float scaleX =
        windowWidth > 0 ? static_cast<float>(screen.width) / static_cast<float>(windowWidth) : 1.0f;
    const float scaleY =
        windowHeight > 0 ? static_cast<float>(screen.height) / static_cast<float>(windowHeight) : 1.0f;
    return {(static_cast<float>(x) + 0.5f) * scaleX,
            static_cast<float>(screen.height) - (static_cast<float>(y) + 0.5f) * scaleY};
}

// The finger id matters only when a finger is asked about; the mouse matches on source alone.
bool WindowEvents::IsTouchZero(TouchSource source, SDL_FingerID finger) const {
    return touchZero == source && (source != TouchSource::Finger || touchZeroFinger == finger);
}

void WindowEvents::BeginTouch(TouchSource source, SDL_FingerID finger, glm::vec2 at, Input& input) {
    touchZero = source;
    touchZeroFinger = finger;
    input.touchBegan = true;
    input.touchHeld = true;
    input.touchPosition = at;
}

// Frees touch 0 without handing it on: fingers still down stay merely counted, and the next new
// press takes it.
void WindowEvents::EndTouch(Input& input) {
    touchZero = TouchSource::None;
    input.touchEnded = true;
    input.touchHeld = false;
}

void WindowEvents::AddFinger(SDL_FingerID finger) {
    const auto end = fingers.begin() + fingerCount;
    // A finger already listed is not added twice, and once kMaxFingers are listed further ones are
    // left out of the count.
    if (std::find(fingers.begin(), end, finger) == end && fingerCount < kMaxFingers) {
        fingers[fingerCount++] = finger;
    }
}

// Moves the last finger into the gap, so the list stays packed but loses its order: removing A
// from A, B, C leaves C, B. An unknown finger changes nothing.
void WindowEvents::RemoveFinger(SDL_FingerID finger) {
    const auto end = fingers.begin() + fingerCount;
    const auto found = std::find(fingers.begin(), end, finger);
    if (found != end) {
        *found = fingers[--fingerCount];
    }
}

void WindowEvents::CountTouches(Input& input) const {
    input.touchCount = fingerCount + (mouseDown ? 1 : 0);
}

void WindowEvents::HandleMouseButton(const SDL_MouseButtonEvent& button, Scene& scene) {
    // Touches reach us as fingers; SDL's mouse copies of them would count twice.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
        return;
    }
    Input& input = scene.input;
    const glm::vec2 at = WindowToPixels(button.x, button.y, scene.screen);
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        // Kept apart from touch 0: a button pressed while a finger holds touch 0 begins no touch,
        // yet raises the count from 1 to 2.
        mouseDown = true;
        if (touchZero == TouchSource::None) {
            BeginTouch(TouchSource::Mouse, 0, at, input);
        }
    } else {
        mouseDown = false;
        if (IsTouchZero(TouchSource::Mouse)) {
            input.touchPosition = at;
            EndTouch(input);
        }
    }
    CountTouches(input);
}

void WindowEvents::HandleMouseMotion(const SDL_MouseMotionEvent& motion, Scene& scene) {
    if (motion.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    // With nothing pressed the position follows the hovering mouse, but a finger holding touch 0
    // must not have its position overwritten.
    if (touchZero == TouchSource::None || IsTouchZero(TouchSource::Mouse)) {
        scene.input.touchPosition = WindowToPixels(motion.x, motion.y, scene.screen);
    }
}

// Scales straight by the drawable size, with no window points involved: on an 800x1600 screen,
// (0.25, 0.25) becomes (200, 1200).
void WindowEvents::HandleFinger(const SDL_TouchFingerEvent& finger, Scene& scene) {
    Input& input = scene.input;
    // Finger positions are 0..1 across the window, from the top left.
    const glm::vec2 at{finger.x * static_cast<float>(scene.screen.width),
                       (1.0f - finger.y) * static_cast<float>(scene.screen.height)};
    if (finger.type == SDL_FINGERDOWN) {
        AddFinger(finger.fingerId);
        if (touchZero == TouchSource::None) {
            BeginTouch(TouchSource::Finger, finger.fingerId, at, input);
        }
    } else if (finger.type == SDL_FINGERUP) {
        RemoveFinger(finger.fingerId);
        if (IsTouchZero(TouchSource::Finger, finger.fingerId)) {
            input.touchPosition = at;
            EndTouch(input);
        }
    } else if (IsTouchZero(TouchSource::Finger, finger.fingerId)) {
        input.touchPosition = at;
    }
    // Counted after the list has changed, so a lifted finger is already gone from the total.
    CountTouches(input);
}

void WindowEvents::HandleKey(const SDL_KeyboardEvent& key, Scene& scene) {
    if (key.keysym.sym == SDLK_ESCAPE || key.keysym.sym == SDLK_AC_BACK) {
        scene.input.backReleased = true;
    }
}

void WindowEvents::HandleWindow(const SDL_WindowEvent& change, Scene& scene) {
    switch (change.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateScreenSize(scene);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        SetPaused(true, scene);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        SetPaused(false, scene);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // Closing the window ends the game, even where SDL would not follow it with a quit of its own.
        quit = true;
        break;
    default:
        break;
    }
}

void WindowEvents::SetPaused(bool value, Scene& scene) {
    // Minimizing and entering the background can both report the same pause; only a real change
    // reaches the components.
    if (paused == value) {
        return;
    }
    // Set before the notices go out, so Paused() already gives the new state inside OnAppPause.
    paused = value;
    NotifyAppPause(scene, value);
}

} // namespace rimshot
