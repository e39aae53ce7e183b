/*
 * Draws a frame's list of commands with OpenGL ES, in three passes: background, world and overlay.
 * Draw uploads the geometry, derives the frame's matrices and spread, plans the commands and
 * gathers their material values, each step reading what the earlier ones stored. It then draws the
 * layers once, into the screen or the post effects' target, or once for each damaged rectangle
 * when the screen keeps its picture. Below that, a cache of GL state skips repeated calls, and
 * ResetState must clear it whenever other code has changed that state.
 */
#include "platform/render/GlRenderer.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpreadCoverage.h"
#include "platform/render/shaders/DrawShaders.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <string>
#include <string_view>

namespace rimshot {

namespace {

// Interface positions are screen pixels; their depth is left free within this range.
constexpr float kScreenDepthRange = 1000.0f;
// The spread's soft edge, in screen pixels on each side of its radius.
constexpr float kSpreadEdgePixels = 1.5f;
// Text edge softness (in distance units) where screen derivatives are missing and the material names none.
constexpr float kDefaultTextSmoothing = 0.08f;

// Shows 10 world units from bottom to top and as many across as the aspect ratio gives: at 1920 by
// 1080 the half width is 5 * 1920 / 1080, about 8.89. A height of 0 gives a square view instead of
// a division by zero.
glm::mat4 DefaultCameraView(int width, int height) {
    const float halfHeight = 5.0f;
    const float halfWidth =
        height > 0 ? halfHeight * static_cast<float>(width) / static_cast<float>(height) : halfHeight;
    return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, -1000.0f, 1000.0f);
}

// Drops w without dividing by it, so the result is a position only for matrices without
// perspective.
glm::vec2 Apply(const glm::mat4& matrix, float x, float y) {
    return glm::vec2(matrix * glm::vec4(x, y, 0.0f, 1.0f));
}

} // namespace

// Without a main camera the clear color and the post effects keep the defaults of RenderView.
RenderView RenderView::Of(const Scene& scene) {
    RenderView view;
    view.width = scene.screen.width;
    view.height = scene.screen.height;
    if (const Camera* camera = Camera::Main(scene)) {
        view.worldToClip = camera->ViewProjection();
        view.clearColor = camera->backgroundColor;
        view.post = FindPostEffects(scene, camera);
    } else {
        view.worldToClip = DefaultCameraView(view.width, view.height);
    }
    return view;
}

// Eases out: fast at first, slowing towards `reach`. With a reach of 10, a start time of 0.5 gives
// (1 - 0.5 * 0.5) * 10 = 7.5, and from 1 on the radius stays 10. A negative time gives -1, which
// stands for no spread; 0 is already a running spread of radius 0.
float SpreadRadius(float startTime, float reach) {
    if (startTime < 0.0f) {
        return -1.0f;
    }
    const float t = std::min(startTime, 1.0f);
    return (1.0f - (1.0f - t) * (1.0f - t)) * reach;
}

// Needs a current context with the screen's framebuffer bound, since the constructor records that
// binding. Returns null when a program fails to build, and the half-built renderer is destroyed on
// the way out.
std::unique_ptr<GlRenderer> GlRenderer::Create(const GlRendererOptions& options) {
    const bool intIndices = options.allowIntIndices && HasGlExtension("GL_OES_element_index_uint");
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(intIndices));
    if (!renderer->BuildPrograms(options.allowDerivatives) || !renderer->postProcess.Build()) {
        return nullptr;
    }
    return renderer;
}

GlRenderer::GlRenderer(bool intIndices) : geometry(intIndices) {
    // The framebuffer the platform shows need not be number 0, so the bound one is remembered for
    // BindScreen and the composite.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    screenFramebuffer = static_cast<GLuint>(bound);
}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::BuildPrograms(bool derivatives) {
    using namespace shaders;
    // Each define ends in a newline because the plain text program joins two of them, and a
    // preprocessor line must stand alone. The joined string is a temporary that lives until the
    // whole return expression is done, so the view passed to Build stays valid during the call.
    const std::string_view textDefines = derivatives ? "" : "#define RIMSHOT_NO_DERIVATIVES 1\n";
    constexpr std::string_view untextured = "#define RIMSHOT_UNTEXTURED 1\n";
    return programs[kSpriteProgram].Build("Sprite", kDrawVertex, kSpriteFragment) &&
           programs[kUntexturedSpriteProgram].Build("UntexturedSprite", kDrawVertex, kSpriteFragment,
                                                    untextured) &&
           programs[kSpreadProgram].Build("Spread", kSpreadVertex, kSpreadFragment) &&
           programs[kUntexturedSpreadProgram].Build("UntexturedSpread", kSpreadVertex, kSpreadFragment,
                                                    untextured) &&
           programs[kTextProgram].Build("Text", kDrawVertex, kTextFragment, textDefines) &&
           programs[kPlainTextProgram].Build("PlainText", kDrawVertex, kTextFragment,
                                             std::string(textDefines) + "#define RIMSHOT_NO_OUTLINE 1\n") &&
           programs[kMaskProgram].Build("Mask", kDrawVertex, kMaskFragment);
}

void GlRenderer::Draw(const RenderView& view, const DrawList& list) {
    drawCalls = 0;
    textures.ResetCount();
    geometry.Upload(list);
    PrepareFrame(view);
    // PlanViewOf reads the matrices and spread values that PrepareFrame has just written, so these
    // two cannot change places.
    const PlanView planView = PlanViewOf(view);
    plan.Make(list, planView, view.clearColor);
    // Uses the plan's colors and programs, and MeasureDamage compares the values gathered here, so
    // it has to stand between the two.
    GatherMaterialValues(list);
    if (screenKeepsPicture) {
        MeasureDamage(list, view, planView);
    }
    // The count for a frame drawn whole; DrawDamage replaces it. Widening before the
    // multiplication keeps it from overflowing an int.
    redrawnPixels = static_cast<int64_t>(view.width) * view.height;
    const bool post = view.post.Any() && postProcess.BeginScene(view.width, view.height);
    if (post) {
        // The screen then holds the effects' picture, which no list alone gives.
        damage.Forget();
    } else {
        // Also needed after BeginScene has failed, which may leave another framebuffer bound.
        BindScreen(view);
    }
    if (!post && RedrawsOnlyDamage(view)) {
        DrawDamage(list, view);
    } else {
        DrawLayers(list, view, post);
    }
    textureUploads = textures.Uploads();
}

// While the setting is off no damage is measured, so a remembered frame could be older than the
// one on the screen. Forgetting it on each change avoids comparing against it.
void GlRenderer::SetScreenKeepsPicture(bool keeps) {
    screenKeepsPicture = keeps;
    damage.Forget();
}

// The clear, the spread's fill and the three passes, the post effects after the first two when asked.
void GlRenderer::DrawLayers(const DrawList& list, const RenderView& view, bool post) {
    // Has to come before the clear, because glClear obeys the color mask and the scissor. This is
    // also what confines the clear to the rectangle being redrawn.
    ResetState();
    const glm::vec4 clear = plan.ClearColor();
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    // When the clear stands in for a command, DrawOnePass skips that command, so it is counted
    // here.
    drawCalls += plan.ClearDrawsACommand() ? 1 : 0;
    if (plan.ClearSpread().material != nullptr) {
        DrawSpreadFill(plan.ClearSpread());
    }
    DrawOnePass(list, DrawPass::Background, view);
    DrawOnePass(list, DrawPass::World, view);
    if (post) {
        postProcess.Composite(view.post, screenFramebuffer);
        // Composite pointed the vertex attributes at its own quad and changed blending and texture
        // bindings, so neither the geometry's record nor the state cache matches the context any
        // more. The overlay follows, drawn straight to the screen and untouched by the effects.
        geometry.Invalidate();
        ResetState();
    }
    DrawOnePass(list, DrawPass::Overlay, view);
}

// The looks run parallel to the list's commands, and both the plan and commandValues must already
// belong to this list.
void GlRenderer::MeasureDamage(const DrawList& list, const RenderView& view, const PlanView& planView) {
    const std::vector<DrawCommand>& commands = list.Commands();
    looks.resize(commands.size());
    for (size_t i = 0; i < commands.size(); ++i) {
        looks[i] = LookOf(commands[i], plan.Command(i), commandValues[i]);
    }
    FrameLook frame;
    frame.worldToPixels = planView.worldToPixels;
    frame.clearColor = plan.ClearColor();
    frame.width = view.width;
    frame.height = view.height;
    frame.spreadRunning = spreadRadius >= 0.0f;
    damage.Measure(frame, list, looks);
}

// A frame that changes most of the screen is drawn whole: drawing it by pieces would only draw the
// commands that meet several pieces more than once.
bool GlRenderer::RedrawsOnlyDamage(const RenderView& view) const {
    constexpr int64_t kMostOfTheScreen = 2; // redrawn pixels above 1 / this of the screen's
    const int64_t screenPixels = static_cast<int64_t>(view.width) * view.height;
    // At 1920 by 1080 the screen has 2073600 pixels, so up to 1036800 damaged ones, exactly half,
    // are still redrawn by pieces.
    return screenKeepsPicture && !damage.Whole() && damage.DamagedPixels() * kMostOfTheScreen <= screenPixels;
}

// Every layer again, inside each damaged rectangle only; the screen keeps the rest of the last frame.
void GlRenderer::DrawDamage(const DrawList& list, const RenderView& view) {
    redrawnPixels = damage.DamagedPixels();
    // With no rectangles nothing is drawn and the last picture stays. ClipTo only records the
    // rectangle; the ResetState at the start of DrawLayers sets the scissor.
    for (const PixelRect& rect : damage.Rects()) {
        ClipTo(rect);
        DrawLayers(list, view, false);
    }
    StopClipping();
}

// Each command's values once a frame: a frame drawn by damaged rectangles draws a command once in each.
void GlRenderer::GatherMaterialValues(const DrawList& list) {
    const std::vector<DrawCommand>& commands = list.Commands();
    commandValues.resize(commands.size());
    for (size_t i = 0; i < commands.size(); ++i) {
        const CommandPlan& how = plan.Command(i);
        commandValues[i] = ValuesFor(ProgramFor(how), commands[i].key.material, how.color);
    }
}

CommandLook GlRenderer::LookOf(const DrawCommand& command, const CommandPlan& how,
                               const MaterialValues& values) {
    const DrawKey& key = command.key;
    const ProgramKind kind = ProgramFor(how);
    CommandLook look;
    // A texture that the command does not sample stays out of its look, so a change to it does not
    // count as a change of the picture.
    if (how.textured && key.texture != nullptr) {
        look.textureId = key.texture->Id();
        look.textureVersion = key.texture->Version();
    }
    look.pass = static_cast<uint8_t>(key.pass);
    look.mask = static_cast<uint8_t>(key.mask);
    look.program = static_cast<uint8_t>(kind);
    look.blend = static_cast<uint8_t>(key.material != nullptr ? key.material->blend : BlendMode::Alpha);
    look.opaque = how.opaque;
    look.byClear = how.byClear;
    // Solid needs an untextured sprite outside any masking, with alpha blending and an alpha from
    // 0 to 1. A missing material counts as alpha blending here, as it does in DrawOneCommand.
    look.solid = kind == kUntexturedSpriteProgram && key.mask == MaskMode::None &&
                 (key.material == nullptr || key.material->blend == BlendMode::Alpha) &&
                 values.color.a >= 0.0f && values.color.a <= 1.0f;
    look.color = values.color;
    look.colorExpand = values.colorExpand;
    look.outlineColor = values.outlineColor;
    look.outlineWidth = values.outlineWidth;
    look.smoothing = values.smoothing;
    return look;
}

void GlRenderer::ClipTo(PixelRect rect) {
    clipping = true;
    clip = rect;
}

// Applies at once, unlike ClipTo, so that the scissor does not stay on after the last rectangle
// and cut off later clears and draws.
void GlRenderer::StopClipping() {
    clipping = false;
    ApplyClip();
}

// The scissor on the rectangle redrawn now, or off.
void GlRenderer::ApplyClip() const {
    if (clipping) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip.x, clip.y, clip.width, clip.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// A command wholly outside the rectangle being redrawn changes none of its pixels.
bool GlRenderer::OutsideClip(size_t index) const {
    if (!clipping) {
        return false;
    }
    // Relies on this frame's damage measurement. That holds because clipping is on only inside
    // DrawDamage, which runs only when the screen keeps its picture.
    return !damage.CommandArea(index).Overlaps(clip);
}

PlanView GlRenderer::PlanViewOf(const RenderView& view) const {
    PlanView planView;
    // World to clip space, then back out through the inverse of the pixel projection. On an 800 by
    // 600 screen the center of clip space, (0, 0), becomes pixel (400, 300).
    planView.worldToPixels = glm::inverse(screen.toClip) * world.toClip;
    planView.pixelsToWorld = screen.toWorld;
    planView.width = view.width;
    planView.height = view.height;
    planView.spreadOrigin = expandFrom;
    planView.spreadRadius = spreadRadius;
    planView.spreadEdge = spreadEdge;
    return planView;
}

void GlRenderer::PrepareFrame(const RenderView& view) {
    // At least 1, because glm::ortho divides by the width and height.
    const auto width = static_cast<float>(std::max(view.width, 1));
    const auto height = static_cast<float>(std::max(view.height, 1));
    // World vertices are already in world units, so their second matrix is the identity. Screen
    // vertices are in pixels and get theirs by going to clip space and back through the camera,
    // which lets both kinds share the spread's world position.
    world = {view.worldToClip, glm::mat4(1.0f)};
    const glm::mat4 pixelsToClip =
        glm::ortho(0.0f, width, 0.0f, height, -kScreenDepthRange, kScreenDepthRange);
    screen = {pixelsToClip, glm::inverse(view.worldToClip) * pixelsToClip};

    // The spread reaches across the whole view from any point in it: the view's diagonal, plus the edge.
    const glm::vec2 origin = Apply(screen.toWorld, 0.0f, 0.0f);
    const float diagonal = glm::length(Apply(screen.toWorld, width, height) - origin);
    // One pixel's width in world units. With the default view at 1920 by 1080 it is about 0.0093,
    // which makes the soft edge about 0.0139 and the diagonal about 20.4.
    worldPixel = glm::length(Apply(screen.toWorld, 1.0f, 0.0f) - origin);
    spreadEdge = worldPixel * kSpreadEdgePixels;
    spreadRadius = SpreadRadius(ShaderGlobals::GetFloat("_StartTime"), diagonal + spreadEdge);
    expandFrom = glm::vec2(ShaderGlobals::GetVector("_ExpandFromPos"));
}

void GlRenderer::BindScreen(const RenderView& view) const {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glViewport(0, 0, view.width, view.height);
}

void GlRenderer::ResetState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    ApplyClip();
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Clearing the stencil obeys its write mask, so all eight bits are opened. It clears to 0,
    // while masks write 1.
    glStencilMask(0xFF);
    glClearStencil(0);
    // Forgetting the cached state makes the next calls set it anew, instead of trusting values
    // other code may have changed.
    state = {};
}

// The stencil is cleared only where the pass's draws inside a mask will read it (while clipping, inside
// the rectangle redrawn); elsewhere it may keep whatever it held.
void GlRenderer::ClearStencil(PixelRect area, const RenderView& view) {
    if (clipping) {
        // An area 200 wide from x = 10 and a clip 100 wide from x = 150 leave 60 columns to clear,
        // from 150 to 210.
        area = area.Intersection(clip);
    }
    if (area.IsEmpty()) {
        return;
    }
    const bool whole = area.x == 0 && area.y == 0 && area.width == view.width && area.height == view.height;
    if (!whole) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.x, area.y, area.width, area.height);
    }
    glClear(GL_STENCIL_BUFFER_BIT);
    if (!whole) {
        // Puts back the scissor of the rectangle being redrawn, or turns it off when the frame is
        // drawn whole.
        ApplyClip();
    }
}

void GlRenderer::DrawOnePass(const DrawList& list, DrawPass pass, const RenderView& view) {
    ClearStencil(plan.StencilArea(pass), view);
    // Background and overlay commands are in screen pixels; only the world pass goes through the
    // camera. The new stamp makes each program take the pass's matrices again at its first use.
    currentPass = pass == DrawPass::World ? &world : &screen;
    ++passStamp;
    const std::vector<DrawCommand>& commands = list.Commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].key.pass == pass && !plan.Command(i).byClear && !OutsideClip(i)) {
            DrawOneCommand(i, commands[i]);
        }
    }
    // The mask's color write is off; a clear needs it back on.
    ApplyMask(MaskMode::None);
}

// The spread over the fill that the clear drew: the flat part of the disc's mesh (the disc in
// "_ColorExpand", or the ring outside it in "_Color"), then the band of the soft edge through the spread's
// shader; both opaque, like the fill.
void GlRenderer::DrawSpreadFill(const SpreadFill& fill) {
    const SpreadShape shape{expandFrom, spreadRadius, spreadEdge, worldPixel};
    // When the clear has laid down "_ColorExpand", the flat part is the ring outside the disc and
    // must reach the farthest point of the screen. Otherwise the flat part is the disc itself and
    // needs no outer limit.
    const float outsideTo = fill.clearsToExpand ? FarthestDistance(fill.screen, expandFrom) : 0.0f;
    MakeSpreadDisc(shape, outsideTo, fill.vertexColor, disc);
    geometry.UploadLoose(disc.vertices);
    currentPass = &world;
    ++passStamp;
    ApplyMask(MaskMode::None);
    ApplyBlend(BlendMode::Alpha, true);
    // The vertices hold the flat part first and the band after it. The flat part may be empty, and
    // then only the band is drawn.
    if (disc.fillVertices > 0) {
        const glm::vec4 flat =
            fill.clearsToExpand ? fill.material->Color() : fill.material->GetColor("_ColorExpand");
        SetMaterialUniforms(UseProgram(kUntexturedSpriteProgram), kUntexturedSpriteProgram, fill.material,
                            flat);
        geometry.DrawLoose(0, disc.fillVertices);
        ++drawCalls;
    }
    SetMaterialUniforms(UseProgram(kUntexturedSpreadProgram), kUntexturedSpreadProgram, fill.material,
                        fill.material->Color());
    geometry.DrawLoose(disc.fillVertices, disc.BandVertices());
    ++drawCalls;
}

void GlRenderer::DrawOneCommand(size_t index, const DrawCommand& command) {
    const DrawKey& key = command.key;
    const CommandPlan& how = plan.Command(index);
    const ProgramKind kind = ProgramFor(how);
    ApplyMask(key.mask);
    // The program has to be in use before its material values are set, since glUniform calls write
    // to the current program.
    const GlProgram& program = UseProgram(kind);
    SetMaterialUniforms(program, kind, key.material, commandValues[index]);
    ApplyBlend(key.material != nullptr ? key.material->blend : BlendMode::Alpha, how.opaque);
    // An untextured command leaves the bound texture alone, so a later command with that same
    // texture needs no new binding.
    if (how.textured) {
        BindTexture(textures.Prepare(key.texture));
    }
    for (const GlDrawRun& run : geometry.RunsOf(index)) {
        geometry.Draw(run);
        ++drawCalls;
    }
}

// Picks the cheapest variant the plan allows: no outline work for plain text, no texture for a
// flat sprite or spread.
GlRenderer::ProgramKind GlRenderer::ProgramFor(const CommandPlan& how) {
    switch (how.shader) {
    case ShaderKind::Mask:
        return kMaskProgram;
    case ShaderKind::Text:
        return how.outlined ? kTextProgram : kPlainTextProgram;
    case ShaderKind::Spread:
        return how.textured ? kSpreadProgram : kUntexturedSpreadProgram;
    case ShaderKind::Sprite:
        break;
    }
    return how.textured ? kSpriteProgram : kUntexturedSpriteProgram;
}

// Switching programs and sending pass uniforms are checked separately, because a program keeps its
// uniforms while another is in use. Drawing sprite, text, sprite in one pass switches three times
// at most but sends pass uniforms only twice.
GlProgram& GlRenderer::UseProgram(ProgramKind kind) {
    GlProgram& program = programs[kind];
    if (state.program != kind) {
        glUseProgram(program.Name());
        state.program = kind;
    }
    if (program.passStamp != passStamp) {
        SetPassUniforms(program);
        program.passStamp = passStamp;
    }
    return program;
}

void GlRenderer::SetPassUniforms(GlProgram& program) const {
    const GlUniforms& u = program.Uniforms();
    // glm stores matrices by columns as GL expects, and OpenGL ES 2 accepts only GL_FALSE for the
    // transpose argument.
    glUniformMatrix4fv(u.toClip, 1, GL_FALSE, glm::value_ptr(currentPass->toClip));
    glUniformMatrix4fv(u.toWorld, 1, GL_FALSE, glm::value_ptr(currentPass->toWorld));
    glUniform2f(u.expandFrom, expandFrom.x, expandFrom.y);
    glUniform1f(u.spreadRadius, spreadRadius);
    glUniform1f(u.spreadEdge, spreadEdge);
}

// Reads only the properties that this kind of program uses and leaves the others at their
// defaults, so they cannot make two looks differ. The kinds tested here must match those in
// SetMaterialUniforms, which sends the values.
GlRenderer::MaterialValues GlRenderer::ValuesFor(ProgramKind kind, const Material* material,
                                                 glm::vec4 color) {
    MaterialValues values;
    values.color = color;
    if (material == nullptr) {
        return values;
    }
    if (kind == kSpreadProgram || kind == kUntexturedSpreadProgram) {
        values.colorExpand = material->GetColor("_ColorExpand");
    } else if (kind == kTextProgram || kind == kPlainTextProgram) {
        values.outlineColor = material->GetColor("_OutlineColor");
        values.outlineWidth = material->GetFloat("_OutlineWidth");
        // The default applies only when the property is absent; a value of 0 set by the material
        // is kept.
        values.smoothing =
            material->HasProperty("_Smoothing") ? material->GetFloat("_Smoothing") : kDefaultTextSmoothing;
    }
    return values;
}

void GlRenderer::SetMaterialUniforms(const GlProgram& program, ProgramKind kind, const Material* material,
                                     glm::vec4 color) const {
    SetMaterialUniforms(program, kind, material, ValuesFor(kind, material, color));
}

void GlRenderer::SetMaterialUniforms(const GlProgram& program, ProgramKind kind, const Material* material,
                                     const MaterialValues& values) const {
    const GlUniforms& u = program.Uniforms();
    glUniform4fv(u.color, 1, glm::value_ptr(values.color));
    if (material == nullptr) {
        return;
    }
    if (kind == kSpreadProgram || kind == kUntexturedSpreadProgram) {
        glUniform4fv(u.colorExpand, 1, glm::value_ptr(values.colorExpand));
    } else if (kind == kTextProgram || kind == kPlainTextProgram) {
        glUniform4fv(u.outlineColor, 1, glm::value_ptr(values.outlineColor));
        glUniform1f(u.outlineWidth, values.outlineWidth);
        glUniform1f(u.smoothing, values.smoothing);
    }
}

// Opaque wins over the mode. A premultiplied half-transparent red (0.5, 0, 0, 0.5) over white
// gives (1, 0.5, 0.5) with alpha blending, while additive blending stays at white once clamped.
void GlRenderer::ApplyBlend(BlendMode mode, bool opaque) {
    const int wanted = opaque ? StateCache::kBlendOff : static_cast<int>(mode);
    if (state.blend == wanted) {
        return;
    }
    if (opaque) {
        glDisable(GL_BLEND);
    } else {
        // An unknown state is treated like blending switched off, so that the enable is not
        // skipped after a reset.
        if (state.blend == StateCache::kBlendOff || state.blend == StateCache::kUnknown) {
            glEnable(GL_BLEND);
        }
        // Colors are premultiplied: alpha blending keeps what shows through, additive keeps everything.
        glBlendFunc(GL_ONE, mode == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    state.blend = wanted;
}

void GlRenderer::ApplyMask(MaskMode mode) {
    if (state.mask == static_cast<int>(mode)) {
        return;
    }
    switch (mode) {
    case MaskMode::None:
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        break;
    case MaskMode::WriteMask:
        glEnable(GL_STENCIL_TEST);
        // Every fragment passes and writes 1 to the stencil while the color stays untouched.
        // Overlapping masks therefore add up to one area, which lasts until the stencil is next
        // cleared.
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        break;
    case MaskMode::InsideMask:
        glEnable(GL_STENCIL_TEST);
        // Draws only where a mask wrote 1, and keeps the stencil so that further commands can use
        // the same mask.
        glStencilFunc(GL_EQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        break;
    }
    state.mask = static_cast<int>(mode);
}

void GlRenderer::BindTexture(GLuint texture) {
    // A separate flag says whether the binding is known, because 0 is itself a valid name to bind.
    // The cache covers unit 0 only, which ResetState makes active.
    if (state.textureKnown && state.texture == texture) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    state.texture = texture;
    state.textureKnown = true;
}

} // namespace rimshot
