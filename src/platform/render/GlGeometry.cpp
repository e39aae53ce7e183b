/*
 * Puts a draw list into GL buffers and draws it in runs of indices, each counted from a base
 * vertex. Upload comes first: it plans the runs, then fills the vertex and index buffers; after
 * that RunsOf gives a command's runs and Draw issues each one. Without 32-bit indices a command
 * may split into several runs, so that its offsets fit 16 bits. Loose vertices have their own
 * buffer but share the attribute slots with the list, and boundBase tracks whether those slots
 * still point at the list.
 */
#include "platform/render/GlGeometry.h"

#include <algorithm>
#include <cstddef>

namespace rimshot {

namespace {

constexpr uint32_t kShortIndexSpan = 65535; // the largest index 16 bits hold

// Grows the bound buffer when the data does not fit (by half again, so growth is rare), then writes it.
void WriteBuffer(GLenum target, size_t& capacity, const void* data, size_t bytes) {
    if (bytes == 0) {
        return;
    }
    if (bytes > capacity) {
        // With a capacity of 1000 bytes, 1100 bytes grow it to 1500, while 4000 bytes get exactly
        // 4000. The new storage drops the old contents, which is fine as each write starts at
        // offset 0.
        capacity = std::max(bytes, capacity + capacity / 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

} // namespace

// Appends to both outputs, so a run's first is its place in the shared index array. Triangles (0,
// 1, 2) and (70000, 70001, 70002) span 70002, so they become two runs with bases 0 and 70000, both
// stored as 0, 1, 2. One or two indices left over at the end are dropped.
void SplitIntoShortRuns(std::span<const uint32_t> indices, std::vector<uint16_t>& out,
                        std::vector<GlDrawRun>& runs) {
    size_t start = 0;
    while (start + 3 <= indices.size()) {
        uint32_t low = indices[start];
        uint32_t high = low;
        size_t end = start;
        // Takes whole triangles while the run's vertices still fit 16-bit offsets from its lowest one.
        while (end + 3 <= indices.size()) {
            const auto [triangleLow, triangleHigh] =
                std::minmax({indices[end], indices[end + 1], indices[end + 2]});
            const uint32_t newLow = std::min(low, triangleLow);
            const uint32_t newHigh = std::max(high, triangleHigh);
            // A run takes its first triangle whatever its span; otherwise end would stay at start
            // and the outer loop would never finish.
            if (newHigh - newLow > kShortIndexSpan && end > start) {
                break;
            }
            low = newLow;
            high = newHigh;
            end += 3;
        }
        GlDrawRun run{static_cast<uint32_t>(out.size()), static_cast<uint32_t>(end - start), low};
        for (size_t i = start; i < end; ++i) {
            out.push_back(static_cast<uint16_t>(indices[i] - low));
        }
        runs.push_back(run);
        start = end;
    }
}

// Needs a current GL context, as does the destructor. The index width chosen here decides both
// what Upload writes and the type Draw passes.
GlGeometry::GlGeometry(bool useIntIndices) : intIndices(useIntIndices) {
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glGenBuffers(1, &looseBuffer);
}

GlGeometry::~GlGeometry() {
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &looseBuffer);
}

void GlGeometry::PlanRuns(const DrawList& list) {
    runs.clear();
    commandRuns.clear();
    shortIndices.clear();
    const std::vector<uint32_t>& indices = list.Indices();
    for (const DrawCommand& command : list.Commands()) {
        const auto first = static_cast<uint32_t>(runs.size());
        if (intIndices) {
            // Full-width indices need no rebasing, so the command stays one run with base 0, even
            // when it is empty.
            runs.push_back({command.firstIndex, command.indexCount, 0});
        } else {
            SplitIntoShortRuns(std::span(indices).subspan(command.firstIndex, command.indexCount),
                               shortIndices, runs);
        }
        commandRuns.push_back({first, static_cast<uint32_t>(runs.size()) - first});
    }
}

void GlGeometry::Upload(const DrawList& list) {
    PlanRuns(list);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    WriteBuffer(GL_ARRAY_BUFFER, vertexCapacity, list.Vertices().data(),
                list.Vertices().size() * sizeof(DrawVertex));
    if (intIndices) {
        WriteBuffer(GL_ELEMENT_ARRAY_BUFFER, indexCapacity, list.Indices().data(),
                    list.Indices().size() * sizeof(uint32_t));
    } else {
        WriteBuffer(GL_ELEMENT_ARRAY_BUFFER, indexCapacity, shortIndices.data(),
                    shortIndices.size() * sizeof(uint16_t));
    }
    // Makes the next Draw bind the buffers and point the attributes afresh, whatever base was used
    // last.
    boundBase = kNothingBound;
}

std::span<const GlDrawRun> GlGeometry::RunsOf(size_t command) const {
    const CommandRuns& range = commandRuns[command];
    return std::span(runs).subspan(range.first, range.count);
}

// OpenGL ES 2.0 has no base-vertex draw call, so the base is applied by moving the attribute
// pointers. Consecutive runs with the same base skip this, which relies on the bindings staying
// untouched between them.
void GlGeometry::PointAttributesAt(uint32_t baseVertex) {
    if (boundBase == kNothingBound) {
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glEnableVertexAttribArray(kAttributePosition);
        glEnableVertexAttribArray(kAttributeUv);
        glEnableVertexAttribArray(kAttributeColor);
    } else if (boundBase == baseVertex) {
        return;
    }
    PointAttributes(static_cast<size_t>(baseVertex) * sizeof(DrawVertex));
    boundBase = baseVertex;
}

// Points the three attributes at the vertices from `byteOffset` of the bound array buffer.
void GlGeometry::PointAttributes(size_t byteOffset) {
    // While an array buffer is bound, GL reads the pointer argument as a byte offset into it.
    const auto at = [byteOffset](size_t offset) {
        return reinterpret_cast<const void*>(byteOffset + offset);
    };
    constexpr auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(DrawVertex, position)));
    glVertexAttribPointer(kAttributeUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawVertex, uv)));
    glVertexAttribPointer(kAttributeColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawVertex, color)));
}

void GlGeometry::UploadLoose(const std::vector<DrawVertex>& vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, looseBuffer);
    WriteBuffer(GL_ARRAY_BUFFER, looseCapacity, vertices.data(), vertices.size() * sizeof(DrawVertex));
    glEnableVertexAttribArray(kAttributePosition);
    glEnableVertexAttribArray(kAttributeUv);
    glEnableVertexAttribArray(kAttributeColor);
    PointAttributes(0);
    // The list's next draw points the attributes back at its own buffer.
    boundBase = kNothingBound;
}

// Reads through the attributes as UploadLoose left them; a Draw in between would point them at the
// list's vertices.
void GlGeometry::DrawLoose(uint32_t firstVertex, uint32_t vertexCount) {
    if (vertexCount > 0) {
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(firstVertex), static_cast<GLsizei>(vertexCount));
    }
}

void GlGeometry::Draw(const GlDrawRun& run) {
    if (run.count == 0) {
        return;
    }
    PointAttributesAt(run.baseVertex);
    // GL wants the start in bytes: a run whose first is 300 begins at byte 600 with 16-bit indices
    // and at 1200 with 32-bit ones.
    const size_t indexSize = intIndices ? sizeof(uint32_t) : sizeof(uint16_t);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count),
                   intIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<size_t>(run.first) * indexSize));
}

} // namespace rimshot
