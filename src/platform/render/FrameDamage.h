#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/DrawPlan.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace rimshot {

// Everything besides its vertices that decides the pixels a command draws: its program and the values it
// is given. Two commands with equal looks and equal vertices draw the same pixels.
struct CommandLook {
    uint64_t textureId = 0; // 0: drawn as white
    uint32_t textureVersion = 0;
    uint8_t pass = 0;
    uint8_t mask = 0;
    uint8_t program = 0;
    uint8_t blend = 0;
    bool opaque = false;
    bool byClear = false;
    // Untextured, alpha-blended, unmasked and tinted with an alpha of at most 1: a triangle with one color
    // on all three corners (alpha at most 1) lays just that color over what lies beneath it, wherever it
    // covers.
    bool solid = false;
    glm::vec4 color{0.0f};
    glm::vec4 colorExpand{0.0f};
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;
    float smoothing = 0.0f;

    bool operator==(const CommandLook&) const = default;
};

// What a frame shares across all its commands: when any of it changes, every pixel may change.
struct FrameLook {
    glm::mat4 worldToPixels{1.0f};
    glm::vec4 clearColor{0.0f};
    int width = 0;
    int height = 0;
    bool spreadRunning = false; // the spread's uniforms move every frame it runs

    bool operator==(const FrameLook&) const = default;
};

// Which parts of the screen a frame changes from the frame measured before it. A pixel that no changed
// triangle covers, in either frame, keeps its color, so the last frame's picture needs redrawing only
// inside the damage: the boxes around every triangle whose vertices or look changed, where it was and
// where it is. A solid triangle that only slid a little (its color kept) changes pixels only near its
// edges, and not even there along an edge it shares with another of the same run of one-colored
// triangles, the two on either side; so for those only bands along the other edges count. The damage is
// gathered on a grid of tiles and merged into a few rectangles. Whole when the frames differ in what
// they share or in their commands' count, or a vertex is not finite. Keeps its buffers between frames,
// so a steady frame allocates nothing.
class FrameDamage {
public:
    // Each rectangle draws every command it meets once more: two closer than this many pixels of extra
    // area are drawn as one, and there are never more than kMaxRects.
    static constexpr int64_t kRectWorthPixels = 1024;
    static constexpr size_t kMaxRects = 64;

    // Compares the sorted, batched list (with one look per command) with the last one measured, and keeps
    // it for the next frame.
    void Measure(const FrameLook& frame, const DrawList& list, const std::vector<CommandLook>& looks);
    // The next frame counts as all changed (the screen no longer holds the last one's picture).
    void Forget() { measuredBefore = false; }

    bool Whole() const { return whole; }
    // The damage as rectangles in screen pixels (origin bottom left), within the screen and apart from
    // each other; empty when nothing changed. Meaningless while Whole().
    const std::vector<PixelRect>& Rects() const { return rects; }
    // The pixels the rectangles cover: the whole screen's while Whole().
    int64_t DamagedPixels() const;
    // Where a command of the list last measured draws, in screen pixels, with a pixel's margin.
    const PixelRect& CommandArea(size_t index) const { return commandAreas[index]; }

private:
    struct Box {
        float x0, y0, x1, y1;
    };
    using Corners = std::array<glm::vec2, 3>;
    // One side of the comparison: the list now, or the one kept from the frame before.
    struct Side {
        const std::vector<DrawVertex>& vertices;
        const std::vector<uint32_t>& indices;
        const DrawCommand& command;
        // The run of consecutive triangles of one color the triangle compared now belongs to.
        uint32_t runStart = 0;
        uint32_t runEnd = 0;

        const DrawVertex& Vertex(uint32_t triangle, uint32_t corner) const {
            return vertices[indices[command.firstIndex + triangle * 3 + corner]];
        }
        uint32_t Triangles() const { return command.indexCount / 3; }
    };

    void MeasureCommands(const DrawList& list, const std::vector<CommandLook>& looks);
    void CompareTriangles(Side& now, Side& before, bool solid);
    static void FindRun(Side& side, uint32_t triangle);
    bool MarkSlidEdges(const Side& now, const Side& before, uint32_t triangle);
    bool SharesEdgeWithNeighbour(const Side& side, uint32_t triangle, uint32_t edge) const;
    bool SharesEdge(const Side& side, uint32_t triangle, uint32_t edge, uint32_t neighbour) const;
    Corners PixelCorners(const Side& side, uint32_t triangle) const;
    static Box BoxAround(const Corners& corners);
    Box CommandBox(const Side& side) const;
    Box Padded(const Box& box, float margin) const;
    void MarkSegment(glm::vec2 from, glm::vec2 to, float margin);
    void MarkTiles(const Box& box);
    void MergeTilesIntoRects();
    void MergeNearbyRects();
    void JoinOverlappingRects();
    void KeepForNextFrame(const DrawList& list, const std::vector<CommandLook>& looks);

    bool measuredBefore = false;
    bool whole = true;
    FrameLook lastFrame;
    std::vector<DrawVertex> lastVertices;
    std::vector<uint32_t> lastIndices;
    std::vector<DrawCommand> lastCommands;
    std::vector<CommandLook> lastLooks;

    int tilesAcross = 0;
    int tilesUp = 0;
    std::vector<uint8_t> tiles;
    std::vector<PixelRect> runs;
    std::vector<PixelRect> rects;
    std::vector<PixelRect> commandAreas;
};

} // namespace rimshot
