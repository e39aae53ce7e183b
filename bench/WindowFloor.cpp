// The floor of the window's figures: a program that opens the game's kind of window (SDL2, GL ES 2,
// double-buffered, stencil, the same rasterizer threads) and only clears and presents it, paced as the
// game's window is.
//   window_floor [--size WxH] [--frames N]
// Prints the game's first-frame line ("[debug] Window: first frame presented") once the first frame is on
// the screen, so that a start-up benchmark times both programs alike; without --frames it runs until
// the window is closed or the process is asked to stop. On the web the same program is the floor page:
// clear and present on every animation frame, with the game's frame timer exported as the game's page
// exports it.

#include "platform/app/WebFrameTimer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#else
#include "platform/app/FramePacer.h"
#include "platform/app/PaceClock.h"
#include "platform/app/RasterThreads.h"
#include "platform/app/WindowBackend.h"
#include "platform/core/Log.h"
#endif

namespace {

struct Settings {
    int width = 540;
    int height = 960;
    long frames = 0;
};

bool ReadSettings(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        char rest = 0;
        if (std::strcmp(argv[i], "--size") == 0 && hasValue &&
            std::sscanf(argv[++i], "%dx%d%c", &settings.width, &settings.height, &rest) == 2 &&
            settings.width > 0 && settings.height > 0) {
            continue;
        }
        if (std::strcmp(argv[i], "--frames") == 0 && hasValue &&
            std::sscanf(argv[++i], "%ld%c", &settings.frames, &rest) == 1 && settings.frames >= 0) {
            continue;
        }
        std::cerr << "usage: window_floor [--size WxH] [--frames N]" << std::endl;
        return false;
    }
    return true;
}

SDL_Window* OpenWindow(int width, int height) {
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << "window_floor: SDL video does not start: " << SDL_GetError() << std::endl;
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("Rimshot floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) {
        std::cerr << "window_floor: no window with a GL ES 2 context: " << SDL_GetError() << std::endl;
        return nullptr;
    }
    return window;
}

void ClearAndPresent(SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.11f, 0.11f, 0.18f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
}

bool QuitAsked() {
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event) != 0) {
        quit = quit || event.type == SDL_QUIT;
    }
    return quit;
}

#ifdef __EMSCRIPTEN__

// clang-format off
EM_JS(void, TellPageFirstFrame, (), { if (Module['onFirstFrame']) Module['onFirstFrame'](); });
// clang-format on

SDL_Window* pageWindow = nullptr;
rimshot::WebFrameTimer timer;
bool shownFirstFrame = false;

void StepPage() {
    const double started = emscripten_get_now();
    QuitAsked();
    ClearAndPresent(pageWindow);
    timer.Add(emscripten_get_now() - started);
    if (!shownFirstFrame) {
        shownFirstFrame = true;
        TellPageFirstFrame();
    }
}

int Run(const Settings&) {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    pageWindow = OpenWindow(static_cast<int>(cssWidth) > 0 ? static_cast<int>(cssWidth) : 1,
                            static_cast<int>(cssHeight) > 0 ? static_cast<int>(cssHeight) : 1);
    if (pageWindow == nullptr) {
        return 1;
    }
    emscripten_set_main_loop(&StepPage, 0, false);
    return 0;
}

#else

constexpr int kFramesPerSecond = 60;

// The game's pacing: the swap waits where the display's rate allows it, else a limiter sleeps.
rimshot::PaceDisplay DescribeDisplay(SDL_Window* window) {
    rimshot::PaceDisplay display;
    const char* driver = SDL_GetCurrentVideoDriver();
    display.offscreen = driver != nullptr && std::strcmp(driver, "offscreen") == 0;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0) {
        display.refreshRate = mode.refresh_rate;
    }
    display.setSwapInterval = [](int interval) { return SDL_GL_SetSwapInterval(interval) == 0; };
    return display;
}

int Run(const Settings& settings) {
    // The game's window asks for the same rasterizer threads.
    rimshot::AskForRasterThreads(settings.width, settings.height);
    SDL_Window* window = OpenWindow(settings.width, settings.height);
    if (window == nullptr) {
        return 1;
    }
    rimshot::Log::SetVerbose(true);
    rimshot::SteadyPaceClock clock;
    rimshot::FramePacer pacer(clock);
    pacer.Start(DescribeDisplay(window), kFramesPerSecond);
    for (long frame = 1; !QuitAsked(); ++frame) {
        ClearAndPresent(window);
        if (frame == 1) {
            rimshot::Log::Debug(rimshot::kFirstFramePresentedLine);
        }
        if (settings.frames > 0 && frame >= settings.frames) {
            break;
        }
        pacer.FramePresented(kFramesPerSecond);
    }
    SDL_Quit();
    return 0;
}

#endif

} // namespace

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE double rimshot_frame_time(int which) {
    return timer.Read(which);
}
#endif

int main(int argc, char** argv) {
    Settings settings;
    if (!ReadSettings(argc, argv, settings)) {
        return 2;
    }
    return Run(settings);
}
