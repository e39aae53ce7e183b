// Cost of drawing one busy frame at the phone's full 1080 × 1920 (or the size RIMSHOT_BENCH_SIZE asks for): a
// field of sprites, lines, particles, world texts and an interface panel, through the GL ES 2 renderer, with
// and without the post effects.
// Each benchmark reports milliseconds per frame (update, collection, drawing, and glFinish so the GPU's
// share is counted), the GL draw calls per frame and the heap allocations per frame in the steady state
// (goal: 0).

#include "OffscreenGl.h"
#include "content/art/ArtLibrary.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameDrawing.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostEffects.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "support/AllocationCounter.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rimshot::bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120; // long enough for the particle pools to fill

constexpr int kBackdropDiscs = 20;
constexpr int kPlatforms = 40;
constexpr int kSpikesPerPlatform = 5;
constexpr int kBalls = 40; // 20 + 40 × (1 + 5) + 40 = 300 sprites
constexpr int kLines = 20;
constexpr int kPointsPerLine = 10;
constexpr int kParticleSystems = 2;
constexpr int kParticlesPerSystem = 100;
constexpr int kTexts = 30;

constexpr glm::vec4 kInk{0.16f, 0.18f, 0.26f, 1.0f};
constexpr glm::vec4 kCream{0.98f, 0.95f, 0.88f, 1.0f};
constexpr glm::vec4 kCoral{0.96f, 0.45f, 0.42f, 1.0f};
constexpr glm::vec4 kTeal{0.22f, 0.72f, 0.70f, 1.0f};
constexpr glm::vec4 kGold{0.98f, 0.78f, 0.30f, 1.0f};
constexpr glm::vec4 kPlum{0.45f, 0.32f, 0.62f, 1.0f};

std::shared_ptr<Sprite> Art(std::string_view name) {
    return ArtLibrary::Get().Sprite(name);
}

// A number from 0 to 1 that changes a lot from one i to the next: spreads things over the view without
// a random source.
float Scatter(int i, float salt) {
    const float x = std::sin(static_cast<float>(i) * 12.9898f + salt * 78.233f) * 43758.5453f;
    return x - std::floor(x);
}

// A point inside the camera's view (5.6 × 10 world units about the origin), a margin in from its edges.
glm::vec3 InView(int i, float salt) {
    return {(Scatter(i, salt) - 0.5f) * 4.8f, (Scatter(i, salt + 1.0f) - 0.5f) * 9.0f, 0.0f};
}

SpriteRenderer& AddSprite(Scene& scene, std::string_view art, glm::vec3 position, float scale,
                          glm::vec4 color, const char* layer, int order, Transform* parent = nullptr) {
    SceneObject& object = scene.CreateObject("Sprite", parent);
    object.transform.SetLocalPosition(position);
    object.transform.SetLocalScale(glm::vec3(scale));
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sprite = Art(art);
    sprite.color = color;
    sprite.SetSortingLayer(layer);
    sprite.sortingOrder = order;
    return sprite;
}

void BuildCamera(Scene& scene, bool withPost) {
    SceneObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>().backgroundColor = kInk;
    if (withPost) {
        camera.AddComponent<PostProcessLayer>();
        auto& volume = scene.CreateObject("Post Volume").AddComponent<PostProcessVolume>();
        volume.bloomIntensity = 0.3f;
        volume.chromaticAberrationIntensity = 0.3f;
    }
}

// Faded discs behind everything, platforms (a disc in the spreading material ringed by spikes, as the
// game builds them: children of the disc, so spikes and discs are created interleaved) and balls in front.
void BuildSprites(Scene& scene) {
    for (int i = 0; i < kBackdropDiscs; ++i) {
        AddSprite(scene, "circle", InView(i, 0.0f), 1.0f + 1.5f * Scatter(i, 2.0f),
                  {kPlum.r, kPlum.g, kPlum.b, 0.35f}, "Background", 0);
    }
    auto spread = std::make_shared<Material>("Spread");
    spread->SetColor("_Color", kTeal);
    spread->SetColor("_ColorExpand", kCoral);
    for (int i = 0; i < kPlatforms; ++i) {
        SpriteRenderer& disc = AddSprite(scene, "circle", InView(i, 10.0f), 0.5f + 0.3f * Scatter(i, 11.0f),
                                         glm::vec4(1.0f), "Middle", 1);
        disc.SetSharedMaterial(spread);
        for (int s = 0; s < kSpikesPerPlatform; ++s) {
            const float angle = glm::radians(360.0f / kSpikesPerPlatform * static_cast<float>(s));
            SpriteRenderer& spike =
                AddSprite(scene, "spike", {0.5f * std::cos(angle), 0.5f * std::sin(angle), 0.0f}, 0.3f,
                          kCream, "Middle", 0, &disc.GetTransform());
            spike.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, glm::degrees(angle) - 90.0f});
        }
    }
    for (int i = 0; i < kBalls; ++i) {
        AddSprite(scene, "circle", InView(i, 20.0f), 0.2f + 0.2f * Scatter(i, 21.0f),
                  i % 2 == 0 ? kGold : kCoral, "Front", 0);
    }
}

void BuildLines(Scene& scene) {
    for (int i = 0; i < kLines; ++i) {
        auto& line = scene.CreateObject("Line").AddComponent<LineRenderer>();
        std::array<glm::vec3, kPointsPerLine> points{};
        // A wave 1.5 units long, centred on a point in view.
        const glm::vec3 start = InView(i, 30.0f) - glm::vec3(0.75f, 0.0f, 0.0f);
        for (int p = 0; p < kPointsPerLine; ++p) {
            const float along = static_cast<float>(p) / (kPointsPerLine - 1);
            points[p] =
                start + glm::vec3(along * 1.5f, 0.3f * std::sin(along * 9.0f + static_cast<float>(i)), 0);
        }
        line.SetPositions(points);
        line.widthCurve =
            KeyCurve({{0.0f, 0.25f, 0.0f, 0.0f}, {0.5f, 0.12f, 0.0f, 0.0f}, {1.0f, 0.04f, 0.0f, 0.0f}});
        line.startColor = kCream;
        line.endColor = kTeal;
        line.capVertices = i % 2 == 0 ? 4 : 0;
        line.SetSortingLayer("Middle");
    }
}

void BuildParticles(Scene& scene) {
    for (int i = 0; i < kParticleSystems; ++i) {
        SceneObject& emitter = scene.CreateObject("Sparks");
        emitter.transform.SetLocalPosition({i == 0 ? -1.2f : 1.2f, -2.5f, 0.0f});
        auto& particles = emitter.AddComponent<ParticleSystem>();
        particles.SetMaxParticles(kParticlesPerSystem);
        // Born faster than they die, so the pool stays full: a steady count to measure.
        particles.rateOverTime = 150.0f;
        particles.startLifetime = ValueRange(2.0f, 3.0f);
        particles.startSpeed = ValueRange(0.3f, 0.8f);
        particles.startSize = ValueRange(0.08f, 0.2f);
        particles.startColor = kGold;
        particles.shape = EmitterShape::Circle;
        particles.shapeRadius = 0.4f;
        particles.sprite = Art("blur");
        particles.SetSortingLayer("Front");
    }
}

void BuildTexts(Scene& scene) {
    for (int i = 0; i < kTexts; ++i) {
        SceneObject& object = scene.CreateObject("Text");
        object.transform.SetLocalPosition(InView(i, 40.0f));
        auto& text = object.AddComponent<TextRenderer>();
        text.text = i % 3 == 0 ? "Perfect!" : "+" + std::to_string(i + 1);
        text.size = 0.3f + 0.2f * Scatter(i, 41.0f);
        text.color = kCream;
        text.SetSortingLayer("Front");
    }
}

RectTransform& AddElement(Scene& scene, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size) {
    auto& rect = scene.CreateObject("Element", &parent).AddComponent<RectTransform>();
    rect.SetPlacement(anchor, anchor, position, size);
    return rect;
}

UiImage& AddImage(RectTransform& rect, std::string_view art, glm::vec4 color, bool sliced) {
    auto& image = rect.Owner().AddComponent<UiImage>();
    image.sprite = Art(art);
    image.type = sliced ? UiImage::Type::Sliced : UiImage::Type::Simple;
    image.color = color;
    return image;
}

// The demo's panel at the bottom of the screen: a sliced plate, a caption, a slider and three round
// buttons with icons.
void BuildPanel(Scene& scene) {
    SceneObject& root = scene.CreateObject("Interface");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortOrder = 1;

    RectTransform& panel = AddElement(scene, root.transform, {0.5f, 0.0f}, {0, 260}, {900, 420});
    AddImage(panel, "roundedBar", {kCream.r, kCream.g, kCream.b, 0.92f}, true);
    Transform& inPanel = panel.GetTransform();

    auto& caption =
        AddElement(scene, inPanel, {0.5f, 1.0f}, {0, -60}, {800, 80}).Owner().AddComponent<UiText>();
    caption.text = "Best 128";
    caption.fontSize = 52;
    caption.color = kInk;

    RectTransform& track = AddElement(scene, inPanel, {0.5f, 0.5f}, {0, 10}, {760, 44});
    AddImage(track, "roundedBar", {kInk.r, kInk.g, kInk.b, 0.25f}, true);
    RectTransform& fill = AddElement(scene, track.GetTransform(), {0, 0}, {0, 0}, {0, 0});
    fill.SetAnchors({0, 0}, {0.6f, 1});
    fill.SetOffsets({0, 0}, {0, 0});
    AddImage(fill, "roundedBar", kTeal, true);

    const std::array<std::string_view, 3> icons{"iconPlay", "iconSoundOn", "iconSettings"};
    for (size_t i = 0; i < icons.size(); ++i) {
        RectTransform& button = AddElement(scene, inPanel, {0.5f, 0.0f},
                                           {(static_cast<float>(i) - 1.0f) * 220.0f, 90}, {150, 150});
        AddImage(button, "circle", i == 0 ? kCoral : kPlum, false);
        AddImage(AddElement(scene, button.GetTransform(), {0.5f, 0.5f}, {0, 0}, {90, 90}), icons[i],
                 glm::vec4(1.0f), false);
    }
}

void BuildRenderScene(Scene& scene, bool withPost) {
    SortingLayers::Set({"Background", "Default", "Middle", "Front"});
    ArtLibrary::Get().DrawAll();
    BuildCamera(scene, withPost);
    BuildSprites(scene);
    BuildLines(scene);
    BuildParticles(scene);
    BuildTexts(scene);
    BuildPanel(scene);
}

int LiveParticles(const Scene& scene) {
    std::vector<ParticleSystem*> systems;
    scene.FindObjectsOfType(systems);
    int live = 0;
    for (const ParticleSystem* system : systems) {
        live += system->ParticleCount();
    }
    return live;
}

void RenderMeasured(benchmark::State& state, bool withPost) {
    std::unique_ptr<GlRenderer> renderer = RendererOrSkip(state);
    if (renderer == nullptr) {
        return;
    }
    RegisterDrawSource(&Canvas::CollectCanvases);
    Scene scene;
    scene.screen.width = OffscreenGl::Shared().Width();
    scene.screen.height = OffscreenGl::Shared().Height();
    scene.Load([withPost](Scene& s) { BuildRenderScene(s, withPost); });

    DrawList list;
    const auto drawFrame = [&] {
        RunFrame(scene, kFrame);
        CollectFrame(scene, list);
        renderer->Draw(RenderView::Of(scene), list);
        glFinish();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        drawFrame(); // warm up: starts, texture uploads, buffer growth, particle pools filling
    }
    const testing::AllocationCounter counter;
    long frames = 0;
    for (auto _ : state) {
        drawFrame();
        ++frames;
    }
    const uint64_t allocations = counter.Count();
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["draw_calls"] = renderer->LastDrawCalls();
    state.counters["particles"] = LiveParticles(scene);
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
    // The GL implementation decides most of these figures, so the report names it.
    state.SetLabel(OffscreenGl::Shared().RendererName());
}

void render_frame(benchmark::State& state) {
    RenderMeasured(state, true);
}

void render_frame_no_post(benchmark::State& state) {
    RenderMeasured(state, false);
}

// Wall time: the GL driver may draw on threads of its own, which this thread's CPU time leaves out.
BENCHMARK(render_frame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(render_frame_no_post)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace rimshot::bench

BENCHMARK_MAIN();
