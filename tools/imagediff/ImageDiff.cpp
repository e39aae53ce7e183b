// Compares two pictures of the same size and puts them side by side: prints the mean absolute difference
// per channel (of 255), the share of pixels where a channel differs by more than 8 and the largest
// difference, and writes the pair, shrunk to at most `width` pixels across in all, as one PNG.
//
//   c++ -O2 -std=c++20 tools/imagediff/ImageDiff.cpp -o build/imagediff
//   build/imagediff BEFORE.png AFTER.png SIDE_BY_SIDE.png [width, default 1080]

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Both pictures are loaded as three channels whatever their files hold, so an alpha channel is not
// compared.
constexpr int kChannels = 3;
constexpr int kVisibleDifference = 8;
constexpr int kGap = 8; // pixels between the two pictures, before shrinking

struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    // Rows follow each other without padding: in a picture 10 wide, x 2, y 1, channel 0 is byte
    // (10 + 2) * 3 = 36. Nothing checks the range, so callers must stay inside the picture.
    unsigned char At(int x, int y, int c) const { return pixels.get()[(y * width + x) * kChannels + c]; }
};

bool Load(const char* path, Picture& picture) {
    // Receives the file's own channel count, which is not needed because the pixels arrive
    // converted to kChannels.
    int channels = 0;
    picture.pixels.reset(stbi_load(path, &picture.width, &picture.height, &channels, kChannels));
    if (picture.pixels == nullptr) {
        std::fprintf(stderr, "imagediff: cannot read %s: %s\n", path, stbi_failure_reason());
        return false;
    }
    return true;
}

// Walks the size of the first picture and reads the second at the same places, so both must be
// equally large.
void PrintDifference(const Picture& a, const Picture& b) {
    double sums[kChannels] = {};
    long differing = 0;
    int largest = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            bool visible = false;
            for (int c = 0; c < kChannels; ++c) {
                const int d = std::abs(a.At(x, y, c) - b.At(x, y, c));
                sums[c] += d;
                largest = std::max(largest, d);
                // A difference of exactly 8 does not count, and a pixel counts once however many
                // of its channels differ.
                visible = visible || d > kVisibleDifference;
            }
            differing += visible ? 1 : 0;
        }
    }
    const double pixels = static_cast<double>(a.width) * a.height;
    std::printf("mean absolute difference (of 255): r %.3f g %.3f b %.3f\n", sums[0] / pixels,
                sums[1] / pixels, sums[2] / pixels);
    std::printf("pixels differing by more than %d: %.3f %%\n", kVisibleDifference,
                100.0 * differing / pixels);
    std::printf("largest difference: %d\n", largest);
}

// Each output pixel averages the box of input pixels it covers.
bool WriteSideBySide(const Picture& a, const Picture& b, const char* path, int maxWidth) {
    const int fullWidth = a.width * 2 + kGap;
    // Never above 1, so small pictures are not enlarged. Two pictures 500 wide make 1008 with the
    // gap; a limit of 504 gives scale 0.5, and a height of 300 becomes 150.
    const double scale = std::min(1.0, static_cast<double>(maxWidth) / fullWidth);
    const int outWidth = std::max(1, static_cast<int>(fullWidth * scale));
    const int outHeight = std::max(1, static_cast<int>(a.height * scale));
    std::vector<unsigned char> out(static_cast<size_t>(outWidth) * outHeight * kChannels, 255);
    // Reads the pair as if it were one wide picture. With a width of 500, columns 0 to 499 come
    // from the first, 500 to 507 are white and 508 is column 0 of the second.
    const auto source = [&](int x, int y, int c) -> int {
        if (x < a.width) {
            return a.At(x, y, c);
        }
        return x >= a.width + kGap ? b.At(x - a.width - kGap, y, c) : 255;
    };
    for (int oy = 0; oy < outHeight; ++oy) {
        const int y0 = static_cast<int>(oy / scale);
        // At scale 0.5, output row 3 covers input rows 6 and 7. The box keeps at least one row and
        // ends at the picture's edge, so the division below never meets zero; the columns follow
        // the same rule.
        const int y1 = std::min(a.height, std::max(y0 + 1, static_cast<int>((oy + 1) / scale)));
        for (int ox = 0; ox < outWidth; ++ox) {
            const int x0 = static_cast<int>(ox / scale);
            const int x1 = std::min(fullWidth, std::max(x0 + 1, static_cast<int>((ox + 1) / scale)));
            for (int c = 0; c < kChannels; ++c) {
                long sum = 0;
                for (int y = y0; y < y1; ++y) {
                    for (int x = x0; x < x1; ++x) {
                        sum += source(x, y, c);
                    }
                }
                // Whole-number division rounds the average down.
                out[(static_cast<size_t>(oy) * outWidth + ox) * kChannels + c] =
                    static_cast<unsigned char>(sum / ((y1 - y0) * (x1 - x0)));
            }
        }
    }
    if (stbi_write_png(path, outWidth, outHeight, kChannels, out.data(), outWidth * kChannels) == 0) {
        std::fprintf(stderr, "imagediff: cannot write %s\n", path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 stands for wrong arguments, 1 for pictures that cannot be read, compared or
    // written.
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: imagediff BEFORE.png AFTER.png SIDE_BY_SIDE.png [width]\n");
        return 2;
    }
    // Text that is not a number becomes 0 and is refused below, before either picture is loaded.
    const int width = argc == 5 ? std::atoi(argv[4]) : 1080;
    Picture before;
    Picture after;
    if (width <= 0 || !Load(argv[1], before) || !Load(argv[2], after)) {
        return width <= 0 ? 2 : 1;
    }
    // Must come before the two calls below, which index the second picture by the size of the
    // first.
    if (before.width != after.width || before.height != after.height) {
        std::fprintf(stderr, "imagediff: the pictures differ in size (%dx%d, %dx%d)\n", before.width,
                     before.height, after.width, after.height);
        return 1;
    }
    PrintDifference(before, after);
    return WriteSideBySide(before, after, argv[3], width) ? 0 : 1;
}
