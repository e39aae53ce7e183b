#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/GlCommon.h"

#include <cstdint>
#include <span>
#include <vector>

namespace rimshot {

// One glDrawElements: `count` indices from index `first` of the index buffer, counted from vertex
// `baseVertex` (GL ES 2 has no base-vertex draws, so the attributes are pointed at it instead).
struct GlDrawRun {
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t baseVertex = 0;
};

// Rewrites whole triangles of 32-bit indices into runs whose vertices lie within 65536 of the run's base,
// as 16-bit indices relative to it. Appends the indices to `out` and the runs to `runs`.
void SplitIntoShortRuns(std::span<const uint32_t> indices, std::vector<uint16_t>& out,
                        std::vector<GlDrawRun>& runs);

// The frame's vertices and indices, in one dynamic vertex buffer and one index buffer that are reused
// (and only grow) from frame to frame. Each draw command becomes one run, or several when the context
// has only 16-bit indices. Owns its GL buffers: destroy it while its context is current.
class GlGeometry {
public:
    explicit GlGeometry(bool useIntIndices);
    ~GlGeometry();
    GlGeometry(const GlGeometry&) = delete;
    GlGeometry& operator=(const GlGeometry&) = delete;

    void Upload(const DrawList& list);
    // The runs that draw command `command` of the uploaded list; valid until the next Upload.
    std::span<const GlDrawRun> RunsOf(size_t command) const;
    // Draws one run (binding the buffers and attributes first when needed).
    void Draw(const GlDrawRun& run);
    // Loose triangles besides the list's (the spread's disc), in a buffer of their own that is reused
    // like the list's; drawn by ranges of vertices.
    void UploadLoose(const std::vector<DrawVertex>& vertices);
    void DrawLoose(uint32_t firstVertex, uint32_t vertexCount);
    // Forgets what is bound: call after other code changed the array buffer or the vertex attributes.
    void Invalidate() { boundBase = kNothingBound; }
    bool UsesIntIndices() const { return intIndices; }

private:
    static constexpr uint32_t kNothingBound = UINT32_MAX;

    struct CommandRuns {
        uint32_t first = 0;
        uint32_t count = 0;
    };

    void PlanRuns(const DrawList& list);
    void PointAttributesAt(uint32_t baseVertex);
    static void PointAttributes(size_t byteOffset);

    GLuint vertexBuffer = 0;
    GLuint looseBuffer = 0;
    size_t looseCapacity = 0; // bytes
    GLuint indexBuffer = 0;
    size_t vertexCapacity = 0; // bytes
    size_t indexCapacity = 0;  // bytes
    bool intIndices;
    uint32_t boundBase = kNothingBound;
    std::vector<uint16_t> shortIndices;
    std::vector<GlDrawRun> runs;
    std::vector<CommandRuns> commandRuns;
};

} // namespace rimshot
