#pragma once

namespace rimshot {

// Two-dimensional Perlin noise in [0, 1]: smooth, the same for the same point, about 0.5 on average.
float PerlinNoise(float x, float y);

} // namespace rimshot
