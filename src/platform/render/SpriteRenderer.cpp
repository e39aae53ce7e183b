#include "platform/render/SpriteRenderer.h"

#include "platform/core/SceneObject.h"

#include <algorithm>
#include <array>

namespace rimshot {

namespace {

// The cuts of a sprite's quad along one axis: two for a simple draw, four for a 9-sliced one. Positions
// are in the object's units about the pivot, uvs in texture coordinates.
struct AxisCuts {
    std::array<float, 4> positions{};
    std::array<float, 4> uvs{};
    int count = 0;
};

AxisCuts SimpleAxis(float start, float end, float uvStart, float uvEnd) {
    AxisCuts cuts;
    cuts.positions = {start, end};
    cuts.uvs = {uvStart, uvEnd};
    cuts.count = 2;
    return cuts;
}

// One axis of a 9-sliced quad of the given length. The borders keep their size in units (pixels ÷
// pixelsPerUnit); when they do not fit, both shrink by the same factor so that they just fill the length.
AxisCuts SlicedAxis(float length, float pivot, float borderLow, float borderHigh, float rectPixels,
                    float pixelsPerUnit, float uvStart, float uvEnd) {
    const float lowUnits = borderLow / pixelsPerUnit;
    const float highUnits = borderHigh / pixelsPerUnit;
    const float bordersUnits = lowUnits + highUnits;
    const float fit =
        bordersUnits > length && bordersUnits > 0.0f ? std::max(length, 0.0f) / bordersUnits : 1.0f;
    const float start = -pivot * length;
    const float end = start + length;
    const float uvPerPixel = rectPixels > 0.0f ? (uvEnd - uvStart) / rectPixels : 0.0f;
    const float lowCut = start + lowUnits * fit;
    // Borders that fill the whole length meet at one cut, so the middle vanishes instead of turning into
    // a sliver of rounding error.
    const float highCut = bordersUnits >= length ? lowCut : end - highUnits * fit;
    AxisCuts cuts;
    cuts.positions = {start, lowCut, highCut, end};
    cuts.uvs = {uvStart, uvStart + borderLow * uvPerPixel, uvEnd - borderHigh * uvPerPixel, uvEnd};
    cuts.count = 4;
    return cuts;
}

// Mirrors the cuts about the pivot; the uvs travel with their positions, so the picture mirrors too while
// the cuts stay in increasing order (and the quads keep their winding).
AxisCuts Mirrored(const AxisCuts& cuts) {
    AxisCuts mirrored;
    mirrored.count = cuts.count;
    for (int i = 0; i < cuts.count; ++i) {
        mirrored.positions[i] = -cuts.positions[cuts.count - 1 - i];
        mirrored.uvs[i] = cuts.uvs[cuts.count - 1 - i];
    }
    return mirrored;
}

DrawVertex MakeVertex(const glm::mat4& localToWorld, float x, float y, float u, float v, glm::vec4 color) {
    return {glm::vec3(localToWorld * glm::vec4(x, y, 0.0f, 1.0f)), {u, v}, color};
}

// One quad per cell of the grid the cuts make; cells of no width or height are skipped.
void AppendGrid(DrawList& list, const AxisCuts& xs, const AxisCuts& ys, const glm::mat4& localToWorld,
                glm::vec4 color) {
    for (int row = 0; row + 1 < ys.count; ++row) {
        const float y0 = ys.positions[row];
        const float y1 = ys.positions[row + 1];
        if (y1 == y0) {
            continue;
        }
        for (int column = 0; column + 1 < xs.count; ++column) {
            const float x0 = xs.positions[column];
            const float x1 = xs.positions[column + 1];
            if (x1 == x0) {
                continue;
            }
            const float u0 = xs.uvs[column];
            const float u1 = xs.uvs[column + 1];
            const float v0 = ys.uvs[row];
            const float v1 = ys.uvs[row + 1];
            list.AddQuad(MakeVertex(localToWorld, x0, y0, u0, v0, color),
                         MakeVertex(localToWorld, x1, y0, u1, v0, color),
                         MakeVertex(localToWorld, x1, y1, u1, v1, color),
                         MakeVertex(localToWorld, x0, y1, u0, v1, color));
        }
    }
}

Bounds BoundsOfCuts(const AxisCuts& xs, const AxisCuts& ys) {
    return {{xs.positions[0], ys.positions[0]}, {xs.positions[xs.count - 1], ys.positions[ys.count - 1]}};
}

struct SpriteGrid {
    AxisCuts xs;
    AxisCuts ys;
};

SpriteGrid SimpleGrid(const Sprite& sprite) {
    const Bounds box = sprite.LocalBounds();
    const glm::vec4 uv = sprite.UvRect();
    return {SimpleAxis(box.min.x, box.max.x, uv.x, uv.z), SimpleAxis(box.min.y, box.max.y, uv.y, uv.w)};
}

SpriteGrid SlicedGrid(const Sprite& sprite, glm::vec2 size) {
    const glm::vec4 uv = sprite.UvRect();
    const glm::vec4& border = sprite.border;
    const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 1.0f;
    return {SlicedAxis(size.x, sprite.pivot.x, border.x, border.z, sprite.rect.z, ppu, uv.x, uv.z),
            SlicedAxis(size.y, sprite.pivot.y, border.y, border.w, sprite.rect.w, ppu, uv.y, uv.w)};
}

SpriteGrid GridOf(const SpriteRenderer& renderer) {
    SpriteGrid grid = renderer.drawMode == SpriteDrawMode::Sliced
                          ? SlicedGrid(*renderer.sprite, renderer.size)
                          : SimpleGrid(*renderer.sprite);
    if (renderer.flipX) {
        grid.xs = Mirrored(grid.xs);
    }
    if (renderer.flipY) {
        grid.ys = Mirrored(grid.ys);
    }
    return grid;
}

} // namespace

Bounds TransformBounds(const glm::mat4& localToWorld, const Bounds& local) {
    const glm::vec2 corners[] = {
        local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    Bounds world = Bounds::Around(glm::vec2(localToWorld * glm::vec4(corners[0], 0.0f, 1.0f)));
    for (const glm::vec2& corner : corners) {
        world.Encapsulate(glm::vec2(localToWorld * glm::vec4(corner, 0.0f, 1.0f)));
    }
    return world;
}

void AppendSpriteQuad(DrawList& list, const Sprite& sprite, const glm::mat4& localToWorld, glm::vec4 color) {
    const SpriteGrid grid = SimpleGrid(sprite);
    AppendGrid(list, grid.xs, grid.ys, localToWorld, color);
}

Bounds SpriteRenderer::LocalBounds() const {
    if (!sprite) {
        return {};
    }
    const SpriteGrid grid = GridOf(*this);
    return BoundsOfCuts(grid.xs, grid.ys);
}

Bounds SpriteRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    if (!sprite) {
        return Bounds::Around(glm::vec2(transform.Position()));
    }
    return TransformBounds(transform.LocalToWorld(), LocalBounds());
}

void SpriteRenderer::Collect(DrawList& list) const {
    if (!sprite) {
        return;
    }
    const SpriteGrid grid = GridOf(*this);
    list.Begin(KeyFor(sprite->texture.get()));
    AppendGrid(list, grid.xs, grid.ys, GetTransform().LocalToWorld(), color);
}

} // namespace rimshot
