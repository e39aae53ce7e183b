#ifdef __EMSCRIPTEN__

#include "platform/app/WebBackend.h"

#include "platform/app/HeadlessRunner.h"
#include "platform/app/WebFrameTimer.h"
#include "platform/app/WindowEvents.h"
#include "platform/core/Frame.h"
#include "platform/core/Log.h"
#include "platform/core/Storage.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/GlRenderer.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace rimshot {

namespace {

constexpr float kFrameSeconds = HeadlessRunner::kFrameSeconds;
constexpr double kFrameMilliseconds = 1000.0 * static_cast<double>(kFrameSeconds);
// An animation frame this close to the next game frame's slot runs it: animation frames jitter.
constexpr double kSlotSlackMilliseconds = 3.0;
constexpr const char* kCanvas = "#canvas";

// The page's side (web/rimshot-pre.js and web/page.js set these up on the module).
// clang-format off
EM_JS(void, TellPageFirstFrame, (), { if (Module['onFirstFrame']) Module['onFirstFrame'](); });
EM_JS(void, TellPageClosed, (), { if (Module['onClosed']) Module['onClosed'](); });
EM_JS(void, TellPageNoWebGL, (const char* reason), {
    if (Module['onNoWebGL']) Module['onNoWebGL'](UTF8ToString(reason));
});
EM_JS(void, PersistDataFolder, (), { if (Module['persist']) Module['persist'](); });
// clang-format on

class WebPage {
public:
    WebPage(Scene& scene, WebPageSettings settings) : scene(scene), settings(std::move(settings)) {}

    bool Open();
    void Step();
    void AskBack() { backAsked = true; }
    // Clicks a control by name at the next frame, as --press does (tests drive the page with it).
    void AskPress(std::string name) { pressAsked = std::move(name); }
    const char* DumpState();
    const WebFrameTimer& Timer() const { return timer; }

private:
    bool Fail(const std::string& what);
    bool IsSlotDue(double now);
    void ReadEvents();
    void RunOneFrame();
    void Close();

    Scene& scene;
    WebPageSettings settings;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<FrameRenderer> frameRenderer;
    std::unique_ptr<WindowEvents> events;
    std::function<void()> draw;
    WebFrameTimer timer;
    std::string dump;
    std::string pressAsked;
    double nextSlot = 0.0;
    bool backAsked = false;
    bool shownFirstFrame = false;
};

// Null until the page started; the page lives until it is closed, so this is never freed.
WebPage* page = nullptr;

bool WebPage::Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Fail(std::string("SDL video does not start: ") + SDL_GetError());
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The page's style sizes the canvas; SDL follows it (resizable) at the device's pixel ratio (high DPI).
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    window = SDL_CreateWindow("Rimshot", 0, 0, std::max(1, static_cast<int>(cssWidth)),
                              std::max(1, static_cast<int>(cssHeight)),
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        return Fail(std::string("no canvas: ") + SDL_GetError());
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        return Fail(std::string("no WebGL: ") + SDL_GetError());
    }
    renderer = GlRenderer::Create();
    if (!renderer) {
        return Fail("the renderer cannot start on this WebGL");
    }
    frameRenderer = std::make_unique<FrameRenderer>(*renderer);
    events = std::make_unique<WindowEvents>(window);
    draw = [this] { frameRenderer->Draw(scene); };
    events->UpdateScreenSize(scene);
    nextSlot = emscripten_get_now();
    return true;
}

bool WebPage::Fail(const std::string& what) {
    Log::Error("The game cannot draw in this page: " + what);
    TellPageNoWebGL(what.c_str());
    return false;
}

// A display faster than 60 Hz skips animation frames; a late one runs the frame and starts the slots
// again from now, so time away is not caught up on.
bool WebPage::IsSlotDue(double now) {
    if (now < nextSlot - kSlotSlackMilliseconds) {
        return false;
    }
    nextSlot = std::max(nextSlot + kFrameMilliseconds, now);
    return true;
}

void WebPage::ReadEvents() {
    scene.input.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        events->Handle(event, scene);
    }
    // The browser's back button, sent by the page.
    if (std::exchange(backAsked, false)) {
        scene.input.backReleased = true;
    }
    if (!pressAsked.empty()) {
        scene.input.Press(pressAsked);
        pressAsked.clear();
    }
}

void WebPage::RunOneFrame() {
    const double started = emscripten_get_now();
    ReadEvents();
    if (events->Paused()) {
        return;
    }
    if (settings.beforeFrame) {
        settings.beforeFrame(scene);
    }
    RunFrame(scene, kFrameSeconds, draw);
    SDL_GL_SwapWindow(window);
    timer.Add(emscripten_get_now() - started);
    if (!std::exchange(shownFirstFrame, true)) {
        TellPageFirstFrame();
    }
}

void WebPage::Step() {
    if (!IsSlotDue(emscripten_get_now())) {
        return;
    }
    RunOneFrame();
    if (scene.screen.quitRequested || events->QuitRequested()) {
        Close();
    }
}

// A page cannot close itself: the frames stop, the saves are written and the page shows its closing screen.
void WebPage::Close() {
    emscripten_cancel_main_loop();
    if (settings.afterRun) {
        settings.afterRun();
    }
    PersistDataFolder();
    TellPageClosed();
}

const char* WebPage::DumpState() {
    dump = settings.dumpState ? settings.dumpState() : std::string("{}");
    return dump.c_str();
}

void StepPage(void* opened) {
    static_cast<WebPage*>(opened)->Step();
}

void PersistAfterChange() {
    PersistDataFolder();
}

} // namespace

void MeasureWebCanvas(int& width, int& height) {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    width = static_cast<int>(cssWidth * ratio);
    height = static_cast<int>(cssHeight * ratio);
}

int StartWebPage(Scene& scene, WebPageSettings settings) {
    page = new WebPage(scene, std::move(settings));
    if (!page->Open()) {
        return 1;
    }
    Storage::SetChangeListener(&PersistAfterChange);
    // 0: on the browser's animation frames; false: return, the page goes on after main.
    emscripten_set_main_loop_arg(&StepPage, page, 0, false);
    return 0;
}

} // namespace rimshot

// What the page calls (window.rimshot in web/page.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* rimshot_dump_state() {
    return rimshot::page != nullptr ? rimshot::page->DumpState() : "null";
}

EMSCRIPTEN_KEEPALIVE void rimshot_press_back() {
    if (rimshot::page != nullptr) {
        rimshot::page->AskBack();
    }
}

EMSCRIPTEN_KEEPALIVE void rimshot_press(const char* control) {
    if (rimshot::page != nullptr && control != nullptr) {
        rimshot::page->AskPress(control);
    }
}

// What WebFrameTimer::Read answers (0 last, 1 mean, 2 slowest, 3 how many), for page.js.
EMSCRIPTEN_KEEPALIVE double rimshot_frame_time(int which) {
    if (rimshot::page == nullptr) {
        return 0.0;
    }
    return rimshot::page->Timer().Read(which);
}

} // extern "C"

#endif
