#pragma once

#include "platform/render/Bounds.h"
#include "platform/render/DrawList.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace rimshot {

// The shader families the backend draws commands with.
enum class ShaderKind : uint8_t { Sprite, Spread, Text, Mask };

// What planning a frame needs besides its list: where the passes land on the screen and where the
// spread stands ("_ExpandFromPos" in the world, its radius and soft edge in world units; a negative
// radius: no spread running).
struct PlanView {
    glm::mat4 worldToPixels{1.0f};
    glm::mat4 pixelsToWorld{1.0f};
    int width = 0; // screen pixels
    int height = 0;
    glm::vec2 spreadOrigin{0.0f};
    float spreadRadius = -1.0f;
    float spreadEdge = 0.0f;
};

// How one command is drawn.
struct CommandPlan {
    ShaderKind shader = ShaderKind::Sprite;
    bool textured = true;  // false: it draws as if its texture were white, so nothing is sampled
    bool outlined = false; // text only: it has an outline
    bool opaque = false;   // alpha blending would keep only its fragments, so blending can stay off
    bool byClear = false;  // a flat fill of the whole screen, drawn by the frame's clear instead
    glm::vec4 color{1.0f}; // the "_Color" its shader gets
};

// A flat fill of the whole screen in a spread material that the spread covers partly: the frame's clear
// draws one of its colors and the renderer draws the spread's disc over it (SpreadDisc).
struct SpreadFill {
    const Material* material = nullptr; // null: no such fill this frame
    glm::vec4 vertexColor{1.0f};        // the fill's vertex color, which tints both colors
    bool clearsToExpand = false;        // the spread covers most of the screen: the clear is "_ColorExpand"
    Bounds screen;                      // the screen in world units
};

// A rectangle of screen pixels, origin bottom left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool Overlaps(const PixelRect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    // The pixels in both; empty when they do not overlap.
    PixelRect Intersection(const PixelRect& o) const {
        const int x0 = std::max(x, o.x);
        const int y0 = std::max(y, o.y);
        return {x0, y0, std::min(x + width, o.x + o.width) - x0, std::min(y + height, o.y + o.height) - y0};
    }
};

// The cheapest way to draw a sorted, batched list that keeps its picture: spread materials the spread
// meets nowhere or everywhere draw as plain sprites; untextured draws skip sampling; opaque ones skip
// blending; a flat full-screen first draw becomes the clear (a spread running over it, a disc on the
// clear); the stencil is cleared only around the
// draws that read the mask. Keeps its buffers between frames; valid until the next Make.
class DrawPlan {
public:
    void Make(const DrawList& list, const PlanView& view, glm::vec4 clearColor);

    const CommandPlan& Command(size_t index) const { return commands[index]; }
    // What the frame is cleared to: the camera's background, or the fill that stands for the first draw.
    glm::vec4 ClearColor() const { return clearColor; }
    bool ClearDrawsACommand() const { return !commands.empty() && commands.front().byClear; }
    // The fill the clear stands for when the spread covers it partly; its material is null otherwise.
    const SpreadFill& ClearSpread() const { return clearSpread; }
    // Where the stencil must read 0 before the pass draws: around the pass's draws inside a mask. Empty
    // when the pass reads no mask.
    PixelRect StencilArea(DrawPass pass) const { return stencilAreas[static_cast<size_t>(pass)]; }

private:
    CommandPlan PlanCommand(const DrawList& list, const DrawCommand& command) const;
    Bounds WorldBounds(DrawPass pass, const Bounds& passBounds) const;
    Bounds PixelBounds(DrawPass pass, const Bounds& passBounds) const;
    bool FillsScreenFlat(const DrawList& list, const DrawCommand& command) const;
    void PlanClear(const DrawList& list);
    void PlanStencil(const DrawList& list);

    PlanView view;
    std::vector<CommandPlan> commands;
    glm::vec4 clearColor{0.0f};
    SpreadFill clearSpread;
    std::array<PixelRect, 3> stencilAreas{};
};

} // namespace rimshot
