#pragma once

#include "platform/render/GlCommon.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rimshot {

// The GL copies of textures: made on a texture's first use and made again when its version moves.
// Pixels go up premultiplied by alpha, so filtering never bleeds the color of transparent texels. Owns
// the GL names (freed with it, so destroy it while its context is current). A texture's copy stays until
// this cache goes, even after the texture itself is gone.
class GlTextures {
public:
    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // The GL name to draw the texture with (null or empty: white), uploaded first when needed.
    GLuint Prepare(const Texture* texture);

    // Uploads since the last ResetCount.
    int Uploads() const { return uploads; }
    void ResetCount() { uploads = 0; }

private:
    struct Copy {
        GLuint name = 0;
        uint32_t version = 0;
    };

    void Upload(const Texture& texture, GLuint name);

    // By Texture::Id(), which is never reused: a texture's gpuHandle alone could belong to another context.
    std::unordered_map<uint64_t, Copy> copies;
    std::vector<uint8_t> premultiplied;
    int uploads = 0;
};

} // namespace rimshot
