/*
 * Sets up one hidden SDL window with a GL ES 2 context for the drawing benchmarks to share. The
 * first call to Shared() runs Open(), which ends with a context or with the reason in problem.
 * Callers test Ready() first, as RendererOrSkip() does before it creates a renderer.
 */
#include "OffscreenGl.h"

#include "platform/core/SystemAllocations.h"
#include "platform/render/GlRenderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace rimshot::bench {

namespace {

// RIMSHOT_BENCH_SIZE=WxH, where given and sensible; false leaves the phone's full screen.
bool AskedSize(int& width, int& height) {
    const char* asked = std::getenv("RIMSHOT_BENCH_SIZE");
    int w = 0;
    int h = 0;
    char rest = 0;
    // The trailing %c catches leftovers: "720x1280" fills two fields and passes, "720x1280p" fills
    // three and "720" one, so both fail.
    if (asked == nullptr || std::sscanf(asked, "%dx%d%c", &w, &h, &rest) != 2 || w < 1 || h < 1 || w > 8192 ||
        h > 8192) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace

const OffscreenGl& OffscreenGl::Shared() {
    static const OffscreenGl* const shared = new OffscreenGl();
    return *shared;
}

OffscreenGl::OffscreenGl() {
    // A named local, so it lasts until Open() has returned.
    const IgnoringSystemAllocations driverOwnsThese;
    Open();
}

void OffscreenGl::Open() {
    // Unset keeps the default size; a malformed value stops here, so no figure is reported at a
    // size nobody asked for.
    if (std::getenv("RIMSHOT_BENCH_SIZE") != nullptr && !AskedSize(width, height)) {
        problem = "RIMSHOT_BENCH_SIZE is not WxH (pixels, 1 to 8192)";
        return;
    }
    // Must precede SDL_InitSubSystem, which picks the video driver; the 1 overrides a value
    // already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem = std::string("SDL video does not start: ") + SDL_GetError();
        return;
    }
    // SDL reads these attributes when it creates the window and context, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* opened =
        SDL_CreateWindow("Rimshot bench", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    window = opened;
    context = opened != nullptr ? SDL_GL_CreateContext(opened) : nullptr;
    // Also covers a failed window, whose error SDL_GetError() still holds.
    if (context == nullptr) {
        problem = std::string("no GL ES 2 context can be made here: ") + SDL_GetError();
    }
}

std::string OffscreenGl::RendererName() const {
    const auto* name = Ready() ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : nullptr;
    return name != nullptr ? name : "none";
}

std::unique_ptr<GlRenderer> RendererOrSkip(benchmark::State& state) {
    const OffscreenGl& context = OffscreenGl::Shared();
    if (!context.Ready()) {
        state.SkipWithError(context.Problem().c_str());
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create();
    if (renderer == nullptr) {
        state.SkipWithError("the renderer's shaders do not build on this GL");
    }
    return renderer;
}

} // namespace rimshot::bench
