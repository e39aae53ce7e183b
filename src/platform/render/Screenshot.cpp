/*
 * Moves pixels from the GL framebuffer into an image and from an image into a PNG file. Both ends
 * use four bytes per pixel with no padding between rows, but they disagree on row order: GL and
 * Image start at the bottom, PNG at the top. The flip happens in WritePng, on a copy, so the
 * caller's image is left as it was.
 */
#include "platform/render/Screenshot.h"

#include "platform/core/Log.h"
#include "platform/render/GlCommon.h"

#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace rimshot {

Image ReadFramebuffer(int width, int height) {
    Image image(width, height);
    if (image.IsEmpty()) {
        return image;
    }
    // Rows must follow each other without padding, because WritePng steps through them by width *
    // 4 bytes. The setting stays in the GL context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

bool WritePng(const Image& image, const std::filesystem::path& file) {
    if (image.IsEmpty()) {
        Log::Error("Cannot write an empty image to " + file.string());
        return false;
    }
    const size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> topFirst(image.pixels.size());
    for (int row = 0; row < image.height; ++row) {
        // In an image 3 rows high, row 0 (the bottom) lands in row 2 and row 2 in row 0.
        std::memcpy(&topFirst[static_cast<size_t>(image.height - 1 - row) * stride],
                    &image.pixels[static_cast<size_t>(row) * stride], stride);
    }
    // The writer returns 0 on failure.
    if (stbi_write_png(file.string().c_str(), image.width, image.height, 4, topFirst.data(),
                       static_cast<int>(stride)) == 0) {
        Log::Error("Cannot write the picture to " + file.string());
        return false;
    }
    return true;
}

} // namespace rimshot
