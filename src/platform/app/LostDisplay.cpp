#include "platform/app/LostDisplay.h"

#include "platform/core/Log.h"

#include <SDL_syswm.h>

#include <atomic>
#include <csignal>
#include <dlfcn.h>
#include <string>

namespace rimshot {

namespace {

std::atomic<bool> displayLost{false};

// The window's XCB connection, which the GL driver draws through, and XCB's check of it.
using ConnectionHasError = int (*)(void*);
void* connection = nullptr;
ConnectionHasError connectionHasError = nullptr;

void NoteLoss(const std::string& why) {
    if (!displayLost.exchange(true)) {
        Log::Warning("The window is gone (" + why + "): saving and quitting.");
    }
}

#if defined(SDL_VIDEO_DRIVER_X11)

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IOErrorHandler = int (*)(Display*);
using IOErrorExitHandler = void (*)(Display*, void*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
using SetIOErrorExitHandler = void (*)(Display*, IOErrorExitHandler, void*);

// A failed request: the window or its drawable was destroyed from outside, or the connection is unusable.
int OnRequestFailed(Display* /*display*/, XErrorEvent* error) {
    NoteLoss("X request failed with error " + std::to_string(error->error_code));
    return 0;
}

int OnConnectionBroken(Display* /*display*/) {
    NoteLoss("the X server connection broke");
    return 0;
}

// Returning from here, instead of exiting, leaves the connection marked dead: later calls on it fail quietly.
void KeepRunningAfterConnectionBroke(Display* /*display*/, void* /*data*/) {}

// SDL loads Xlib (and the GL driver XCB) itself, so their functions are looked up in the copies loaded.
template <class Function>
Function FindLoaded(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

// The GL driver presents through XCB, which notes a broken connection without telling Xlib; presenting on
// it again can spin for ever, so the check comes before every frame is shown.
void WatchConnection(Display* display) {
    void* xlibXcb = dlopen("libX11-xcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (xlibXcb != nullptr && xcb != nullptr) {
        const auto getConnection = FindLoaded<void* (*)(Display*)>(xlibXcb, "XGetXCBConnection");
        connectionHasError = FindLoaded<ConnectionHasError>(xcb, "xcb_connection_has_error");
        connection = getConnection != nullptr ? getConnection(display) : nullptr;
    }
    for (void* library : {xlibXcb, xcb}) {
        if (library != nullptr) {
            dlclose(library);
        }
    }
}

#endif

} // namespace

void WatchForLostDisplay(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr) {
        Log::Debug("Xlib is not loaded: a lost display ends the program at once");
        return;
    }
    const auto setErrorHandler = FindLoaded<SetErrorHandler>(xlib, "XSetErrorHandler");
    const auto setIOErrorHandler = FindLoaded<SetIOErrorHandler>(xlib, "XSetIOErrorHandler");
    // Xlib 1.7 and later; without it a broken connection still ends the program at once.
    const auto setIOErrorExitHandler = FindLoaded<SetIOErrorExitHandler>(xlib, "XSetIOErrorExitHandler");
    if (setErrorHandler != nullptr) {
        setErrorHandler(&OnRequestFailed);
    }
    if (setIOErrorHandler != nullptr && setIOErrorExitHandler != nullptr) {
        setIOErrorHandler(&OnConnectionBroken);
        setIOErrorExitHandler(info.info.x11.display, &KeepRunningAfterConnectionBroke, nullptr);
    }
    dlclose(xlib);
    WatchConnection(info.info.x11.display);
    // Writing to a server that has gone raises SIGPIPE, which would end the program before the loss is seen.
    std::signal(SIGPIPE, SIG_IGN);
#else
    static_cast<void>(window);
#endif
}

void StopWatchingForLostDisplay() {
    connection = nullptr;
}

bool DisplayWasLost() {
    if (!displayLost.load() && connection != nullptr && connectionHasError != nullptr &&
        connectionHasError(connection) != 0) {
        NoteLoss("the X server connection broke");
    }
    return displayLost.load();
}

} // namespace rimshot
