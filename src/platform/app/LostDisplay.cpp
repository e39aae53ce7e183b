#include "platform/app/LostDisplay.h"

#include "platform/core/Log.h"

#include <SDL_syswm.h>

#include <atomic>
#include <dlfcn.h>
#include <string>

namespace rimshot {

namespace {

std::atomic<bool> displayLost{false};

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

// SDL loads Xlib itself, so its functions are looked up in the copy already loaded.
template <class Function>
Function FindInXlib(void* xlib, const char* name) {
    return reinterpret_cast<Function>(dlsym(xlib, name));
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
    const auto setErrorHandler = FindInXlib<SetErrorHandler>(xlib, "XSetErrorHandler");
    const auto setIOErrorHandler = FindInXlib<SetIOErrorHandler>(xlib, "XSetIOErrorHandler");
    // Xlib 1.7 and later; without it a broken connection still ends the program at once.
    const auto setIOErrorExitHandler = FindInXlib<SetIOErrorExitHandler>(xlib, "XSetIOErrorExitHandler");
    if (setErrorHandler != nullptr) {
        setErrorHandler(&OnRequestFailed);
    }
    if (setIOErrorHandler != nullptr && setIOErrorExitHandler != nullptr) {
        setIOErrorHandler(&OnConnectionBroken);
        setIOErrorExitHandler(info.info.x11.display, &KeepRunningAfterConnectionBroke, nullptr);
    }
    dlclose(xlib);
#else
    static_cast<void>(window);
#endif
}

bool DisplayWasLost() {
    return displayLost.load();
}

} // namespace rimshot
