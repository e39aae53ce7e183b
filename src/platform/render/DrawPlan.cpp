#include "platform/render/DrawPlan.h"

#include "platform/render/CommandExtent.h"
#include "platform/render/SpreadCoverage.h"
#include "platform/render/SpreadDisc.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace rimshot {

namespace {

ShaderKind ShaderFor(const DrawKey& key) {
    if (key.mask == MaskMode::WriteMask) {
        return ShaderKind::Mask;
    }
    if (key.material == nullptr) {
        return ShaderKind::Sprite;
    }
    const std::string& shader = key.material->shader;
    if (shader == "Spread") {
        return ShaderKind::Spread;
    }
    if (shader == "Text") {
        return ShaderKind::Text;
    }
    return ShaderKind::Sprite;
}

// Null, empty and the white texture all draw as white.
bool HasPicture(const Texture* texture) {
    return texture != nullptr && !texture->GetImage().IsEmpty() && texture != Texture::White().get();
}

BlendMode BlendOf(const DrawKey& key) {
    return key.material != nullptr ? key.material->blend : BlendMode::Alpha;
}

glm::vec2 Carry(const glm::mat4& matrix, glm::vec3 point) {
    return glm::vec2(matrix * glm::vec4(point.x, point.y, 0.0f, 1.0f));
}

// Which corner of the box a point stands on (bit 0: right, bit 1: top), or -1 for none.
int CornerOf(const Bounds& box, glm::vec2 p) {
    const bool onX = p.x == box.min.x || p.x == box.max.x;
    const bool onY = p.y == box.min.y || p.y == box.max.y;
    if (!onX || !onY) {
        return -1;
    }
    return (p.x == box.max.x ? 1 : 0) | (p.y == box.max.y ? 2 : 0);
}

// Two triangles on the corners of one box cover all of it when each has three corners and they share
// one diagonal (two opposite corners).
bool CoverTheBox(const std::array<int, 6>& corners) {
    int first = 0;
    int second = 0;
    for (size_t i = 0; i < 3; ++i) {
        first |= 1 << corners[i];
        second |= 1 << corners[i + 3];
    }
    const int shared = first & second;
    const bool threeEach =
        std::popcount(static_cast<unsigned>(first)) == 3 && std::popcount(static_cast<unsigned>(second)) == 3;
    return threeEach && (shared == 0b1001 || shared == 0b0110);
}

PixelRect EnclosingPixels(const Bounds& pixels, int width, int height) {
    // A pixel beyond the box on each side: rasterization rounds, the mask must not.
    const int x0 = std::clamp(static_cast<int>(std::floor(pixels.min.x)) - 1, 0, width);
    const int y0 = std::clamp(static_cast<int>(std::floor(pixels.min.y)) - 1, 0, height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(pixels.max.x)) + 1, 0, width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(pixels.max.y)) + 1, 0, height);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

void DrawPlan::Make(const DrawList& list, const PlanView& planView, glm::vec4 cameraClear) {
    view = planView;
    clearColor = cameraClear;
    clearSpread = {};
    commands.clear();
    for (const DrawCommand& command : list.Commands()) {
        commands.push_back(PlanCommand(list, command));
    }
    PlanClear(list);
    PlanStencil(list);
}

CommandPlan DrawPlan::PlanCommand(const DrawList& list, const DrawCommand& command) const {
    const DrawKey& key = command.key;
    CommandPlan plan;
    plan.shader = ShaderFor(key);
    plan.color = key.material != nullptr ? key.material->Color() : glm::vec4(1.0f);
    if (plan.shader == ShaderKind::Text) {
        plan.outlined = key.material->GetFloat("_OutlineWidth") > 0.0f;
        return plan;
    }
    if (plan.shader == ShaderKind::Mask) {
        return plan;
    }
    plan.textured = HasPicture(key.texture);
    const bool spread = plan.shader == ShaderKind::Spread;
    glm::vec4 expand = spread ? key.material->GetColor("_ColorExpand") : plan.color;
    const bool spreadShows = spread && expand != plan.color && view.spreadRadius >= 0.0f;
    // Only what a cheaper choice depends on is measured.
    const CommandExtent extent =
        spreadShows || !plan.textured ? MeasureCommand(list, command) : CommandExtent{};
    if (spread) {
        // Where the spread meets none of the command, or all of it, the plain sprite shows the same.
        const SpreadCoverage coverage =
            spreadShows ? CoverageOf(WorldBounds(key.pass, extent.bounds), view.spreadOrigin,
                                     view.spreadRadius, view.spreadEdge)
                        : SpreadCoverage::None;
        if (coverage != SpreadCoverage::Partial) {
            plan.shader = ShaderKind::Sprite;
            plan.color = coverage == SpreadCoverage::Full ? expand : plan.color;
            expand = plan.color;
        }
    }
    // Without a texture every fragment's alpha is the tint's; at 1, blending keeps only the fragment.
    plan.opaque = !plan.textured && BlendOf(key) == BlendMode::Alpha && extent.opaqueVertices &&
                  plan.color.a >= 1.0f && expand.a >= 1.0f;
    return plan;
}

Bounds DrawPlan::WorldBounds(DrawPass pass, const Bounds& passBounds) const {
    return pass == DrawPass::World ? passBounds : TransformBounds(view.pixelsToWorld, passBounds);
}

Bounds DrawPlan::PixelBounds(DrawPass pass, const Bounds& passBounds) const {
    return pass == DrawPass::World ? TransformBounds(view.worldToPixels, passBounds) : passBounds;
}

// The first draw of the frame can become the clear when it paints every pixel one opaque color: one
// untextured, unmasked rectangle over the whole screen, all its vertices one color. The overlay is
// drawn after the post effects, on another target, so only the first two passes qualify. A spread
// partly over such a fill leaves the clear its "_Color" and is drawn as a disc on it.
void DrawPlan::PlanClear(const DrawList& list) {
    if (commands.empty()) {
        return;
    }
    const DrawCommand& first = list.Commands().front();
    CommandPlan& plan = commands.front();
    if (first.key.pass == DrawPass::Overlay || first.key.mask != MaskMode::None ||
        (plan.shader != ShaderKind::Sprite && plan.shader != ShaderKind::Spread) || plan.textured ||
        !plan.opaque || !FillsScreenFlat(list, first)) {
        return;
    }
    const glm::vec4 vertexColor = list.Vertices()[list.Indices()[first.firstIndex]].color;
    glm::vec4 fillColor = plan.color;
    if (plan.shader == ShaderKind::Spread) {
        const Bounds screen =
            WorldBounds(DrawPass::Background,
                        {{0.0f, 0.0f}, {static_cast<float>(view.width), static_cast<float>(view.height)}});
        const SpreadShape shape{view.spreadOrigin, view.spreadRadius, view.spreadEdge, 0.0f};
        clearSpread = {first.key.material, vertexColor, SpreadCoversMost(shape, screen), screen};
        fillColor = clearSpread.clearsToExpand ? first.key.material->GetColor("_ColorExpand") : plan.color;
    }
    const glm::vec4 tint = vertexColor * fillColor;
    clearColor = glm::vec4(glm::vec3(tint) * tint.a, tint.a);
    plan.byClear = true;
}

bool DrawPlan::FillsScreenFlat(const DrawList& list, const DrawCommand& command) const {
    if (command.indexCount != 6 || view.width <= 0 || view.height <= 0) {
        return false;
    }
    const std::vector<DrawVertex>& vertices = list.Vertices();
    const std::vector<uint32_t>& indices = list.Indices();
    std::array<glm::vec2, 6> pixels{};
    const glm::vec4 color = vertices[indices[command.firstIndex]].color;
    Bounds box;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const DrawVertex& vertex = vertices[indices[command.firstIndex + i]];
        if (vertex.color != color) {
            return false;
        }
        pixels[i] = command.key.pass == DrawPass::World ? Carry(view.worldToPixels, vertex.position)
                                                        : glm::vec2(vertex.position);
        box = i == 0 ? Bounds::Around(pixels[i]) : box;
        box.Encapsulate(pixels[i]);
    }
    if (box.min.x > 0.0f || box.min.y > 0.0f || box.max.x < static_cast<float>(view.width) ||
        box.max.y < static_cast<float>(view.height)) {
        return false;
    }
    std::array<int, 6> corners{};
    for (size_t i = 0; i < pixels.size(); ++i) {
        corners[i] = CornerOf(box, pixels[i]);
        if (corners[i] < 0) {
            return false;
        }
    }
    return CoverTheBox(corners);
}

void DrawPlan::PlanStencil(const DrawList& list) {
    std::array<bool, 3> reads{};
    std::array<Bounds, 3> around{};
    const std::vector<DrawCommand>& all = list.Commands();
    for (const DrawCommand& command : all) {
        if (command.key.mask != MaskMode::InsideMask || command.indexCount == 0) {
            continue;
        }
        const auto pass = static_cast<size_t>(command.key.pass);
        const Bounds pixels = PixelBounds(command.key.pass, MeasureCommand(list, command).bounds);
        if (!reads[pass]) {
            around[pass] = pixels;
        }
        around[pass].Encapsulate(pixels.min);
        around[pass].Encapsulate(pixels.max);
        reads[pass] = true;
    }
    for (size_t pass = 0; pass < stencilAreas.size(); ++pass) {
        stencilAreas[pass] =
            reads[pass] ? EnclosingPixels(around[pass], view.width, view.height) : PixelRect{};
    }
}

} // namespace rimshot
