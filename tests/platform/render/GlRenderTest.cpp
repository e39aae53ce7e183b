/*
 * Draws small scenes with the real GlRenderer on a hidden GL ES 2 context and checks the pixels
 * read back. The context is opened once and shared; the fixture makes a new renderer and resets
 * the shader globals for each test, or skips it where no context can be made. Usually a test fills
 * a DrawList, Render sorts, draws and reads the frame, and ColorNear compares single pixels. Some
 * tests instead compare two whole frames that were drawn by different routes and must agree.
 */
#include "platform/core/SystemAllocations.h"
#include "platform/render/GlPostProcess.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Screenshot.h"

#include <SDL.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace rimshot {
namespace {

constexpr int kSize = 256;
// The test camera sees 10 × 10 world units around (10, 20): one world unit is 25.6 pixels.
constexpr glm::vec2 kCameraAt{10.0f, 20.0f};
// The view runs from (5, 15) to (15, 25).
constexpr float kHalfView = 5.0f;

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};
const glm::vec4 kYellow{1, 1, 0, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kBlack{0, 0, 0, 1};

// One hidden window and GL ES context for every test, on the offscreen driver: no display needed. It is
// made on first use and kept until the process ends, since the driver lets go of its state only then.
class GlContext {
public:
    // A static local is initialized once, so the first test to ask opens the context and the later
    // ones share it, or its failure. The object is never deleted, so nothing closes the context at
    // exit.
    static const GlContext& Shared() {
        static const GlContext* const context = new GlContext();
        return *context;
    }

    bool Ready() const { return context != nullptr; }
    const std::string& Problem() const { return problem; }

private:
    GlContext() {
        const IgnoringSystemAllocations driverOwnsThese;
        Open();
    }

    void Open() {
        // SDL reads this when video starts, so it has to be set before SDL_InitSubSystem. The 1
        // replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            problem = std::string("SDL video does not start: ") + SDL_GetError();
            return;
        }
        // The attributes apply to windows created afterwards, so they come before
        // SDL_CreateWindow. The mask draws need the stencil bits.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_Window* window =
            SDL_CreateWindow("GlRenderTest", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        // SDL_GL_CreateContext also makes the context current, and it stays so: the tests call GL
        // without making it current again.
        context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        if (context == nullptr) {
            problem = std::string("no GL ES 2 context can be made here: ") + SDL_GetError();
        }
    }

    SDL_GLContext context = nullptr;
    std::string problem;
};

class GlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const GlContext& context = GlContext::Shared();
        if (!context.Ready()) {
            GTEST_SKIP() << "Skipped: " << context.Problem();
        }
        // The globals outlive a test, so a spread left running by one would recolor the next. They
        // are reset before and after each test.
        ShaderGlobals::Reset();
        renderer = GlRenderer::Create();
        ASSERT_NE(renderer, nullptr);
        // Matrices apply right to left: the camera's position moves to the origin first, then the
        // 10 × 10 units around it are scaled to clip space.
        view.worldToClip = glm::ortho(-kHalfView, kHalfView, -kHalfView, kHalfView, -1000.0f, 1000.0f) *
                           glm::translate(glm::mat4(1.0f), glm::vec3(-kCameraAt, 0.0f));
        view.clearColor = kBlack;
        view.width = kSize;
        view.height = kSize;
    }
    // GoogleTest calls this after a skipped or failed SetUp too, when renderer may still be null;
    // reset does nothing then.
    void TearDown() override {
        renderer.reset();
        ShaderGlobals::Reset();
    }

    // Draws the list (sorting it first) and reads the frame back.
    Image Render(DrawList& list) {
        list.SortAndBatch();
        renderer->Draw(view, list);
        return ReadFramebuffer(kSize, kSize);
    }

    // Works on pixel edges, not centres: pixel 0 is the view's left or bottom edge and 256 its
    // right or top one. A quad between two converted whole pixels covers just the pixels between
    // them.
    static glm::vec2 ToWorld(glm::vec2 pixel) {
        return kCameraAt - kHalfView + pixel * (2.0f * kHalfView / kSize);
    }
    // The camera's position gives 5 × 25.6 = 128 on both axes, and one unit left of it 4 × 25.6 =
    // 102.4, so 102. With a plain cast, points just left of the view would land in pixel 0 too.
    static glm::ivec2 ToPixel(glm::vec2 world) {
        const glm::vec2 p = (world - kCameraAt + kHalfView) * (kSize / (2.0f * kHalfView));
        return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
    }

    std::unique_ptr<GlRenderer> renderer;
    RenderView view;
};

// The second argument is the sorting layer. It sets the order within a pass and keeps draws on
// different layers in commands of their own.
DrawKey Key(DrawPass pass, int layer = 0, const Material* material = nullptr,
            const Texture* texture = nullptr, MaskMode mask = MaskMode::None) {
    DrawKey key;
    key.pass = pass;
    key.sortingLayer = layer;
    key.material = material;
    key.texture = texture;
    key.mask = mask;
    return key;
}

// A rectangle from min to max (world units or pixels, as the pass has it), the whole texture on it.
void AddRect(DrawList& list, const DrawKey& key, glm::vec2 min, glm::vec2 max, glm::vec4 color = kWhite) {
    // Beginning the same key again doesn't cost another command: the test with 20000 quads ends up
    // with one.
    list.Begin(key);
    list.AddQuad({{min.x, min.y, 0}, {0, 0}, color}, {{max.x, min.y, 0}, {1, 0}, color},
                 {{max.x, max.y, 0}, {1, 1}, color}, {{min.x, max.y, 0}, {0, 1}, color});
}

::testing::AssertionResult ColorNear(const Image& image, glm::ivec2 pixel, glm::vec4 expected,
                                     float tolerance = 0.03f) {
    const glm::vec4 actual = image.At(pixel.x, pixel.y);
    // Alpha is left out of the comparison. The default tolerance of 0.03 is a bit over 7 steps of
    // 255, room for rounding but not for a wrong color.
    for (int c = 0; c < 3; ++c) {
        if (std::abs(actual[c] - expected[c]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << pixel.x << ", " << pixel.y << ") is (" << actual.r << ", " << actual.g
                   << ", " << actual.b << "), expected (" << expected.r << ", " << expected.g << ", "
                   << expected.b << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// A disc filling its square: opaque inside the inscribed circle, transparent outside.
std::shared_ptr<Texture> DiscTexture() {
    constexpr int size = 64;
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from texel centres. The radius is 32 texels, so the corner texel, 31.5 ×
            // 1.41 = 44.5 away, is outside.
            const float dx = x + 0.5f - size / 2.0f;
            const float dy = y + 0.5f - size / 2.0f;
            image.Set(x, y, std::hypot(dx, dy) <= size / 2.0f ? kWhite : glm::vec4(1, 1, 1, 0));
        }
    }
    return std::make_shared<Texture>(std::move(image));
}

TEST_F(GlRenderTest, PassesAndSortingLayersDrawBackToFrontWithOneCallPerCommand) {
    DrawList list;
    // Submitted front first, so that only sorting can put them right.
    AddRect(list, Key(DrawPass::Overlay), {0, 0}, {32, 32}, kWhite);
    AddRect(list, Key(DrawPass::World, 1), kCameraAt + glm::vec2(-2, -2), kCameraAt + glm::vec2(2, 2),
            kGreen);
    AddRect(list, Key(DrawPass::World, 0), kCameraAt + glm::vec2(-4, -4), kCameraAt, kRed);
    AddRect(list, Key(DrawPass::Background), {0, 0}, {kSize, kSize}, kBlue);
    const Image image = Render(list);

    EXPECT_TRUE(ColorNear(image, ToPixel(kCameraAt + glm::vec2(-1, -1)), kGreen))
        << "green's layer is in front";
    EXPECT_TRUE(ColorNear(image, ToPixel(kCameraAt + glm::vec2(-3, -3)), kRed));
    EXPECT_TRUE(ColorNear(image, ToPixel(kCameraAt + glm::vec2(1, 1)), kGreen));
    EXPECT_TRUE(ColorNear(image, ToPixel(kCameraAt + glm::vec2(3, 3)), kBlue))
        << "the background shows around";
    EXPECT_TRUE(ColorNear(image, {10, 10}, kWhite)) << "the overlay is on top of the world";
    EXPECT_EQ(renderer->LastDrawCalls(), static_cast<int>(list.Commands().size()));
    EXPECT_EQ(list.Commands().size(), 4u);
}

TEST_F(GlRenderTest, InsideMaskShowsOnlyWithinTheMaskCircleWithAndWithoutPostEffects) {
    const std::shared_ptr<Texture> disc = DiscTexture();
    for (const bool post : {false, true}) {
        // The faintest aberration that is drawn sends the world through the offscreen picture.
        view.post = post ? PostEffectSettings{0.0f, 2.0f * kFaintestEffect} : PostEffectSettings{};
        DrawList list;
        // The texture makes the mask a circle of 4 units. (2.6, 2.6) is 3.7 from its centre, so
        // inside; (3.2, 3.2) is 4.5 away, so outside, though still in the square. A mask taken
        // from the quad alone would show white there.
        AddRect(list, Key(DrawPass::World, 0, nullptr, disc.get(), MaskMode::WriteMask), kCameraAt - 4.0f,
                kCameraAt + 4.0f);
        AddRect(list, Key(DrawPass::World, 1, nullptr, nullptr, MaskMode::InsideMask), kCameraAt - 5.0f,
                kCameraAt + 5.0f, kWhite);
        // The mask is cleared for the overlay: this one has nothing to show through.
        AddRect(list, Key(DrawPass::Overlay, 0, nullptr, nullptr, MaskMode::InsideMask), {0, 0},
                {kSize, kSize}, kRed);
        const Image image = Render(list);
        const char* label = post ? "through post effects" : "straight";

        // If the world's mask were still there for the overlay, the overlay's red would lie over
        // this white.
        EXPECT_TRUE(ColorNear(image, ToPixel(kCameraAt), kWhite)) << label;
        EXPECT_TRUE(ColorNear(image, ToPixel(kCameraAt + glm::vec2(2.6f, 2.6f)), kWhite))
            << label << ": inside";
        EXPECT_TRUE(ColorNear(image, ToPixel(kCameraAt + glm::vec2(3.2f, 3.2f)), kBlack))
            << label << ": in the mask's square but outside its circle";
        EXPECT_TRUE(ColorNear(image, ToPixel(kCameraAt + glm::vec2(-4.6f, 0.0f)), kBlack))
            << label << ": outside the mask";
    }
}

TEST_F(GlRenderTest, AFlatFullScreenBackgroundDrawsAsTheClearStraightAndThroughPostEffects) {
    Material backdrop;
    // Times the quad's green this gives (0, 0.5, 0), which neither color is alone, so a clear that
    // forgot one of them would show.
    backdrop.SetColor({0.5f, 0.5f, 1.0f, 1.0f});
    for (const bool post : {false, true}) {
        view.post = post ? PostEffectSettings{0.0f, 2.0f * kFaintestEffect} : PostEffectSettings{};
        DrawList list;
        AddRect(list, Key(DrawPass::Background, 0, &backdrop), {0, 0}, {kSize, kSize}, kGreen);
        AddRect(list, Key(DrawPass::World), kCameraAt - 1.0f, kCameraAt + 1.0f, kRed);
        const Image image = Render(list);
        const char* label = post ? "through post effects" : "straight";

        EXPECT_TRUE(ColorNear(image, {2, 2}, {0, 0.5f, 0, 1})) << label;
        EXPECT_TRUE(ColorNear(image, {kSize - 3, kSize - 3}, {0, 0.5f, 0, 1})) << label;
        EXPECT_TRUE(ColorNear(image, ToPixel(kCameraAt), kRed)) << label << ": the world over it";
        // The clear counts as one draw and the world quad as the other. The post effects' own
        // drawing isn't in this number, which is the same on both routes.
        EXPECT_EQ(renderer->LastDrawCalls(), 2) << label;
    }
}

TEST_F(GlRenderTest, MasksOfEarlierFramesAndPassesDoNotShowThroughLaterOnes) {
    // Frame 1 writes the mask over the whole screen in every pass.
    DrawList masks;
    for (const DrawPass pass : {DrawPass::Background, DrawPass::World, DrawPass::Overlay}) {
        const glm::vec2 min = pass == DrawPass::World ? ToWorld({0, 0}) : glm::vec2(0.0f);
        const glm::vec2 max = pass == DrawPass::World ? ToWorld({kSize, kSize}) : glm::vec2(kSize);
        AddRect(masks, Key(pass, 0, nullptr, nullptr, MaskMode::WriteMask), min, max);
    }
    Render(masks);

    // Frame 2: the background writes the mask again; the world and overlay draw inside a mask of their
    // own, which they do not have.
    DrawList list;
    AddRect(list, Key(DrawPass::Background, 0, nullptr, nullptr, MaskMode::WriteMask), {0, 0},
            {kSize, kSize});
    // Nothing in this pass writes a mask, so if the quad showed, it would be through the
    // background's mask or one from the frame before.
    AddRect(list, Key(DrawPass::World, 0, nullptr, nullptr, MaskMode::InsideMask), kCameraAt - 2.0f,
            kCameraAt + 2.0f, kWhite);
    AddRect(list, Key(DrawPass::Overlay, 0, nullptr, nullptr, MaskMode::InsideMask), {0, 0}, {40, 40}, kRed);
    const Image image = Render(list);

    EXPECT_TRUE(ColorNear(image, ToPixel(kCameraAt), kBlack)) << "the world";
    EXPECT_TRUE(ColorNear(image, {20, 20}, kBlack)) << "the overlay";
}

struct SpreadCase {
    float startTime;
    glm::vec4 nearOrigin;
    glm::vec4 farAway;
};

TEST_F(GlRenderTest, SpreadTakesOverFromItsOriginInWorldAndScreenPasses) {
    Material spread("Spread");
    spread.SetColor("_Color", kBlue);
    spread.SetColor("_ColorExpand", kYellow);
    // The origin is the view's bottom-left corner. Left half of the screen: a background quad in pixels;
    // right half: a world quad.
    ShaderGlobals::SetVector("_ExpandFromPos", glm::vec4(kCameraAt - kHalfView, 0, 0));
    const std::vector<SpreadCase> cases{
        {0.3f, kYellow, kBlue},
        {-1.0f, kBlue, kBlue},
        {1.0f, kYellow, kYellow}, // at 1 it covers everything, the far corner too
    };
    for (const SpreadCase& c : cases) {
        ShaderGlobals::SetFloat("_StartTime", c.startTime);
        DrawList list;
        AddRect(list, Key(DrawPass::Background, 0, &spread), {0, 0}, {kSize / 2, kSize});
        AddRect(list, Key(DrawPass::World, 0, &spread), ToWorld({kSize / 2, 0}), ToWorld({kSize, kSize}));
        const Image image = Render(list);

        // Distances from the origin's corner in pixels are 11, 102, 151, 260 and 354 for the five
        // points in turn. At 25.6 pixels a unit the third is 5.9 units out and the fourth 10.2, so
        // at t = 0.3 the rim has to lie between those two.
        EXPECT_TRUE(ColorNear(image, {8, 8}, c.nearOrigin)) << "background, t = " << c.startTime;
        EXPECT_TRUE(ColorNear(image, {100, 20}, c.nearOrigin)) << "background, t = " << c.startTime;
        EXPECT_TRUE(ColorNear(image, {150, 20}, c.nearOrigin)) << "world, t = " << c.startTime;
        EXPECT_TRUE(ColorNear(image, {100, 240}, c.farAway)) << "background, t = " << c.startTime;
        EXPECT_TRUE(ColorNear(image, {250, 250}, c.farAway)) << "world, t = " << c.startTime;
    }
}

// The frame's clear and the spread's disc on it draw what the spread's distance test in every pixel
// draws: a see-through speck drawn first keeps the background from becoming the clear.
TEST_F(GlRenderTest, ASpreadOverTheBackgroundDrawsWhatThePerPixelSpreadDraws) {
    Material spread("Spread");
    spread.SetColor("_Color", {0.2f, 0.3f, 0.5f, 1.0f});
    spread.SetColor("_ColorExpand", {0.9f, 0.6f, 0.1f, 1.0f});
    Material speck;
    // Alpha 0 makes the speck invisible, but layer -1 sorts it first, and only a first draw can
    // become the clear.
    speck.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    const glm::vec4 tint{1.0f, 0.8f, 1.0f, 1.0f};
    ShaderGlobals::SetVector("_ExpandFromPos", glm::vec4(kCameraAt + glm::vec2(-1.3f, 0.7f), 0, 0));
    // With the speck the background goes through the spread shader, without it through the clear
    // and the disc; both should give the same picture.
    const auto frame = [&](bool perPixel) {
        DrawList list;
        if (perPixel) {
            AddRect(list, Key(DrawPass::Background, -1, &speck), {0, 0}, {1, 1});
        }
        AddRect(list, Key(DrawPass::Background, 0, &spread), {0, 0}, {kSize, kSize}, tint);
        return Render(list);
    };
    // The last one covers most of the screen: the clear takes "_ColorExpand" and the ring outside the
    // disc is drawn.
    for (const float startTime : {0.02f, 0.1f, 0.2f}) {
        ShaderGlobals::SetFloat("_StartTime", startTime);
        const Image perPixel = frame(true);
        const Image disc = frame(false);
        // The count is the last frame's, so frame(false) has to be the later of the two calls
        // above.
        EXPECT_EQ(renderer->LastDrawCalls(), 3) << "the clear, the disc and its band at t = " << startTime;

        int differing = 0;
        int largest = 0;
        for (size_t i = 0; i < disc.pixels.size(); ++i) {
            const int difference = std::abs(disc.pixels[i] - perPixel.pixels[i]);
            differing += difference > 0 ? 1 : 0;
            largest = std::max(largest, difference);
        }
        EXPECT_LE(largest, 1) << "t = " << startTime << ", " << differing << " channels differ";
    }
}

TEST_F(GlRenderTest, EffectsTooFaintToSeeDrawTheSamePictureAsNone) {
    const auto frame = [&](PostEffectSettings post) {
        view.post = post;
        DrawList list;
        AddRect(list, Key(DrawPass::World), ToWorld({20, 30}), ToWorld({90, 200}));
        AddRect(list, Key(DrawPass::World), ToWorld({200, 10}), ToWorld({250, 60}), kRed);
        return Render(list);
    };
    const Image plain = frame({});
    const std::vector<PostEffectSettings> faint{
        {kFaintestEffect, 0.0f}, {0.0f, kFaintestEffect}, {kFaintestEffect, kFaintestEffect}};
    for (const PostEffectSettings& post : faint) {
        EXPECT_FALSE(post.Any());
        EXPECT_EQ(frame(post).pixels, plain.pixels)
            << "bloom " << post.bloomIntensity << ", aberration " << post.chromaticAberrationIntensity;
    }
    EXPECT_TRUE((PostEffectSettings{kFaintestEffect * 2.0f, 0.0f}.Any()));
}

// The aberration at a phone's full screen, where taps at 16-bit precision land up to half a texel off.
// Each column of the picture has its own red and each row its own blue, so a pixel's red tells which
// column its red tap read and its blue which row its blue tap read; the taps must read the texels their
// shift points at (pixels whose tap falls near a texel's edge are left out).
TEST_F(GlRenderTest, TheAberrationsShiftedTapsReadTheTexelsTheirShiftPointsAt) {
    constexpr int width = 1080;
    constexpr int height = 1920;
    constexpr float strength = 0.3f;
    // 37 and 53 are odd, so 256 neighbouring columns or rows all get different values: column 1 is
    // 37 and column 7 is 259 - 256 = 3. A tap one texel off therefore reads a clearly different
    // value.
    const auto columnRed = [](int x) { return (x * 37) % 256; };
    const auto rowBlue = [](int y) { return (y * 53) % 256; };
    GlPostProcess post;
    ASSERT_TRUE(post.Build());
    GLuint screen = 0;
    GLuint picture = 0;
    glGenTextures(1, &picture);
    glBindTexture(GL_TEXTURE_2D, picture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &screen);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
    // From here the clears have to go into the scene's picture, which Composite reads later, and
    // not into the framebuffer bound above.
    ASSERT_TRUE(post.BeginScene(width, height));
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear obeys the scissor box and the color mask, so a clear one pixel wide with only red
    // open paints a column without a shader. The rows after it open only blue and leave the reds
    // alone.
    glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (int x = 0; x < width; ++x) {
        glScissor(x, 0, 1, height);
        // An 8-bit channel stores n / 255 as n again, so the values can be compared exactly later.
        glClearColor(static_cast<float>(columnRed(x)) / 255.0f, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glColorMask(GL_FALSE, GL_FALSE, GL_TRUE, GL_FALSE);
    for (int y = 0; y < height; ++y) {
        glScissor(0, y, width, 1);
        glClearColor(0, 0, static_cast<float>(rowBlue(y)) / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Mask and scissor go back to normal before Composite, since leftovers of either could cut its
    // output.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    post.Composite({0.0f, strength}, screen);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // Reads whichever framebuffer is bound, so this relies on Composite leaving the one it was
    // given bound.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &screen);
    glDeleteTextures(1, &picture);

    long checked = 0;
    long wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The shift worked out again in double precision. u and v run from -0.5 to 0.5 about
            // the centre, and scale grows with the square of the distance from it. Red is read
            // nearer the centre and blue further out, so red appears pushed outward and blue
            // inward.
            const double u = (x + 0.5) / width - 0.5;
            const double v = (y + 0.5) / height - 0.5;
            const double scale = (u * u + v * v) * strength * kAberrationScale;
            const double redColumn = (u + 0.5 - u * scale) * width;
            const double blueRow = (v + 0.5 + v * scale) * height;
            // Within 0.02 of a whole number a tap lies at the border of two texels, where rounding
            // decides which one is read. That drops about 4 percent of the positions per axis and
            // leaves some 92 percent of the pixels; the check for 90 percent below keeps the test
            // from passing by skipping too much.
            const auto nearEdge = [](double texel) { return std::abs(texel - std::round(texel)) < 0.02; };
            if (nearEdge(redColumn) || nearEdge(blueRow)) {
                continue;
            }
            const uint8_t* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            // Taps past the border are expected to read the outermost texel. Blue is read further
            // out, so near the top and bottom its row can leave the picture.
            const int column = std::clamp(static_cast<int>(std::floor(redColumn)), 0, width - 1);
            const int row = std::clamp(static_cast<int>(std::floor(blueRow)), 0, height - 1);
            ++checked;
            if (pixel[0] != columnRed(column) || pixel[2] != rowBlue(row)) {
                // Only the first five are spelled out, since a broken tap could fail in up to two
                // million pixels.
                if (++wrong <= 5) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") read red " << int(pixel[0])
                                  << " and blue " << int(pixel[2]) << ", expected column " << column << "'s "
                                  << columnRed(column) << " and row " << row << "'s " << rowBlue(row);
                }
            }
        }
    }
    EXPECT_GT(checked, width * height * 9L / 10);
    EXPECT_EQ(wrong, 0) << "of " << checked << " pixels";
}

struct TextCase {
    bool derivatives;
    float outlineWidth;
    glm::vec4 at01; // colors where the distance field reads 0.1, 0.4 and 0.7
    glm::vec4 at04;
    glm::vec4 at07;
};

TEST_F(GlRenderTest, TextDrawsTheDistanceFieldsInsideAndItsOutline) {
    // A field rising from 0 at the left to 1 at the right, one texel per pixel.
    Image field(kSize, 1);
    // Column x holds the distance x / 255 in its alpha, so a distance is found at 255 times its
    // value: 0.4 is at column 102.
    for (int x = 0; x < kSize; ++x) {
        field.Set(x, 0, {1, 1, 1, x / 255.0f});
    }
    const auto atlas = std::make_shared<Texture>(std::move(field), false);
    Material text("Text");
    text.SetColor("_OutlineColor", kRed);
    const auto pixelAt = [](float distance) {
        return glm::ivec2(static_cast<int>(std::lround(distance * 255)), 8);
    };
    // The inside starts between 0.4 and 0.7 with or without an outline. An outline of 0.5 reaches
    // down past 0.4 but not to 0.1. Both ways of smoothing have to agree at these points.
    const std::vector<TextCase> cases{
        {true, 0.0f, kBlack, kBlack, kWhite},
        {false, 0.0f, kBlack, kBlack, kWhite},
        {true, 0.5f, kBlack, kRed, kWhite},
        {false, 0.5f, kBlack, kRed, kWhite},
    };
    for (const TextCase& c : cases) {
        // The options are taken when a renderer is made, so each case needs a new one.
        GlRendererOptions options;
        options.allowDerivatives = c.derivatives;
        renderer = GlRenderer::Create(options);
        ASSERT_NE(renderer, nullptr);
        text.SetFloat("_OutlineWidth", c.outlineWidth);
        DrawList list;
        AddRect(list, Key(DrawPass::Overlay, 0, &text, atlas.get()), {0, 0}, {kSize, 16});
        const Image image = Render(list);
        const std::string label = std::string(c.derivatives ? "derivatives" : "uniform smoothing") +
                                  ", outline " + std::to_string(c.outlineWidth);

        EXPECT_TRUE(ColorNear(image, pixelAt(0.1f), c.at01)) << label;
        EXPECT_TRUE(ColorNear(image, pixelAt(0.4f), c.at04)) << label;
        EXPECT_TRUE(ColorNear(image, pixelAt(0.7f), c.at07)) << label;
    }
}

TEST_F(GlRenderTest, TexturesUploadOnceAndAgainWhenTheirVersionMoves) {
    Image red(1, 1);
    red.Fill(kRed);
    const auto texture = std::make_shared<Texture>(std::move(red), false);
    const auto frame = [&] {
        DrawList list;
        AddRect(list, Key(DrawPass::Overlay, 0, nullptr, texture.get()), {0, 0}, {kSize, kSize});
        return Render(list);
    };

    EXPECT_TRUE(ColorNear(frame(), {128, 128}, kRed));
    // Counts the last frame alone: 1 at the first use, then 0 while nothing changes.
    EXPECT_EQ(renderer->LastTextureUploads(), 1);
    EXPECT_NE(texture->gpuHandle, 0u);
    EXPECT_TRUE(ColorNear(frame(), {128, 128}, kRed));
    EXPECT_EQ(renderer->LastTextureUploads(), 0);

    Image green(1, 1);
    green.Fill(kGreen);
    // The texture object and its address stay the same, so the key gives no sign of the change;
    // the renderer has to notice the new version.
    texture->Replace(std::move(green));
    EXPECT_TRUE(ColorNear(frame(), {128, 128}, kGreen));
    EXPECT_EQ(renderer->LastTextureUploads(), 1);
}

TEST_F(GlRenderTest, HalfTransparentAndAdditiveBlending) {
    Material additive;
    additive.blend = BlendMode::Additive;
    DrawList list;
    // Lies below both halves. On the left, red at alpha 0.5 takes half of the blue away: (0.5, 0,
    // 0.5). On the right it is added and the blue stays whole: (0.5, 0, 1).
    AddRect(list, Key(DrawPass::Overlay, 0), {0, 0}, {kSize, kSize}, kBlue);
    AddRect(list, Key(DrawPass::Overlay, 1), {0, 0}, {128, kSize}, {1, 0, 0, 0.5f});
    AddRect(list, Key(DrawPass::Overlay, 2, &additive), {128, 0}, {kSize, kSize}, {1, 0, 0, 0.5f});
    const Image image = Render(list);

    EXPECT_TRUE(ColorNear(image, {64, 64}, {0.5f, 0, 0.5f, 1}));
    EXPECT_TRUE(ColorNear(image, {192, 64}, {0.5f, 0, 1, 1}));
}

TEST_F(GlRenderTest, ManyVerticesDrawInPiecesWithSixteenBitIndices) {
    GlRendererOptions options;
    options.allowIntIndices = false;
    renderer = GlRenderer::Create(options);
    ASSERT_NE(renderer, nullptr);
    // 20000 one-pixel quads: 80000 vertices, more than 16-bit indices reach.
    constexpr int columns = 200;
    constexpr int quads = 20000;
    DrawList list;
    list.Begin(Key(DrawPass::Overlay));
    for (int i = 0; i < quads; ++i) {
        // Quad i is pixel (i % 200, i / 200), a block of 200 × 100 pixels, so a lost quad is found
        // by looking at its own pixel.
        const glm::vec2 at(i % columns, i / columns);
        AddRect(list, Key(DrawPass::Overlay), at, at + 1.0f, kWhite);
    }
    const Image image = Render(list);

    ASSERT_EQ(list.Commands().size(), 1u);
    // 16-bit indices reach 65536 vertices, that is 16384 quads. Quads 0 to 16383 fit in the first
    // call and 16384 to 19999 go into the second, so the pixels below include both sides of the
    // seam.
    EXPECT_EQ(renderer->LastDrawCalls(), 2);
    for (const int quad : {0, 16383, 16384, quads - 1}) {
        EXPECT_TRUE(ColorNear(image, {quad % columns, quad / columns}, kWhite)) << "quad " << quad;
    }
    EXPECT_TRUE(ColorNear(image, {columns + 5, 50}, kBlack));
    EXPECT_TRUE(ColorNear(image, {5, quads / columns + 5}, kBlack));
}

TEST_F(GlRenderTest, BloomGlowsAroundBrightShapesAndKeepsThemInPlace) {
    // An off-centre white square, so that a picture turned upside down would show.
    const glm::ivec2 low{40, 150};
    const glm::ivec2 high{80, 190};
    const auto frame = [&](PostEffectSettings post) {
        view.post = post;
        DrawList list;
        AddRect(list, Key(DrawPass::World), ToWorld(low), ToWorld(high));
        return Render(list);
    };
    const Image plain = frame({});
    const Image bloom = frame({1.0f, 0.0f});

    const glm::ivec2 beside{high.x + 4, (low.y + high.y) / 2};
    EXPECT_TRUE(ColorNear(plain, beside, kBlack));
    EXPECT_GT(bloom.At(beside.x, beside.y).r, 0.05f) << "the glow reaches past the square";
    EXPECT_TRUE(ColorNear(bloom, {60, 170}, kWhite));
    // The square's centre mirrored: row 170 would be at row 86 in a picture turned upside down.
    EXPECT_TRUE(ColorNear(bloom, {60, kSize - 170}, kBlack));
    EXPECT_TRUE(ColorNear(bloom, {200, 30}, kBlack)) << "far from the square nothing glows";
}

TEST_F(GlRenderTest, ChromaticAberrationSplitsColorsTowardTheEdgesButNotTheOverlay) {
    view.post = {0.0f, 4.0f};
    DrawList list;
    // A bar near the right edge. Its red shows further out, at 238, and its blue further in, at
    // 222, both outside the bar's own 225 to 235.
    AddRect(list, Key(DrawPass::World), ToWorld({225, 0}), ToWorld({235, kSize}));
    AddRect(list, Key(DrawPass::World), ToWorld({124, 124}), ToWorld({132, 132}));
    AddRect(list, Key(DrawPass::Overlay), {10, 0}, {20, kSize}, kWhite);
    const Image image = Render(list);

    const glm::vec4 outside = image.At(238, 128);
    const glm::vec4 inside = image.At(222, 128);
    EXPECT_GT(outside.r, 0.5f);
    EXPECT_LT(outside.b, 0.1f);
    EXPECT_GT(inside.b, 0.5f);
    EXPECT_LT(inside.r, 0.1f);
    EXPECT_TRUE(ColorNear(image, {128, 128}, kWhite)) << "the centre keeps its colors";
    EXPECT_TRUE(ColorNear(image, {134, 128}, kBlack));
    EXPECT_TRUE(ColorNear(image, {9, 128}, kBlack)) << "the overlay is drawn after the effects";
    EXPECT_TRUE(ColorNear(image, {21, 128}, kBlack));
}

// A fan of triangles around a centre, all in one color: what the interface's painted shapes are made of.
void AddFan(DrawList& list, const DrawKey& key, glm::vec2 centre, float radius, glm::vec4 color) {
    constexpr int kRim = 12;
    std::vector<DrawVertex> vertices{{{centre, 0}, {0, 0}, color}};
    std::vector<uint16_t> indices;
    // Vertex 0 is the centre and 1 to 12 are the rim. The remainder closes the ring: for i = 11
    // the triangle is 0, 12, 1.
    for (int i = 0; i < kRim; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kRim;
        vertices.push_back(
            {{centre + radius * glm::vec2(std::cos(angle), std::sin(angle)), 0}, {0, 0}, color});
        indices.insert(indices.end(),
                       {0, static_cast<uint16_t>(1 + i), static_cast<uint16_t>(1 + (i + 1) % kRim)});
    }
    list.Begin(key);
    list.AddTriangles(vertices.data(), static_cast<uint32_t>(vertices.size()), indices.data(),
                      static_cast<uint32_t>(indices.size()));
}

constexpr float kFanRadius = 3.0f;

// One frame of a little scene that changes in every way a frame can: a fan sliding by a fraction of a
// pixel, then jumping; a still frame; a color, a texture's pixels, a moving mask; a command gone.
void DamageScene(DrawList& list, int step, const Texture& disc, const Material& tint) {
    const float pixel = 2.0f * kHalfView / kSize;
    // The slide is 0, 0.3, 0.6, 0.9 and 1.2 pixels for steps 0 to 4 and then stays at 1.2, so the
    // later steps change one thing at a time.
    const glm::vec2 slide{std::min(step, 4) * 0.3f * pixel, 0.0f};
    const glm::vec2 jump = step >= 5 ? glm::vec2(0.0f, 2.0f) : glm::vec2(0.0f);
    AddRect(list, Key(DrawPass::Background), {0, 0}, {kSize, kSize}, {0.1f, 0.1f, 0.3f, 1});
    AddFan(list, Key(DrawPass::World, 1), kCameraAt + slide + jump, kFanRadius, step >= 7 ? kYellow : kGreen);
    AddRect(list, Key(DrawPass::World, 2, &tint, &disc), kCameraAt + glm::vec2(-4, 2),
            kCameraAt + glm::vec2(-2, 4));
    // The mask slides with the fan while the red quad it cuts stays put, so part of that quad has
    // to be redrawn though its own vertices are the same.
    AddRect(list, Key(DrawPass::World, 3, nullptr, &disc, MaskMode::WriteMask),
            kCameraAt + glm::vec2(1, -4) + slide, kCameraAt + glm::vec2(3, -2) + slide);
    AddRect(list, Key(DrawPass::World, 4, nullptr, nullptr, MaskMode::InsideMask),
            kCameraAt + glm::vec2(0, -5), kCameraAt + glm::vec2(4, -1), kRed);
    if (step < 9) {
        AddRect(list, Key(DrawPass::Overlay), {10, 200}, {60, 240}, {1, 1, 1, 0.5f});
    }
}

TEST_F(GlRenderTest, AScreenThatKeepsItsPictureRedrawsOnlyTheDamageAndShowsWhatAWholeFrameShows) {
    const std::shared_ptr<Texture> disc = DiscTexture();
    Material tint;
    constexpr int kSteps = 10;
    // Plays the ten steps with a renderer of its own, since what a renderer redraws depends on the
    // frames it drew before.
    const auto run = [&](bool keeps, std::vector<int64_t>* redrawn) {
        std::unique_ptr<GlRenderer> drawer = GlRenderer::Create();
        drawer->SetScreenKeepsPicture(keeps);
        // Both runs share one texture and step 8 changes it, so each run starts by putting the
        // plain disc back.
        disc->Replace(DiscTexture()->GetImage());
        std::vector<Image> frames;
        for (int step = 0; step < kSteps; ++step) {
            // One texel at the disc's centre changes while the draws stay the same, so the damage
            // can't be found by comparing vertices and keys.
            if (step == 8) {
                Image dimmer = disc->GetImage();
                dimmer.Set(32, 32, {0.5f, 0.5f, 0.5f, 1.0f});
                disc->Replace(std::move(dimmer));
            }
            DrawList list;
            // Step 6 draws step 5 again, which makes it the still frame.
            DamageScene(list, step == 6 ? 5 : step, *disc, tint);
            list.SortAndBatch();
            drawer->Draw(view, list);
            frames.push_back(ReadFramebuffer(kSize, kSize));
            if (redrawn != nullptr) {
                redrawn->push_back(drawer->LastRedrawnPixels());
            }
        }
        return frames;
    };
    std::vector<int64_t> redrawn;
    const std::vector<Image> kept = run(true, &redrawn);
    const std::vector<Image> whole = run(false, nullptr);

    for (int step = 0; step < kSteps; ++step) {
        EXPECT_TRUE(kept[step].pixels == whole[step].pixels) << "frame " << step;
    }
    constexpr int64_t kScreen = int64_t{kSize} * kSize;
    EXPECT_EQ(redrawn[0], kScreen) << "the first frame has nothing to keep";
    // The fan's box is about 154 × 154 pixels and the mask's 51 × 51, so even with some pixels
    // around them they stay under half of the screen's 65536.
    EXPECT_LT(redrawn[2], kScreen / 2) << "a slide of a third of a pixel redraws around the fan and the mask";
    EXPECT_EQ(redrawn[6], 0) << "a frame like the last redraws nothing";
    EXPECT_EQ(redrawn[9], kScreen) << "a command gone: everything is drawn again";
}

} // namespace
} // namespace rimshot
