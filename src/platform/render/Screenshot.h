#pragma once

#include "platform/render/Image.h"

#include <filesystem>

namespace rimshot {

// Reads the bound framebuffer's pixels from the bottom-left corner (row 0 at the bottom, as Image keeps
// them). Needs a current GL context; the image is the caller's.
Image ReadFramebuffer(int width, int height);

// Writes the image as a PNG (its top row first, as viewers expect), through a temporary file renamed
// into place; false, with the reason logged, when it cannot be written in full or the target is not a
// regular file (a folder or a device). A failed write leaves no partial picture.
bool WritePng(const Image& image, const std::filesystem::path& file);

} // namespace rimshot
