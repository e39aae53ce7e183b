/*
 * Converts between float colors and an image's 8-bit RGBA bytes, checking coordinates against the
 * size before indexing the buffer.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>

namespace rimshot {

namespace {

// Clamping comes first, so 1.2 becomes 255 instead of wrapping round; 0.5 gives 127.5, which
// rounds to 128.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

glm::vec4 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {};
    }
    // Widened before multiplying so that large images do not overflow int.
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::Set(int x, int y, glm::vec4 color) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

void Image::Fill(glm::vec4 color) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Set(x, y, color);
        }
    }
}

} // namespace rimshot
