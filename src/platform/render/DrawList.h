#pragma once

#include "platform/render/Material.h"
#include "platform/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace rimshot {

// Where a draw goes in the frame: interface canvases drawn behind the world (the background), the world
// through the main camera, then the interface overlay. Pass positions: screen pixels for the two
// interface passes (origin bottom left), world units for the world.
enum class DrawPass : uint8_t { Background, World, Overlay };

// How a draw uses the sprite mask: not at all, writing the mask (drawing nothing visible), or showing
// only inside it.
enum class MaskMode : uint8_t { None, WriteMask, InsideMask };

struct DrawVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// What one run of triangles is drawn with, and where it sorts.
struct DrawKey {
    const Material* material = nullptr; // null: the default sprite material
    const Texture* texture = nullptr;   // null: white
    DrawPass pass = DrawPass::World;
    MaskMode mask = MaskMode::None;
    int sortingLayer = 0; // for the world: SortingLayers index; for canvases: the canvas's sort order
    int sortingOrder = 0;

    bool SameBatch(const DrawKey& o) const {
        return material == o.material && texture == o.texture && pass == o.pass && mask == o.mask &&
               sortingLayer == o.sortingLayer && sortingOrder == o.sortingOrder;
    }
};

struct DrawCommand {
    DrawKey key;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint32_t sequence = 0; // order of submission: ties sort by it, so equal keys keep hierarchy order
};

// The frame's geometry, collected from every renderer and interface element, then sorted into draw order
// and merged into batches. Keeps its buffers between frames, so a steady frame allocates nothing.
// Pointers in keys must stay valid until the frame is drawn.
class DrawList {
public:
    void Clear();

    // Starts (or continues, when the key matches the last one) a run of triangles.
    void Begin(const DrawKey& key);
    // Appends a quad (corners in order: bottom left, bottom right, top right, top left) to the current run.
    void AddQuad(const DrawVertex& bl, const DrawVertex& br, const DrawVertex& tr, const DrawVertex& tl);
    // Appends triangles; indices are relative to the first vertex given.
    void AddTriangles(const DrawVertex* vertices, uint32_t vertexCount, const uint16_t* indices,
                      uint32_t indexCount);

    // Orders the commands: pass, then sorting layer, then order in layer, then submission; merges
    // neighbours that share a key into one draw.
    void SortAndBatch();

    const std::vector<DrawVertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<DrawCommand>& Commands() const { return batched; }

private:
    DrawCommand& Current();

    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    std::vector<DrawCommand> batched;
    std::vector<uint32_t> sortedIndices;
};

} // namespace rimshot
