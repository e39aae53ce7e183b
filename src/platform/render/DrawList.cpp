/*
 * Gathers triangles into shared vertex and index buffers, with one command per run of equal keys,
 * then sorts the commands and merges neighbours into batches. A frame goes Clear, then Begin and
 * the Add calls, then SortAndBatch, after which Indices and Commands belong together. SortAndBatch
 * reorders the indices but leaves `commands` with their old ranges, so Clear must come before more
 * geometry is added.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

namespace rimshot {

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    batched.clear();
}

void DrawList::Begin(const DrawKey& key) {
    // A command is one contiguous range, so it can go on only while its indices end where the
    // buffer ends.
    if (!commands.empty() && commands.back().key.SameBatch(key) &&
        commands.back().firstIndex + commands.back().indexCount == indices.size()) {
        return;
    }
    DrawCommand command;
    command.key = key;
    command.firstIndex = static_cast<uint32_t>(indices.size());
    command.sequence = static_cast<uint32_t>(commands.size());
    commands.push_back(command);
}

DrawCommand& DrawList::Current() {
    if (commands.empty()) {
        Begin(DrawKey{});
    }
    return commands.back();
}

void DrawList::AddQuad(const DrawVertex& bl, const DrawVertex& br, const DrawVertex& tr,
                       const DrawVertex& tl) {
    DrawCommand& command = Current();
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back(bl);
    vertices.push_back(br);
    vertices.push_back(tr);
    vertices.push_back(tl);
    // Two triangles sharing the bottom left to top right diagonal; with 8 vertices already there
    // the indices are 8, 9, 10, 8, 10, 11.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        indices.push_back(base + i);
    }
    command.indexCount += 6;
}

void DrawList::AddTriangles(const DrawVertex* source, uint32_t vertexCount, const uint16_t* sourceIndices,
                            uint32_t indexCount) {
    DrawCommand& command = Current();
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), source, source + vertexCount);
    for (uint32_t i = 0; i < indexCount; ++i) {
        indices.push_back(base + sourceIndices[i]);
    }
    command.indexCount += indexCount;
}

void DrawList::SortAndBatch() {
    // The submission sequence is unique, so the order is total and a plain sort (which allocates nothing) is
    // stable enough.
    std::sort(commands.begin(), commands.end(), [](const DrawCommand& a, const DrawCommand& b) {
        if (a.key.pass != b.key.pass) {
            return a.key.pass < b.key.pass;
        }
        if (a.key.sortingLayer != b.key.sortingLayer) {
            return a.key.sortingLayer < b.key.sortingLayer;
        }
        if (a.key.sortingOrder != b.key.sortingOrder) {
            return a.key.sortingOrder < b.key.sortingOrder;
        }
        return a.sequence < b.sequence;
    });
    // Commands that now stand next to each other with one key become one draw; their indices are copied
    // into one contiguous range so that the backend issues a single call.
    batched.clear();
    sortedIndices.clear();
    for (const DrawCommand& command : commands) {
        // A run begun but never filled would otherwise stand between two runs of one key and keep
        // them apart.
        if (command.indexCount == 0) {
            continue;
        }
        // Only neighbours merge: keys A, A, B, A with 6 indices each become three draws of 12, 6
        // and 6, which keeps the painting order.
        if (batched.empty() || !batched.back().key.SameBatch(command.key)) {
            DrawCommand merged = command;
            merged.firstIndex = static_cast<uint32_t>(sortedIndices.size());
            merged.indexCount = 0;
            batched.push_back(merged);
        }
        sortedIndices.insert(sortedIndices.end(), indices.begin() + command.firstIndex,
                             indices.begin() + command.firstIndex + command.indexCount);
        batched.back().indexCount += command.indexCount;
    }
    // Swapping keeps both allocations for the next frame. Vertices need no move, as indices count
    // from the buffer's start.
    indices.swap(sortedIndices);
}

} // namespace rimshot
