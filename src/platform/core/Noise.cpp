#include "platform/core/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace rimshot {

namespace {

// Ken Perlin's reference permutation; a fixed table keeps the noise the same on every run and device.
constexpr std::array<uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int Hash(int cell) {
    return kPermutation[static_cast<size_t>(cell & 255)];
}

// 6t^5 - 15t^4 + 10t^3: flat first and second derivatives at the cell edges, so no visible creases.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float t, float a, float b) {
    return a + t * (b - a);
}

// Dot product of the offset with one of eight gradients picked by the hash.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

// The lattice cell of a coordinate, wrapped into the table's 256 cells. Done in double so that huge
// coordinates never reach an out-of-range int conversion.
int WrappedCell(float floored) {
    const double cell = floored;
    return static_cast<int>(cell - 256.0 * std::floor(cell / 256.0));
}

// Classic gradient noise, zero at every lattice point, roughly within [-1, 1].
float RawNoise(float x, float y) {
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    const int cellX = WrappedCell(floorX);
    const int cellY = WrappedCell(floorY);
    const float fracX = x - floorX;
    const float fracY = y - floorY;

    const int left = Hash(cellX);
    const int right = Hash(cellX + 1);
    const int bottomLeft = Hash(left + cellY);
    const int topLeft = Hash(left + cellY + 1);
    const int bottomRight = Hash(right + cellY);
    const int topRight = Hash(right + cellY + 1);

    const float u = Fade(fracX);
    const float v = Fade(fracY);
    const float bottom =
        Lerp(u, Gradient(bottomLeft, fracX, fracY), Gradient(bottomRight, fracX - 1.0f, fracY));
    const float top =
        Lerp(u, Gradient(topLeft, fracX, fracY - 1.0f), Gradient(topRight, fracX - 1.0f, fracY - 1.0f));
    return Lerp(v, bottom, top);
}

} // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return 0.5f;
    }
    return std::clamp(0.5f + 0.5f * RawNoise(x, y), 0.0f, 1.0f);
}

} // namespace rimshot
