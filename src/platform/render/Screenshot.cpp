#include "platform/render/Screenshot.h"

#include "platform/core/Log.h"
#include "platform/render/GlCommon.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace rimshot {

namespace fs = std::filesystem;

namespace {

// The reason a system call just left in errno, read before anything can disturb it.
std::string LastSystemError() {
    return std::generic_category().message(errno);
}

// Closes the descriptor on every way out; Close() reports the result, where a late write failure shows.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd(fd) {}
    ~OpenFile() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool IsOpen() const { return fd >= 0; }
    int Get() const { return fd; }
    bool Close() { return ::close(std::exchange(fd, -1)) == 0; }

private:
    int fd;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A picture goes only where a regular file is or can be: a device or a folder in its place is refused
// before anything is written. Returns the reason, empty when the target may be written.
std::string CheckTarget(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        return errno == ENOENT ? std::string() : LastSystemError();
    }
    if (S_ISDIR(status.st_mode)) {
        return "it is a folder";
    }
    return S_ISREG(status.st_mode) ? std::string() : "it is not a regular file";
}

// Puts the bytes on disk under a temporary name. Returns what failed, empty on success.
std::string WriteSynced(const fs::path& path, std::string_view bytes) {
    OpenFile file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!file.IsOpen()) {
        return "cannot create " + path.string() + ": " + LastSystemError();
    }
    if (!WriteAll(file.Get(), bytes)) {
        return LastSystemError();
    }
    if (::fsync(file.Get()) != 0) {
        return "cannot flush: " + LastSystemError();
    }
    if (!file.Close()) {
        return "cannot close: " + LastSystemError();
    }
    return {};
}

// Writes through a temporary file renamed into place, so a failed write leaves no truncated picture.
// Returns what failed, empty on success.
std::string ReplaceFile(const fs::path& file, std::string_view bytes) {
    if (std::string refused = CheckTarget(file); !refused.empty()) {
        return refused;
    }
    fs::path temporary = file;
    temporary += ".tmp";
    std::string failed = WriteSynced(temporary, bytes);
    if (failed.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) {
        failed = "cannot rename " + temporary.string() + " into place: " + LastSystemError();
    }
    if (!failed.empty()) {
        ::unlink(temporary.c_str());
    }
    return failed;
}

// The image as PNG bytes, its top row first.
std::string EncodePng(const Image& image) {
    const size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> topFirst(image.pixels.size());
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(&topFirst[static_cast<size_t>(image.height - 1 - row) * stride],
                    &image.pixels[static_cast<size_t>(row) * stride], stride);
    }
    int length = 0;
    const std::unique_ptr<unsigned char, void (*)(void*)> png(
        stbi_write_png_to_mem(topFirst.data(), static_cast<int>(stride), image.width, image.height, 4,
                              &length),
        std::free);
    return png ? std::string(reinterpret_cast<const char*>(png.get()), static_cast<size_t>(length))
               : std::string();
}

} // namespace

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

bool WritePng(const Image& image, const fs::path& file) {
    if (image.IsEmpty()) {
        Log::Error("Cannot write an empty image to " + file.string());
        return false;
    }
    const std::string png = EncodePng(image);
    if (png.empty()) {
        Log::Error("Cannot encode the picture for " + file.string());
        return false;
    }
    if (const std::string failed = ReplaceFile(file, png); !failed.empty()) {
        Log::Error("Cannot write the picture to " + file.string() + ": " + failed);
        return false;
    }
    return true;
}

} // namespace rimshot
