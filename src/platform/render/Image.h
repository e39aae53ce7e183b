#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace rimshot {

// An RGBA picture in memory, 8 bits a channel, row 0 at the bottom (as GL reads and writes them).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes

    Image() = default;
    Image(int width, int height)
        : width(width), height(height), pixels(static_cast<size_t>(width) * height * 4) {}

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // Colors as floats in [0, 1]; out-of-range coordinates read transparent black and write nothing.
    glm::vec4 At(int x, int y) const;
    void Set(int x, int y, glm::vec4 color);
    void Fill(glm::vec4 color);
};

} // namespace rimshot
