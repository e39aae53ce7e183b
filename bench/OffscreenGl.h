#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace rimshot {
class GlRenderer;
}

namespace rimshot::bench {

// The phone's full screen, which the drawing benchmarks draw at unless RIMSHOT_BENCH_SIZE=WxH asks for
// another (tools/bench runs them at two sizes).
inline constexpr int kScreenWidth = 1080;
inline constexpr int kScreenHeight = 1920;

// One hidden phone-sized window and GL ES 2 context for the whole run, on SDL's offscreen driver: no
// display needed. Made on first use and kept until the process ends, since the driver lets go of its
// state only then; the reference stays valid that long.
class OffscreenGl {
public:
    static const OffscreenGl& Shared();

    // The window's size in pixels, which every drawing benchmark draws at.
    int Width() const { return width; }
    int Height() const { return height; }
    void* Window() const { return window; }

    bool Ready() const { return context != nullptr; }
    // Why no context could be made (empty when Ready).
    const std::string& Problem() const { return problem; }
    // The GL implementation's name ("none" without a context): it decides most drawing figures.
    std::string RendererName() const;

private:
    OffscreenGl();
    void Open();

    void* window = nullptr;
    void* context = nullptr;
    int width = kScreenWidth;
    int height = kScreenHeight;
    std::string problem;
};

// A renderer on the shared context; null, with the benchmark marked skipped and why, when there is none.
std::unique_ptr<GlRenderer> RendererOrSkip(benchmark::State& state);

} // namespace rimshot::bench
