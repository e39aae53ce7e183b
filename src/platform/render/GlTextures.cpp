/*
 * Keeps one GL texture per source texture id and uploads it again only when the source's version
 * differs from the one last sent. Prepare finds or makes the copy, Upload converts the pixels
 * through a buffer that is reused between uploads, and the destructor deletes the names.
 */
#include "platform/render/GlTextures.h"

namespace rimshot {

namespace {

// Adding 127 before dividing rounds to the nearest byte: 150 at alpha 100 gives 15127 / 255 = 59,
// where plain division would give 58.
void Premultiply(const std::vector<uint8_t>& straight, std::vector<uint8_t>& out) {
    out.resize(straight.size());
    for (size_t i = 0; i + 3 < straight.size(); i += 4) {
        const unsigned alpha = straight[i + 3];
        for (size_t c = 0; c < 3; ++c) {
            out[i + c] = static_cast<uint8_t>((straight[i + c] * alpha + 127) / 255);
        }
        out[i + 3] = static_cast<uint8_t>(alpha);
    }
}

} // namespace

GlTextures::~GlTextures() {
    for (const auto& [id, copy] : copies) {
        glDeleteTextures(1, &copy.name);
    }
}

GLuint GlTextures::Prepare(const Texture* texture) {
    const Texture& source =
        texture != nullptr && !texture->GetImage().IsEmpty() ? *texture : *Texture::White();
    // A new id gets an entry with name 0, which marks a copy not made yet: glGenTextures never
    // hands out 0.
    Copy& copy = copies[source.Id()];
    if (copy.name != 0 && copy.version == source.Version()) {
        return copy.name;
    }
    if (copy.name == 0) {
        glGenTextures(1, &copy.name);
    }
    Upload(source, copy.name);
    copy.version = source.Version();
    source.gpuHandle = copy.name;
    source.uploadedVersion = copy.version;
    return copy.name;
}

void GlTextures::Upload(const Texture& texture, GLuint name) {
    const Image& image = texture.GetImage();
    Premultiply(image.pixels, premultiplied);
    glBindTexture(GL_TEXTURE_2D, name);
    const GLint filter = texture.Smooth() ? GL_LINEAR : GL_NEAREST;
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Image rows start at the bottom, as GL's texture rows do.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 premultiplied.data());
    ++uploads;
}

} // namespace rimshot
