#include "platform/app/WindowBackend.h"

#include "platform/app/FramePacer.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/LostDisplay.h"
#include "platform/app/PaceClock.h"
#include "platform/app/PreservedSwap.h"
#include "platform/app/WindowEvents.h"
#include "platform/core/Frame.h"
#include "platform/core/Log.h"
#include "platform/core/QuietStandardError.h"
#include "platform/core/SystemAllocations.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Screenshot.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace rimshot {

namespace {

// Every frame, in a window as headless, advances the same game time: a run is the same run on any machine.
constexpr float kFrameSeconds = HeadlessRunner::kFrameSeconds;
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

// Display servers that are not there say so on standard error in lines of their own (Wayland's
// client library does); SDL's reason, logged after, says it better.
bool StartVideo() {
    const QuietStandardError quiet;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// Whether SDL's video found a display; without one it fails to start, or goes offscreen by itself.
bool FoundDisplay(bool videoStarted) {
    return videoStarted && !IsOffscreen();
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
    // Forgets the window without closing it (its display is gone).
    void Abandon() {
        context = nullptr;
        window = nullptr;
        videoStarted = false;
    }
    SDL_Window* Handle() const { return window; }
    bool VideoStarted() const { return videoStarted; }
    // Why the last Open failed, with SDL's reason.
    const std::string& Failure() const { return failure; }

private:
    bool Fail(std::string_view what);

    std::string failure;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

bool GlWindow::Open(const WindowSettings& settings) {
    const IgnoringSystemAllocations driverOwnsThese;
    if (!StartVideo()) {
        return Fail("SDL video does not start: ");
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
        return Fail("No window: ");
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        return Fail("No GL ES 2 context: ");
    }
    return true;
}

bool GlWindow::Fail(std::string_view what) {
    failure = std::string(what) + SDL_GetError();
    Log::Debug(failure);
    return false;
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

// Without a display, a window run that would go on until quit would run unseen for ever; a run of a set
// number of frames, or a picture, is worth running offscreen.
bool MayRunOffscreen(long frames, const std::string& screenshotFile) {
    return frames > 0 || !screenshotFile.empty() || OffscreenWasAskedFor();
}

void SayThereIsNoDisplay() {
    std::cerr << "rimshot: no display found; play without one with --headless, or take a picture with "
                 "--screenshot FILE --frames N."
              << std::endl;
}

bool OpenOffscreen(GlWindow& window, const WindowSettings& settings) {
    window.Close();
    setenv("SDL_VIDEODRIVER", kOffscreenDriver.data(), 1);
    return window.Open(settings);
}

enum class Opened { OnDisplay, Offscreen, NoDisplay, Failed };

struct Opening {
    Opened opened;
    std::string failure; // why it failed, with SDL's reason
};

// Opens the window on the display, or else (where that is worth it) without one on SDL's offscreen driver.
Opening OpenWindowSomewhere(GlWindow& window, const WindowSettings& settings) {
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // The back key reaches the game (which asks before quitting) instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    const bool open = window.Open(settings);
    if (OffscreenWasAskedFor()) {
        return {open ? Opened::Offscreen : Opened::Failed, "not even offscreen: " + window.Failure()};
    }
    const bool foundDisplay = FoundDisplay(window.VideoStarted());
    if (open && foundDisplay) {
        return {Opened::OnDisplay, {}};
    }
    if (!MayRunOffscreen(settings.frames, settings.screenshotFile)) {
        const std::string failure = window.Failure();
        window.Close();
        return {foundDisplay ? Opened::Failed : Opened::NoDisplay, failure};
    }
    // SDL may have gone offscreen by itself; if not, it is asked to.
    if (!open && (IsOffscreen() || !OpenOffscreen(window, settings))) {
        return {Opened::Failed, "not even offscreen: " + window.Failure()};
    }
    std::cerr << "No display found: running offscreen; use --screenshot FILE.png --frames N to see a frame."
              << std::endl;
    return {Opened::Offscreen, {}};
}

// What the pacer needs to know of the display the window is on.
PaceDisplay DescribeDisplay(SDL_Window* window) {
    PaceDisplay display;
    display.offscreen = IsOffscreen();
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0) {
        display.refreshRate = mode.refresh_rate;
    }
    display.setSwapInterval = [](int interval) { return SDL_GL_SetSwapInterval(interval) == 0; };
    return display;
}

// The frame loop: events, the scene's frame, drawing, presenting, pacing.
class WindowLoop {
public:
    WindowLoop(Scene& scene, SDL_Window* window, GlRenderer& renderer, const WindowSettings& settings)
        : scene(scene), window(window), frameRenderer(renderer), settings(settings), events(window),
          draw([this] { Draw(); }) {}

    int Run();

private:
    bool TakesScreenshot() const { return !settings.screenshotFile.empty(); }
    void Start();
    void Draw();
    // Records this frame's input; false when the player or the system asked to quit.
    bool ReadEvents();
    void WaitWhilePaused();
    void Present();
    bool IsLastFrame(long frames) const;
    void ReportPace(long frames) const;
    int WriteScreenshot() const;

    Scene& scene;
    SDL_Window* window;
    FrameRenderer frameRenderer;
    const WindowSettings& settings;
    WindowEvents events;
    SteadyPaceClock clock;
    FramePacer pacer{clock};
    std::function<void()> draw;
    bool drawnBefore = false;
    bool presentedBefore = false;
    double started = 0.0;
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
        RunFrame(scene, kFrameSeconds, draw);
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
    ReportPace(frames);
    return 0;
}

// The rate the run achieved, for the developer (time in the background included).
void WindowLoop::ReportPace(long frames) const {
    const double seconds = clock.Now() - started;
    if (seconds <= 0.0) {
        return;
    }
    char line[96];
    std::snprintf(line, sizeof line, "Window: %ld frames in %.2f s, %.1f a second", frames, seconds,
                  static_cast<double>(frames) / seconds);
    Log::Debug(line);
}

void WindowLoop::Start() {
    if (TakesScreenshot()) {
        // Screenshot runs have fixed frames and want the picture, not the pace.
        SDL_GL_SetSwapInterval(1);
    } else {
        pacer.Start(DescribeDisplay(window), scene.time.targetFrameRate);
    }
    events.UpdateScreenSize(scene);
    started = clock.Now();
}

bool WindowLoop::ReadEvents() {
    scene.input.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        events.Handle(event, scene);
    }
    return !events.QuitRequested() && !DisplayWasLost();
}

// In the background no frames run; the pace starts again on return, with nothing to catch up on.
void WindowLoop::WaitWhilePaused() {
    SDL_WaitEventTimeout(nullptr, kPausedWaitMilliseconds);
    pacer.Restart();
}

// The driver sets up much of its state at the first draw and keeps it for the whole process.
void WindowLoop::Draw() {
    if (drawnBefore) {
        frameRenderer.Draw(scene);
        return;
    }
    drawnBefore = true;
    const IgnoringSystemAllocations driverOwnsThese;
    frameRenderer.Draw(scene);
}

void WindowLoop::Present() {
    if (DisplayWasLost()) {
        return;
    }
    SDL_GL_SwapWindow(window);
    if (!presentedBefore) {
        // Start-up benchmarks time the process up to this line.
        presentedBefore = true;
        Log::Debug(kFirstFramePresentedLine);
    }
    if (!TakesScreenshot()) {
        pacer.FramePresented(scene.time.targetFrameRate);
    }
}

bool WindowLoop::IsLastFrame(long frames) const {
    return scene.screen.quitRequested || (settings.frames > 0 && frames >= settings.frames);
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

bool CanOpenWindow(long frames, const std::string& screenshotFile) {
    if (MayRunOffscreen(frames, screenshotFile)) {
        return true;
    }
    const bool videoStarted = StartVideo();
    if (!videoStarted) {
        Log::Debug(std::string("SDL video does not start: ") + SDL_GetError());
    }
    const bool foundDisplay = FoundDisplay(videoStarted);
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (!foundDisplay) {
        SayThereIsNoDisplay();
    }
    return foundDisplay;
}

int RunWindow(Scene& scene, const WindowSettings& settings) {
    GlWindow window;
    const Opening opening = OpenWindowSomewhere(window, settings);
    switch (opening.opened) {
    case Opened::NoDisplay:
        SayThereIsNoDisplay();
        return 1;
    case Opened::Failed:
        std::cerr << "rimshot: cannot open a window with a GL ES 2 context, " << opening.failure << std::endl;
        return 1;
    case Opened::OnDisplay:
        WatchForLostDisplay(window.Handle());
        break;
    case Opened::Offscreen:
        break;
    }
    if (settings.afterOpen) {
        settings.afterOpen();
    }
    // The renderer holds GL objects: it goes before the window's context does.
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create();
    if (!renderer) {
        std::cerr << "rimshot: the renderer cannot start (see the log above)." << std::endl;
        return 1;
    }
    renderer->SetScreenKeepsPicture(PreserveBackBufferAcrossSwaps());
    WindowLoop loop(scene, window.Handle(), *renderer, settings);
    const int exitCode = loop.Run();
    const bool lost = DisplayWasLost();
    StopWatchingForLostDisplay();
    if (lost) {
        // Closing talks to a display that is gone, which can only fail; the program ends soon anyway.
        static_cast<void>(renderer.release());
        window.Abandon();
    }
    return exitCode;
}

} // namespace rimshot
