#include "platform/render/FrameDamage.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace rimshot {

namespace {

// Damage is gathered on tiles this many pixels wide and high.
constexpr int kTile = 8;
// A pixel's centre and the rounding of positions to the rasterizer's grid stay within this of an edge
// whose coverage of the pixel may change.
constexpr float kEdgeMargin = 1.0f;
// A solid triangle that slid farther than this counts by its whole box: its bands would cover as much.
constexpr float kFarthestSlide = 4.0f;
// Bands are marked in pieces no longer than this, so that a slanted edge marks few tiles it misses.
constexpr float kSegmentPiece = kTile / 2.0f;

static_assert(sizeof(DrawVertex) == 9 * sizeof(float), "vertices compare as their bytes");

bool SameBytes(const DrawVertex& a, const DrawVertex& b) {
    return std::memcmp(&a, &b, sizeof(DrawVertex)) == 0;
}

bool SamePosition(const DrawVertex& a, const DrawVertex& b) {
    return std::memcmp(&a.position, &b.position, sizeof a.position) == 0;
}

bool SameColor(const DrawVertex& a, const DrawVertex& b) {
    return std::memcmp(&a.color, &b.color, sizeof a.color) == 0;
}

int64_t AreaOf(const PixelRect& rect) {
    return static_cast<int64_t>(rect.width) * rect.height;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

int64_t CostOfJoining(const PixelRect& a, const PixelRect& b) {
    return AreaOf(Union(a, b)) - AreaOf(a) - AreaOf(b);
}

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

void FrameDamage::Measure(const FrameLook& frame, const DrawList& list,
                          const std::vector<CommandLook>& looks) {
    const std::vector<DrawCommand>& commands = list.Commands();
    whole = !measuredBefore || !(frame == lastFrame) || frame.spreadRunning ||
            commands.size() != lastCommands.size();
    lastFrame = frame;
    tilesAcross = (std::max(frame.width, 0) + kTile - 1) / kTile;
    tilesUp = (std::max(frame.height, 0) + kTile - 1) / kTile;
    tiles.assign(static_cast<size_t>(tilesAcross) * static_cast<size_t>(tilesUp), 0);
    rects.clear();
    MeasureCommands(list, looks);
    if (!whole) {
        MergeTilesIntoRects();
        MergeNearbyRects();
    }
    KeepForNextFrame(list, looks);
}

int64_t FrameDamage::DamagedPixels() const {
    if (whole) {
        return static_cast<int64_t>(lastFrame.width) * lastFrame.height;
    }
    int64_t pixels = 0;
    for (const PixelRect& rect : rects) {
        pixels += AreaOf(rect);
    }
    return pixels;
}

void FrameDamage::MeasureCommands(const DrawList& list, const std::vector<CommandLook>& looks) {
    const std::vector<DrawCommand>& commands = list.Commands();
    commandAreas.resize(commands.size());
    for (size_t i = 0; i < commands.size(); ++i) {
        Side now{list.Vertices(), list.Indices(), commands[i]};
        const Box box = CommandBox(now);
        commandAreas[i] = {static_cast<int>(box.x0), static_cast<int>(box.y0),
                           static_cast<int>(box.x1 - box.x0), static_cast<int>(box.y1 - box.y0)};
        if (whole) {
            continue;
        }
        Side before{lastVertices, lastIndices, lastCommands[i]};
        if (!(looks[i] == lastLooks[i]) || now.command.indexCount != before.command.indexCount) {
            MarkTiles(box);
            MarkTiles(CommandBox(before));
            continue;
        }
        CompareTriangles(now, before, looks[i].solid);
    }
}

void FrameDamage::CompareTriangles(Side& now, Side& before, bool solid) {
    for (uint32_t triangle = 0; triangle < now.Triangles(); ++triangle) {
        if (solid && triangle == now.runEnd) {
            FindRun(now, triangle);
        }
        if (solid && triangle == before.runEnd) {
            FindRun(before, triangle);
        }
        bool same = true;
        for (uint32_t corner = 0; corner < 3 && same; ++corner) {
            same = SameBytes(now.Vertex(triangle, corner), before.Vertex(triangle, corner));
        }
        if (same || (solid && MarkSlidEdges(now, before, triangle))) {
            continue;
        }
        MarkTiles(Padded(BoxAround(PixelCorners(now, triangle)), kEdgeMargin));
        MarkTiles(Padded(BoxAround(PixelCorners(before, triangle)), kEdgeMargin));
    }
}

// The triangles from this one on whose corners all have its first corner's color.
void FrameDamage::FindRun(Side& side, uint32_t triangle) {
    const DrawVertex& first = side.Vertex(triangle, 0);
    uint32_t end = triangle;
    while (end < side.Triangles() && SameColor(side.Vertex(end, 0), first) &&
           SameColor(side.Vertex(end, 1), first) && SameColor(side.Vertex(end, 2), first)) {
        ++end;
    }
    side.runStart = triangle;
    side.runEnd = std::max(end, triangle + 1);
}

// For a solid triangle of one color that kept it and slid a little: the bands along its edges, where
// it was and where it is, but for the edges it shares with a neighbour in both frames. False when the
// triangle is not such a one, and nothing is marked.
bool FrameDamage::MarkSlidEdges(const Side& now, const Side& before, uint32_t triangle) {
    const DrawVertex& first = now.Vertex(triangle, 0);
    // Above 1, blending would take away more than the color beneath.
    if (!(first.color.a >= 0.0f && first.color.a <= 1.0f)) {
        return false;
    }
    for (uint32_t corner = 0; corner < 3; ++corner) {
        if (!SameColor(now.Vertex(triangle, corner), first) ||
            !SameColor(before.Vertex(triangle, corner), first)) {
            return false;
        }
    }
    const Corners a = PixelCorners(now, triangle);
    const Corners b = PixelCorners(before, triangle);
    float slide = 0.0f;
    for (size_t corner = 0; corner < 3; ++corner) {
        slide = std::max(slide, glm::length(a[corner] - b[corner]));
    }
    if (!(slide <= kFarthestSlide)) {
        return false;
    }
    for (uint32_t edge = 0; edge < 3; ++edge) {
        if (SharesEdgeWithNeighbour(now, triangle, edge) && SharesEdgeWithNeighbour(before, triangle, edge)) {
            continue;
        }
        const uint32_t next = (edge + 1) % 3;
        MarkSegment(a[edge], a[next], slide + kEdgeMargin);
        MarkSegment(b[edge], b[next], slide + kEdgeMargin);
    }
    return true;
}

// Whether a triangle of the same one-colored run lies across this edge from it: then every pixel near the
// edge is covered by one of the two, and whichever it is, only that color is drawn there between them.
// The neighbours on either side are asked, and the run's ends, which close a fan.
bool FrameDamage::SharesEdgeWithNeighbour(const Side& side, uint32_t triangle, uint32_t edge) const {
    if (triangle < side.runStart || triangle >= side.runEnd) {
        return false;
    }
    const uint32_t last = side.runEnd - 1;
    return (triangle > side.runStart && SharesEdge(side, triangle, edge, triangle - 1)) ||
           (triangle < last && SharesEdge(side, triangle, edge, triangle + 1)) ||
           (triangle == last && triangle > side.runStart + 1 &&
            SharesEdge(side, triangle, edge, side.runStart)) ||
           (triangle == side.runStart && last > triangle + 1 && SharesEdge(side, triangle, edge, last));
}

bool FrameDamage::SharesEdge(const Side& side, uint32_t triangle, uint32_t edge, uint32_t neighbour) const {
    const DrawVertex& from = side.Vertex(triangle, edge);
    const DrawVertex& to = side.Vertex(triangle, (edge + 1) % 3);
    const DrawVertex& opposite = side.Vertex(triangle, (edge + 2) % 3);
    for (uint32_t corner = 0; corner < 3; ++corner) {
        if (!SameColor(side.Vertex(neighbour, corner), from)) {
            return false;
        }
    }
    for (uint32_t other = 0; other < 3; ++other) {
        const DrawVertex& a = side.Vertex(neighbour, other);
        const DrawVertex& b = side.Vertex(neighbour, (other + 1) % 3);
        const bool sameEdge =
            (SamePosition(a, from) && SamePosition(b, to)) || (SamePosition(a, to) && SamePosition(b, from));
        if (!sameEdge) {
            continue;
        }
        const glm::vec2 along = glm::vec2(to.position - from.position);
        const float mine = Cross(along, glm::vec2(opposite.position - from.position));
        const float theirs =
            Cross(along, glm::vec2(side.Vertex(neighbour, (other + 2) % 3).position - from.position));
        return (mine > 0.0f && theirs < 0.0f) || (mine < 0.0f && theirs > 0.0f);
    }
    return false;
}

FrameDamage::Corners FrameDamage::PixelCorners(const Side& side, uint32_t triangle) const {
    const bool world = side.command.key.pass == DrawPass::World;
    Corners corners;
    for (uint32_t corner = 0; corner < 3; ++corner) {
        const glm::vec3 position = side.Vertex(triangle, corner).position;
        corners[corner] =
            world ? glm::vec2(lastFrame.worldToPixels * glm::vec4(position, 1.0f)) : glm::vec2(position);
    }
    return corners;
}

// Screen pixels around the command's triangles, a pixel wider on each side; empty without triangles.
FrameDamage::Box FrameDamage::CommandBox(const Side& side) const {
    if (side.Triangles() == 0) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    Box box = BoxAround(PixelCorners(side, 0));
    for (uint32_t triangle = 1; triangle < side.Triangles(); ++triangle) {
        const Box more = BoxAround(PixelCorners(side, triangle));
        box = {std::min(box.x0, more.x0), std::min(box.y0, more.y0), std::max(box.x1, more.x1),
               std::max(box.y1, more.y1)};
    }
    return Padded(box, kEdgeMargin);
}

FrameDamage::Box FrameDamage::BoxAround(const Corners& c) {
    return {std::min({c[0].x, c[1].x, c[2].x}), std::min({c[0].y, c[1].y, c[2].y}),
            std::max({c[0].x, c[1].x, c[2].x}), std::max({c[0].y, c[1].y, c[2].y})};
}

// The box grown by the margin, out to whole pixels, within the screen. Not finite when the box is not.
FrameDamage::Box FrameDamage::Padded(const Box& box, float margin) const {
    const auto width = static_cast<float>(lastFrame.width);
    const auto height = static_cast<float>(lastFrame.height);
    if (!std::isfinite(box.x0) || !std::isfinite(box.y0) || !std::isfinite(box.x1) ||
        !std::isfinite(box.y1)) {
        return box;
    }
    return {std::clamp(std::floor(box.x0 - margin), 0.0f, width),
            std::clamp(std::floor(box.y0 - margin), 0.0f, height),
            std::clamp(std::ceil(box.x1 + margin), 0.0f, width),
            std::clamp(std::ceil(box.y1 + margin), 0.0f, height)};
}

void FrameDamage::MarkSegment(glm::vec2 from, glm::vec2 to, float margin) {
    const float length = glm::length(to - from);
    const int pieces =
        std::isfinite(length) ? std::max(1, static_cast<int>(std::ceil(length / kSegmentPiece))) : 1;
    for (int piece = 0; piece < pieces; ++piece) {
        const glm::vec2 a = glm::mix(from, to, static_cast<float>(piece) / static_cast<float>(pieces));
        const glm::vec2 b = glm::mix(from, to, static_cast<float>(piece + 1) / static_cast<float>(pieces));
        MarkTiles(
            Padded({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}, margin));
    }
}

void FrameDamage::MarkTiles(const Box& box) {
    // A vertex that is not finite lands nowhere the renderer can predict.
    if (!std::isfinite(box.x0) || !std::isfinite(box.y0) || !std::isfinite(box.x1) ||
        !std::isfinite(box.y1)) {
        whole = true;
        return;
    }
    if (whole || box.x1 <= box.x0 || box.y1 <= box.y0) {
        return;
    }
    const int x0 = static_cast<int>(box.x0) / kTile;
    const int y0 = static_cast<int>(box.y0) / kTile;
    const int x1 = std::min((static_cast<int>(box.x1) - 1) / kTile, tilesAcross - 1);
    const int y1 = std::min((static_cast<int>(box.y1) - 1) / kTile, tilesUp - 1);
    for (int y = y0; y <= y1; ++y) {
        std::fill_n(tiles.begin() + static_cast<ptrdiff_t>(y) * tilesAcross + x0, x1 - x0 + 1, uint8_t{1});
    }
}

// Each row's runs of marked tiles become rectangles; a run under one of the row before, with the same
// ends, lengthens it.
void FrameDamage::MergeTilesIntoRects() {
    runs.clear();
    for (int y = 0; y < tilesUp; ++y) {
        const uint8_t* row = tiles.data() + static_cast<ptrdiff_t>(y) * tilesAcross;
        for (int x = 0; x < tilesAcross;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < tilesAcross && row[x] != 0) {
                ++x;
            }
            const PixelRect run{start * kTile, y * kTile, (x - start) * kTile, kTile};
            const auto above = std::find_if(runs.begin(), runs.end(), [&](const PixelRect& rect) {
                return rect.x == run.x && rect.width == run.width && rect.y + rect.height == run.y;
            });
            if (above != runs.end()) {
                above->height += kTile;
            } else {
                runs.push_back(run);
            }
        }
    }
    for (PixelRect& run : runs) {
        run.width = std::min(run.x + run.width, lastFrame.width) - run.x;
        run.height = std::min(run.y + run.height, lastFrame.height) - run.y;
    }
}

// Joins each run to the rectangle it adds the fewest pixels to when that is cheaper than a draw of its
// own, then the closest two rectangles while there are too many.
void FrameDamage::MergeNearbyRects() {
    for (const PixelRect& run : runs) {
        auto closest = rects.end();
        int64_t cheapest = kRectWorthPixels;
        for (auto rect = rects.begin(); rect != rects.end(); ++rect) {
            if (const int64_t cost = CostOfJoining(*rect, run); cost < cheapest) {
                cheapest = cost;
                closest = rect;
            }
        }
        if (closest != rects.end()) {
            *closest = Union(*closest, run);
        } else {
            rects.push_back(run);
        }
    }
    while (rects.size() > kMaxRects) {
        size_t bestA = 0;
        size_t bestB = 1;
        int64_t cheapest = std::numeric_limits<int64_t>::max();
        for (size_t a = 0; a < rects.size(); ++a) {
            for (size_t b = a + 1; b < rects.size(); ++b) {
                if (const int64_t cost = CostOfJoining(rects[a], rects[b]); cost < cheapest) {
                    cheapest = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        rects[bestA] = Union(rects[bestA], rects[bestB]);
        rects[bestB] = rects.back();
        rects.pop_back();
    }
    JoinOverlappingRects();
}

// A union can reach over another rectangle; those two become one, so that no pixel is drawn twice and
// each rectangle's stencil is its own.
void FrameDamage::JoinOverlappingRects() {
    for (size_t a = 0; a < rects.size(); ++a) {
        for (size_t b = a + 1; b < rects.size(); ++b) {
            if (rects[a].Overlaps(rects[b])) {
                rects[a] = Union(rects[a], rects[b]);
                rects[b] = rects.back();
                rects.pop_back();
                b = a; // the grown rectangle may now reach others
            }
        }
    }
}

void FrameDamage::KeepForNextFrame(const DrawList& list, const std::vector<CommandLook>& looks) {
    measuredBefore = true;
    lastVertices = list.Vertices();
    lastIndices = list.Indices();
    lastCommands = list.Commands();
    lastLooks = looks;
}

} // namespace rimshot
