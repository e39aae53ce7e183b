// The floors of a drawn frame on the same offscreen GL ES 2 backend as play_bench's drawn frames, at the
// same size (RIMSHOT_BENCH_SIZE): what a frame costs before the game draws anything.
//   floor_clear_swap: clear the screen and present it.
//   floor_quad_swap: clear, one full-screen textured quad, present.
// Each frame ends with glFinish, as the game's drawn frames do; counters median_us and p99_us.

#include "FrameTimes.h"
#include "OffscreenGl.h"
#include "platform/render/GlProgram.h"
#include "platform/render/shaders/PostShaders.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

namespace rimshot::bench {
namespace {

constexpr int kWarmUpFrames = 30;
constexpr int kTextureSize = 256;

// The quad reads its texture once a pixel, as a plain sprite does.
constexpr const char* kQuadFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv);
}
)";

// A textured quad over the whole screen: its program, vertices and a small texture, bound and ready.
class FullScreenQuad {
public:
    bool Make() {
        if (!program.Build("FloorQuad", shaders::kFullScreenVertex, kQuadFragment)) {
            return false;
        }
        glUseProgram(program.Name());
        glUniform1i(program.Uniforms().texture, 0);
        MakeTexture();
        MakeVertices();
        return glGetError() == GL_NO_ERROR;
    }
    void Draw() const { glDrawArrays(GL_TRIANGLE_STRIP, 0, 4); }

private:
    // A soft checker, so that the texture is read and filtered as a sprite's would be.
    void MakeTexture() {
        std::vector<uint32_t> pixels(kTextureSize * kTextureSize);
        for (int y = 0; y < kTextureSize; ++y) {
            for (int x = 0; x < kTextureSize; ++x) {
                pixels[y * kTextureSize + x] = ((x / 32 + y / 32) % 2 == 0) ? 0xff3a2e28u : 0xffd8c8b0u;
            }
        }
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTextureSize, kTextureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
    }
    void MakeVertices() {
        constexpr std::array<float, 8> corners{-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(kAttributePosition);
        glVertexAttribPointer(kAttributePosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    }

    GlProgram program;
    GLuint texture = 0;
    GLuint buffer = 0;
};

template <class DrawFrame>
void MeasureSwappedFrames(benchmark::State& state, DrawFrame drawFrame) {
    const OffscreenGl& gl = OffscreenGl::Shared();
    auto* window = static_cast<SDL_Window*>(gl.Window());
    glViewport(0, 0, gl.Width(), gl.Height());
    glClearColor(0.16f, 0.18f, 0.26f, 1.0f);
    const auto frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        drawFrame();
        SDL_GL_SwapWindow(window);
        glFinish();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        frame();
    }
    FrameTimes times;
    for (auto _ : state) {
        const FrameTimes::Clock::time_point start = FrameTimes::Clock::now();
        frame();
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        times.Add(seconds);
    }
    times.Report(state);
    state.SetLabel(gl.RendererName() + " " + std::to_string(gl.Width()) + "x" + std::to_string(gl.Height()));
}

bool ContextOrSkip(benchmark::State& state) {
    const OffscreenGl& gl = OffscreenGl::Shared();
    if (!gl.Ready()) {
        state.SkipWithError(gl.Problem().c_str());
    }
    return gl.Ready();
}

void floor_clear_swap(benchmark::State& state) {
    if (ContextOrSkip(state)) {
        MeasureSwappedFrames(state, [] {});
    }
}

void floor_quad_swap(benchmark::State& state) {
    if (!ContextOrSkip(state)) {
        return;
    }
    FullScreenQuad quad;
    if (!quad.Make()) {
        state.SkipWithError("the quad's shader or texture does not build on this GL");
        return;
    }
    MeasureSwappedFrames(state, [&quad] { quad.Draw(); });
}

BENCHMARK(floor_clear_swap)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3600);
BENCHMARK(floor_quad_swap)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3600);

} // namespace
} // namespace rimshot::bench

BENCHMARK_MAIN();
