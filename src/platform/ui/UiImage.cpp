/*
 * Turns an image into triangles in a draw list. CollectInterface skips what would be invisible,
 * opens a batch with the image's material and texture, and then adds either one quad or a
 * nine-part grid, depending on the type. Positions are worked out in the element's own space, with
 * the pivot as origin, and taken to world space vertex by vertex. UV rects hold the low corner in
 * x and y and the high corner in z and w.
 */
#include "platform/ui/UiImage.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>

namespace rimshot {

namespace {

glm::vec4 FullUv() {
    return {0.0f, 0.0f, 1.0f, 1.0f};
}

DrawVertex Vertex(const glm::mat4& toWorld, glm::vec2 local, glm::vec2 uv, const glm::vec4& color) {
    return {glm::vec3(toWorld * glm::vec4(local, 0.0f, 1.0f)), uv, color};
}

// The border widths (left, bottom, right, top) that fit the rect: shrunk evenly per axis when the rect
// is narrower than the two borders together.
glm::vec4 FitBorder(glm::vec4 border, glm::vec2 size) {
    const float across = border.x + border.z;
    const float up = border.y + border.w;
    // With borders of 44 on both sides and a width of 60, the scale is 60 / 88 and each border
    // becomes 30, so the inner lines meet instead of crossing. The check against zero guards the
    // division.
    const float scaleX = across > size.x && across > 0.0f ? size.x / across : 1.0f;
    const float scaleY = up > size.y && up > 0.0f ? size.y / up : 1.0f;
    return {border.x * scaleX, border.y * scaleY, border.z * scaleX, border.w * scaleY};
}

} // namespace

void UiImage::CollectInterface(DrawList& list, const DrawKey& key, float inheritedAlpha) const {
    const RectTransform* rect = ElementRect();
    const glm::vec4 drawColor = DrawColor(inheritedAlpha);
    if (rect == nullptr || drawColor.a <= 0.0f) {
        return;
    }
    DrawKey drawKey = key;
    drawKey.material = material.get();
    drawKey.texture = sprite ? sprite->texture.get() : nullptr;
    // The batch has to be opened before vertices are added, since the append methods pass no key
    // of their own.
    list.Begin(drawKey);
    const glm::vec4 uv = sprite ? sprite->UvRect() : FullUv();
    Bounds area = rect->Rect();
    // A sliced image keeps its corners' shape at any rect size, so it still fills the whole rect.
    if (preserveAspect && type != Type::Sliced) {
        area = FitToSprite(area, rect->Pivot());
    }
    switch (type) {
    case Type::Simple:
        AppendQuad(list, area, uv, drawColor);
        break;
    case Type::Sliced:
        AppendSliced(list, area, drawColor);
        break;
    case Type::Filled: {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount > 0.0f) {
            // Position and UV are cut by the same fraction, so the picture is cropped, not
            // squeezed: an amount of 0.25 on a width of 400 draws 100 units with the left quarter
            // of the sprite. With preserveAspect the cut applies to the fitted area.
            area.max.x = area.min.x + area.Size().x * amount;
            AppendQuad(list, area, {uv.x, uv.y, uv.x + (uv.z - uv.x) * amount, uv.w}, drawColor);
        }
        break;
    }
    }
}

void UiImage::AppendQuad(DrawList& list, const Bounds& area, const glm::vec4& uv,
                         const glm::vec4& drawColor) const {
    const glm::mat4 toWorld = GetTransform().LocalToWorld();
    list.AddQuad(Vertex(toWorld, area.min, {uv.x, uv.y}, drawColor),
                 Vertex(toWorld, {area.max.x, area.min.y}, {uv.z, uv.y}, drawColor),
                 Vertex(toWorld, area.max, {uv.z, uv.w}, drawColor),
                 Vertex(toWorld, {area.min.x, area.max.y}, {uv.x, uv.w}, drawColor));
}

void UiImage::AppendSliced(DrawList& list, const Bounds& area, const glm::vec4& drawColor) const {
    // Without borders there is nothing to keep unstretched, so one quad gives the same picture as
    // the grid.
    if (!sprite || sprite->border == glm::vec4(0.0f)) {
        AppendQuad(list, area, sprite ? sprite->UvRect() : FullUv(), drawColor);
        return;
    }
    // A 4 × 4 grid of vertices: the outer edges, and the border lines inside them.
    const glm::vec4 border =
        FitBorder(sprite->border * (kReferencePixelsPerUnit / sprite->pixelsPerUnit), area.Size());
    const std::array<float, 4> xs{area.min.x, area.min.x + border.x, area.max.x - border.z, area.max.x};
    const std::array<float, 4> ys{area.min.y, area.min.y + border.y, area.max.y - border.w, area.max.y};
    const glm::vec4 uv = sprite->UvRect();
    const glm::vec2 texel = sprite->texture
                                ? glm::vec2(1.0f / sprite->texture->Width(), 1.0f / sprite->texture->Height())
                                : glm::vec2(0.0f);
    // The UV border comes from the sprite's full border, not the fitted one, so a corner that had
    // to shrink still shows all of its artwork.
    const glm::vec4 uvBorder = sprite->border * glm::vec4(texel.x, texel.y, texel.x, texel.y);
    const std::array<float, 4> us{uv.x, uv.x + uvBorder.x, uv.z - uvBorder.z, uv.z};
    const std::array<float, 4> vs{uv.y, uv.y + uvBorder.y, uv.w - uvBorder.w, uv.w};

    const glm::mat4 toWorld = GetTransform().LocalToWorld();
    std::array<DrawVertex, 16> vertices;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            vertices[row * 4 + column] =
                Vertex(toWorld, {xs[column], ys[row]}, {us[column], vs[row]}, drawColor);
        }
    }
    // Nine cells of two triangles each take 9 × 6 = 54 indices.
    std::array<uint16_t, 54> indices;
    size_t next = 0;
    for (uint16_t row = 0; row < 3; ++row) {
        for (uint16_t column = 0; column < 3; ++column) {
            // Rows hold four vertices, so the cell's upper neighbours are at +4 and +5. Row 1,
            // column 2 starts at 6 and gives the triangles 6, 7, 11 and 6, 11, 10.
            const uint16_t bl = row * 4 + column;
            for (uint16_t corner :
                 {bl, uint16_t(bl + 1), uint16_t(bl + 5), bl, uint16_t(bl + 5), uint16_t(bl + 4)}) {
                indices[next++] = corner;
            }
        }
    }
    list.AddTriangles(vertices.data(), vertices.size(), indices.data(), indices.size());
}

Bounds UiImage::FitToSprite(const Bounds& area, glm::vec2 pivot) const {
    // A sprite rect without width or height has no usable aspect, and dividing by it would spoil
    // the result.
    if (!sprite || sprite->rect.z <= 0.0f || sprite->rect.w <= 0.0f) {
        return area;
    }
    const glm::vec2 size = area.Size();
    const float spriteAspect = sprite->rect.z / sprite->rect.w;
    glm::vec2 fitted = size;
    // The side with room to spare shrinks. An area of 400 × 100 and an aspect of 2 give 200 × 100;
    // with a pivot of 0.5 the left edge then moves in by 100.
    if (size.x > size.y * spriteAspect) {
        fitted.x = size.y * spriteAspect;
    } else {
        fitted.y = size.x / spriteAspect;
    }
    // The pivot keeps its place: the spare room is shared out by it.
    const glm::vec2 min = area.min + (size - fitted) * pivot;
    return {min, min + fitted};
}

} // namespace rimshot
