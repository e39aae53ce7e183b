#include "platform/app/WindowBackend.h"

#include "platform/app/FrameLimiter.h"
#include "platform/app/WindowEvents.h"
#include "platform/core/Frame.h"
#include "platform/core/Log.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Screenshot.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace rimshot {

namespace {

constexpr float kLongestFrameSeconds = 0.1f; // a stall (a debugger, a drag) is not a leap in game time
constexpr float kScreenshotFrameSeconds = 1.0f / 60.0f;
constexpr Uint32 kPausedWaitMilliseconds = 100;
constexpr std::string_view kOffscreenDriver = "offscreen";

bool IsOffscreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && driver == kOffscreenDriver;
}

bool OffscreenWasAskedFor() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked != nullptr && asked == kOffscreenDriver;
}

// The SDL window, its GL ES 2 context and SDL's video, closed in the right order.
class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow() { Close(); }
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    bool Open(const WindowSettings& settings);
    void Close();
    SDL_Window* Handle() const { return window; }

private:
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

bool GlWindow::Open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Debug(std::string("SDL video does not start: ") + SDL_GetError());
        return false;
    }
    videoStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow("Rimshot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                              settings.height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        Log::Debug(std::string("No window: ") + SDL_GetError());
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Log::Debug(std::string("No GL ES 2 context: ") + SDL_GetError());
        return false;
    }
    return true;
}

void GlWindow::Close() {
    if (context != nullptr) {
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted = false;
    }
}

// Opens the window on the display, or else without one on SDL's offscreen driver.
bool OpenWindowSomewhere(GlWindow& window, const WindowSettings& settings) {
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // The back key reaches the game (which asks before quitting) instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    bool open = window.Open(settings);
    if (!open && !IsOffscreen()) {
        window.Close();
        setenv("SDL_VIDEODRIVER", kOffscreenDriver.data(), 1);
        open = window.Open(settings);
    }
    if (open && IsOffscreen() && !OffscreenWasAskedFor()) {
        std::cerr
            << "No display found: running offscreen; use --screenshot FILE.png --frames N to see a frame."
            << std::endl;
    }
    return open;
}

// Vsync paces the loop where the display has it; an offscreen driver has no display to wait for.
bool TurnOnVsync() {
    return SDL_GL_SetSwapInterval(1) == 0 && !IsOffscreen();
}

// The frame loop: events, the scene's frame, drawing, presenting, pacing.
class WindowLoop {
public:
    WindowLoop(Scene& scene, SDL_Window* window, GlRenderer& renderer, const WindowSettings& settings)
        : scene(scene), window(window), frameRenderer(renderer), settings(settings), events(window),
          draw([this] { frameRenderer.Draw(this->scene); }) {}

    int Run();

private:
    bool TakesScreenshot() const { return !settings.screenshotFile.empty(); }
    void Start();
    // Records this frame's input; false when the player or the system asked to quit.
    bool ReadEvents();
    void WaitWhilePaused();
    float NextFrameSeconds();
    void Present();
    bool IsLastFrame(long frames) const;
    int WriteScreenshot() const;

    Scene& scene;
    SDL_Window* window;
    FrameRenderer frameRenderer;
    const WindowSettings& settings;
    WindowEvents events;
    FrameLimiter limiter;
    std::function<void()> draw;
    Uint64 lastCounter = 0;
    bool vsync = false;
};

int WindowLoop::Run() {
    Start();
    long frames = 0;
    while (ReadEvents()) {
        if (events.Paused()) {
            WaitWhilePaused();
            continue;
        }
        if (settings.beforeFrame) {
            settings.beforeFrame(scene);
        }
        RunFrame(scene, NextFrameSeconds(), draw);
        ++frames;
        if (TakesScreenshot() && frames == settings.frames) {
            return WriteScreenshot();
        }
        Present();
        if (IsLastFrame(frames)) {
            break;
        }
    }
    if (TakesScreenshot()) {
        std::cerr << "The game ended before frame " << settings.frames << ": no screenshot written."
                  << std::endl;
        return 1;
    }
    return 0;
}

void WindowLoop::Start() {
    vsync = TurnOnVsync();
    events.UpdateScreenSize(scene);
    lastCounter = SDL_GetPerformanceCounter();
}

bool WindowLoop::ReadEvents() {
    scene.input.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        events.Handle(event, scene);
    }
    return !events.QuitRequested();
}

// In the background no frames run; the clock restarts on return, so the pause is no leap in game time.
void WindowLoop::WaitWhilePaused() {
    SDL_WaitEventTimeout(nullptr, kPausedWaitMilliseconds);
    lastCounter = SDL_GetPerformanceCounter();
}

void WindowLoop::Present() {
    SDL_GL_SwapWindow(window);
    // Screenshot runs have fixed frame times, so they need no pacing.
    if (!vsync && !TakesScreenshot()) {
        limiter.Wait(scene.time.targetFrameRate);
    }
}

bool WindowLoop::IsLastFrame(long frames) const {
    return scene.screen.quitRequested || (settings.frames > 0 && frames >= settings.frames);
}

float WindowLoop::NextFrameSeconds() {
    if (TakesScreenshot()) {
        return kScreenshotFrameSeconds;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter = now;
    return std::clamp(static_cast<float>(seconds), 0.0f, kLongestFrameSeconds);
}

// Reads the frame just drawn (before presenting it, while the back buffer still holds it).
int WindowLoop::WriteScreenshot() const {
    const Image image = ReadFramebuffer(scene.screen.width, scene.screen.height);
    if (!WritePng(image, settings.screenshotFile)) {
        return 1;
    }
    std::cerr << "Screenshot written to " << settings.screenshotFile << std::endl;
    return 0;
}

} // namespace

int RunWindow(Scene& scene, const WindowSettings& settings) {
    GlWindow window;
    if (!OpenWindowSomewhere(window, settings)) {
        std::cerr << "rimshot: cannot open a window with a GL ES 2 context, not even offscreen." << std::endl;
        return 1;
    }
    // The renderer holds GL objects: it goes before the window's context does.
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create();
    if (!renderer) {
        std::cerr << "rimshot: the renderer cannot start (see the log above)." << std::endl;
        return 1;
    }
    WindowLoop loop(scene, window.Handle(), *renderer, settings);
    return loop.Run();
}

} // namespace rimshot
