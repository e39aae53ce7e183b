#include "platform/app/PreservedSwap.h"

#ifndef __EMSCRIPTEN__
#include <EGL/egl.h>
#endif

namespace rimshot {

#ifdef __EMSCRIPTEN__

// A page's canvas is cleared after each frame it shows unless it was made to keep its drawing buffer.
bool PreserveBackBufferAcrossSwaps() {
    return false;
}

#else

namespace {

bool ConfigOffersPreservedSwaps(EGLDisplay display, EGLSurface surface) {
    EGLint configId = 0;
    if (eglQuerySurface(display, surface, EGL_CONFIG_ID, &configId) != EGL_TRUE) {
        return false;
    }
    const EGLint wanted[] = {EGL_CONFIG_ID, configId, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    EGLint surfaceTypes = 0;
    return eglChooseConfig(display, wanted, &config, 1, &found) == EGL_TRUE && found == 1 &&
           eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &surfaceTypes) == EGL_TRUE &&
           (surfaceTypes & EGL_SWAP_BEHAVIOR_PRESERVED_BIT) != 0;
}

} // namespace

bool PreserveBackBufferAcrossSwaps() {
    // Without a current EGL surface (another windowing layer), nothing is known of the swap.
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE ||
        !ConfigOffersPreservedSwaps(display, surface)) {
        return false;
    }
    EGLint behaviour = 0;
    return eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) == EGL_TRUE &&
           eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) == EGL_TRUE &&
           behaviour == EGL_BUFFER_PRESERVED;
}

#endif

} // namespace rimshot
