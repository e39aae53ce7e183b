#pragma once

#include "platform/render/Image.h"

#include <cstdint>
#include <memory>

namespace rimshot {

// A picture the renderer can draw from. Made once (at start-up, procedurally) and shared by the sprites
// and materials that use it; the GL backend uploads it on first use and again when its version changes.
class Texture {
public:
    explicit Texture(Image image, bool smooth = true);

    const Image& GetImage() const { return image; }
    int Width() const { return image.width; }
    int Height() const { return image.height; }
    bool Smooth() const { return smooth; }
    uint64_t Id() const { return id; }
    uint32_t Version() const { return version; }
    void Replace(Image replacement);

    // One opaque white pixel: what untextured shapes draw with.
    static const std::shared_ptr<Texture>& White();

    // The backend's own data for this texture (a GL name and the version it uploaded).
    mutable uint32_t gpuHandle = 0;
    mutable uint32_t uploadedVersion = 0;

private:
    Image image;
    bool smooth;
    uint64_t id;
    uint32_t version = 1;
};

} // namespace rimshot
