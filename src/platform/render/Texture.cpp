/*
 * Numbers textures from one shared atomic counter, so constructing them on several threads still
 * gives distinct ids, and signals a new image by raising the version while the id stays.
 */
#include "platform/render/Texture.h"

#include <atomic>

namespace rimshot {

namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(Image image, bool smooth) : image(std::move(image)), smooth(smooth), id(nextTextureId++) {}

void Texture::Replace(Image replacement) {
    image = std::move(replacement);
    ++version;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        Image pixel(1, 1);
        pixel.Fill({1, 1, 1, 1});
        return std::make_shared<Texture>(std::move(pixel), false);
    }();
    return white;
}

} // namespace rimshot
