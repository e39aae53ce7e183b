/*
 * Renders a frame offscreen and puts it on the screen through bloom and chromatic aberration.
 * BeginScene makes or reuses three render targets and leaves the full-size scene bound for the
 * caller to draw into. Composite then runs the bright pass and the blur through the two
 * quarter-size targets and draws scene and glow into the given framebuffer, with the program
 * variant that fits the settings. Build must succeed first, because the passes use its programs
 * and its quad.
 */
#include "platform/render/GlPostProcess.h"

#include "platform/core/Log.h"
#include "platform/render/shaders/PostShaders.h"

#include <algorithm>
#include <array>

namespace rimshot {

namespace {

// The bloom works at a quarter of the screen's size: cheaper, and the blur reaches four times as far.
constexpr int kBloomDownsample = 4;
// Only what is brighter than this glows.
constexpr float kBloomThreshold = 0.6f;

} // namespace

GlPostProcess::~GlPostProcess() {
    FreeTarget(scene);
    FreeTarget(bloomA);
    FreeTarget(bloomB);
    glDeleteBuffers(1, &quad);
}

bool GlPostProcess::Build() {
    using namespace shaders;
    // The three composites share one fragment source, cut down by defines, so a change to that
    // source reaches all of them. The chain stops at the first program that fails, before the quad
    // is created.
    if (!brightPass.Build("BloomBrightPass", kFullScreenVertex, kBrightPassFragment) ||
        !blur.Build("BloomBlur", kFullScreenVertex, kBlurFragment) ||
        !composite.Build("PostComposite", kFullScreenVertex, kCompositeFragment) ||
        !bloomComposite.Build("BloomComposite", kFullScreenVertex, kCompositeFragment,
                              "#define RIMSHOT_NO_ABERRATION 1\n") ||
        !aberrationComposite.Build("AberrationComposite", kFullScreenVertex, kCompositeFragment,
                                   "#define RIMSHOT_NO_BLOOM 1\n")) {
        return false;
    }
    // In strip order: lower left, lower right, upper left, upper right, which makes two triangles
    // that cover all of clip space.
    constexpr std::array<GLfloat, 8> corners{-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &quad);
    glBindBuffer(GL_ARRAY_BUFFER, quad);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners.data(), GL_STATIC_DRAW);
    packedDepthStencil = HasGlExtension("GL_OES_packed_depth_stencil");
    return true;
}

// Also works on a target that was never made, since GL ignores the name 0 in these calls.
// Resetting the fields keeps a second call from deleting names GL may have handed out again.
void GlPostProcess::FreeTarget(Target& target) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.texture);
    glDeleteRenderbuffers(1, &target.stencil);
    target = {};
}

// Attaches to the framebuffer bound now, so MakeTarget must have bound the target's own and set
// its size before the call.
void GlPostProcess::AttachStencil(Target& target) {
    glGenRenderbuffers(1, &target.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, target.stencil);
    if (packedDepthStencil) {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, target.width, target.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.stencil);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, target.width, target.height);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.stencil);
}

bool GlPostProcess::MakeTarget(Target& target, int width, int height, bool withStencil) {
    if (target.framebuffer != 0 && target.width == width && target.height == height) {
        return true;
    }
    FreeTarget(target);
    target.width = width;
    target.height = height;
    glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL ES 2 samples a texture whose sides are not powers of two only with clamped edges and
    // without mipmaps, and a screen's size is rarely a power of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    if (withStencil) {
        AttachStencil(target);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        FreeTarget(target);
        return false;
    }
    return true;
}

bool GlPostProcess::BeginScene(int width, int height) {
    // One failure to make a target turns the effects off for the rest of this object's life, so
    // the error is logged once and not every frame.
    if (failed || !composite.IsBuilt() || width <= 0 || height <= 0) {
        return false;
    }
    // Integer division: 1920 by 1080 gives 480 by 270. The lower bound of 1 keeps a side under 4
    // pixels from becoming 0.
    const int bloomWidth = std::max(1, width / kBloomDownsample);
    const int bloomHeight = std::max(1, height / kBloomDownsample);
    if (!MakeTarget(scene, width, height, true) || !MakeTarget(bloomA, bloomWidth, bloomHeight, false) ||
        !MakeTarget(bloomB, bloomWidth, bloomHeight, false)) {
        Log::Error("Post effects are off: this GL context cannot render into a texture.");
        failed = true;
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scene.framebuffer);
    glViewport(0, 0, width, height);
    return true;
}

// With a null `into` it draws to the framebuffer and viewport already set. The source must not be
// the target's own texture: GL leaves the result of reading and writing one texture at once
// undefined.
void GlPostProcess::DrawQuad(const GlProgram& program, GLuint source, const Target* into) {
    if (into != nullptr) {
        glBindFramebuffer(GL_FRAMEBUFFER, into->framebuffer);
        glViewport(0, 0, into->width, into->height);
    }
    glUseProgram(program.Name());
    glBindTexture(GL_TEXTURE_2D, source);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// The bright pass averages texels through bilinear taps; the composite reads the scene at its own
// texels, where the nearest texel is what a bilinear tap gives, and the aberration's shifted taps land
// within half a texel of it at a third of a bilinear tap's cost on a software renderer.
void GlPostProcess::FilterScene(GLint filter) const {
    glBindTexture(GL_TEXTURE_2D, scene.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

const GlProgram& GlPostProcess::CompositeFor(const PostEffectSettings& settings) const {
    if (!settings.AberrationShows()) {
        return bloomComposite;
    }
    return settings.BloomShows() ? composite : aberrationComposite;
}

void GlPostProcess::RunBloom(const PostEffectSettings& settings) {
    if (!settings.BloomShows()) {
        return;
    }
    FilterScene(GL_LINEAR);
    glUseProgram(brightPass.Name());
    glUniform2f(brightPass.Uniforms().texel, 1.0f / static_cast<float>(scene.width),
                1.0f / static_cast<float>(scene.height));
    glUniform1f(brightPass.Uniforms().threshold, kBloomThreshold);
    DrawQuad(brightPass, scene.texture, &bloomA);
    glUseProgram(blur.Name());
    // The first blur runs along x into bloomB, the second along y back into bloomA, where
    // Composite picks up the result. The step is one texel of the small target, so 1/480 at a
    // width of 480.
    glUniform2f(blur.Uniforms().step, 1.0f / static_cast<float>(bloomA.width), 0.0f);
    DrawQuad(blur, bloomA.texture, &bloomB);
    glUniform2f(blur.Uniforms().step, 0.0f, 1.0f / static_cast<float>(bloomA.height));
    DrawQuad(blur, bloomB.texture, &bloomA);
}

void GlPostProcess::Composite(const PostEffectSettings& settings, GLuint screenFramebuffer) {
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindBuffer(GL_ARRAY_BUFFER, quad);
    // The quad has positions only; the other two arrays would still point into the caller's vertex
    // buffer.
    glDisableVertexAttribArray(kAttributeUv);
    glDisableVertexAttribArray(kAttributeColor);
    glEnableVertexAttribArray(kAttributePosition);
    glVertexAttribPointer(kAttributePosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glActiveTexture(GL_TEXTURE0);

    RunBloom(settings);

    // The bloom passes leave their small target and its viewport set, and the last DrawQuad sets
    // neither.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glViewport(0, 0, scene.width, scene.height);
    const GlProgram& program = CompositeFor(settings);
    glUseProgram(program.Name());
    glUniform1f(program.Uniforms().bloomIntensity, std::max(settings.bloomIntensity, 0.0f));
    glUniform1f(program.Uniforms().aberration,
                std::max(settings.chromaticAberrationIntensity, 0.0f) * kAberrationScale);
    glActiveTexture(GL_TEXTURE1);
    // When bloom does not show, bloomA was not redrawn this frame, so the scene takes its place.
    glBindTexture(GL_TEXTURE_2D, settings.BloomShows() ? bloomA.texture : scene.texture);
    glActiveTexture(GL_TEXTURE0);
    FilterScene(GL_NEAREST);
    DrawQuad(program, scene.texture, nullptr);
    // Nothing offscreen stays bound for the next frame, which draws into it again.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace rimshot
