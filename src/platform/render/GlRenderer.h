#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/DrawPlan.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/GlGeometry.h"
#include "platform/render/GlPostProcess.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlTextures.h"
#include "platform/render/PostEffects.h"
#include "platform/render/SpreadDisc.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace rimshot {

class Scene;

// What the renderer needs of a frame besides its geometry: the camera's matrix and background, the
// screen's size in pixels and the post effects asked for. A plain value, made fresh each frame.
struct RenderView {
    glm::mat4 worldToClip{1.0f}; // the main camera's view-projection
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    int width = 0; // screen pixels
    int height = 0;
    PostEffectSettings post;

    // From the scene's main camera (a default camera's view when it has none), its screen and its post
    // effects.
    static RenderView Of(const Scene& scene);
};

// Choices about the context's optional features; tests turn them off to take the paths that devices
// without them take.
struct GlRendererOptions {
    bool allowIntIndices = true; // draw with 32-bit indices when OES_element_index_uint is there
    bool allowDerivatives =
        true; // soften text edges by screen derivatives when OES_standard_derivatives is there
};

// How far the spread has reached from its origin, in world units, at "_StartTime" = startTime: negative
// (no spread) before 0, then growing (fast at first, easing out) to `reach` at 1 and staying there.
float SpreadRadius(float startTime, float reach);

// Draws sorted draw lists with GL ES 2 (the same calls and shaders serve WebGL 1): Background, World
// and Overlay passes, the sprite mask in the stencil buffer, and the post effects over the first two
// passes. Needs a current GL ES 2 context with a stencil buffer for its whole life, and must be destroyed
// while that context is still current.
class GlRenderer {
public:
    // Null (with the reason logged) when a program does not build.
    static std::unique_ptr<GlRenderer> Create(const GlRendererOptions& options = {});
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws the frame into the framebuffer that was bound when the renderer was made.
    void Draw(const RenderView& view, const DrawList& list);

    // Whether the screen's framebuffer still holds the last frame when the next one begins (a window
    // whose swaps preserve the back buffer). Then a frame redraws only what changed since the last one
    // (FrameDamage): a still menu costs a few small redraws instead of a whole frame. Off at first.
    void SetScreenKeepsPicture(bool keeps);

    // GL calls that drew the last frame's commands (the post effects' own passes not counted; a command
    // drawn in two damaged rectangles counts twice); a full-screen fill drawn by the
    // frame's clear counts as one.
    int LastDrawCalls() const { return drawCalls; }
    // Textures uploaded during the last frame.
    int LastTextureUploads() const { return textureUploads; }
    bool UsesIntIndices() const { return geometry.UsesIntIndices(); }
    // The pixels the last frame drew again: all of the screen's unless only its damage was redrawn.
    int64_t LastRedrawnPixels() const { return redrawnPixels; }

private:
    // The untextured kinds draw without a texture (as if it were white), so they skip sampling; plain
    // text skips the outline.
    enum ProgramKind {
        kSpriteProgram,
        kUntexturedSpriteProgram,
        kSpreadProgram,
        kUntexturedSpreadProgram,
        kTextProgram,
        kPlainTextProgram, // text without an outline
        kMaskProgram,
        kProgramCount
    };

    // Uniforms shared by every command of a pass.
    struct PassUniforms {
        glm::mat4 toClip{1.0f};
        glm::mat4 toWorld{1.0f};
    };

    // The GL state last set, so that commands skip repeating it; kUnknown forces the next set.
    struct StateCache {
        static constexpr int kUnknown = -1;
        static constexpr int kBlendOff = 2; // after the blend modes' values
        int program = kUnknown;
        GLuint texture = 0;
        bool textureKnown = false;
        int blend = kUnknown;
        int mask = kUnknown;
    };

    // The values a command's program receives besides the pass's.
    struct MaterialValues {
        glm::vec4 color{1.0f};
        glm::vec4 colorExpand{0.0f};
        glm::vec4 outlineColor{0.0f};
        float outlineWidth = 0.0f;
        float smoothing = 0.0f;
    };

    explicit GlRenderer(bool intIndices);
    bool BuildPrograms(bool derivatives);

    void MeasureDamage(const DrawList& list, const RenderView& view, const PlanView& planView);
    bool RedrawsOnlyDamage(const RenderView& view) const;
    void DrawDamage(const DrawList& list, const RenderView& view);
    void DrawLayers(const DrawList& list, const RenderView& view, bool post);
    void GatherMaterialValues(const DrawList& list);
    static CommandLook LookOf(const DrawCommand& command, const CommandPlan& how,
                              const MaterialValues& values);
    static MaterialValues ValuesFor(ProgramKind kind, const Material* material, glm::vec4 color);
    void ClipTo(PixelRect rect);
    void StopClipping();
    void ApplyClip() const;
    bool OutsideClip(size_t index) const;

    void PrepareFrame(const RenderView& view);
    void ResetState();
    void BindScreen(const RenderView& view) const;
    PlanView PlanViewOf(const RenderView& view) const;
    void ClearStencil(PixelRect area, const RenderView& view);
    void DrawOnePass(const DrawList& list, DrawPass pass, const RenderView& view);
    void DrawOneCommand(size_t index, const DrawCommand& command);
    void DrawSpreadFill(const SpreadFill& fill);

    static ProgramKind ProgramFor(const CommandPlan& plan);
    GlProgram& UseProgram(ProgramKind kind);
    void SetPassUniforms(GlProgram& program) const;
    void SetMaterialUniforms(const GlProgram& program, ProgramKind kind, const Material* material,
                             glm::vec4 color) const;
    void SetMaterialUniforms(const GlProgram& program, ProgramKind kind, const Material* material,
                             const MaterialValues& values) const;
    void ApplyBlend(BlendMode mode, bool opaque);
    void ApplyMask(MaskMode mode);
    void BindTexture(GLuint texture);

    GlGeometry geometry;
    GlTextures textures;
    GlPostProcess postProcess;
    DrawPlan plan;
    FrameDamage damage;
    std::vector<MaterialValues> commandValues; // the frame's, one a command
    std::vector<CommandLook> looks;
    bool screenKeepsPicture = false;
    bool clipping = false;
    PixelRect clip; // while clipping, the damaged rectangle drawn now
    std::array<GlProgram, kProgramCount> programs;
    GLuint screenFramebuffer = 0;

    PassUniforms world;
    PassUniforms screen;
    const PassUniforms* currentPass = &world;
    uint64_t passStamp = 0;
    glm::vec2 expandFrom{0.0f};
    float spreadRadius = -1.0f;
    float spreadEdge = 0.0f;
    float worldPixel = 0.0f; // a screen pixel's width in world units
    SpreadDiscMesh disc;

    StateCache state;
    int drawCalls = 0;
    int textureUploads = 0;
    int64_t redrawnPixels = 0;
};

} // namespace rimshot
