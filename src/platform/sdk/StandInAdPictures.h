#pragma once

#include <glm/vec2.hpp>

#include <memory>

namespace rimshot {

class Texture;

// The stand-in ads' pictures, drawn in code. Each says "AD" in large block letters, so that nobody takes
// a stand-in for a real advertisement.
// The banner's: a light strip with an "AD" badge at its left (its caption is a text drawn over it).
std::shared_ptr<Texture> DrawStandInBannerPicture();
// The full-screen ad's: a square with a large "AD".
std::shared_ptr<Texture> DrawStandInFullScreenPicture();
// A native ad's: a house ad for a game (its title, a platform and a wire, a play button) with an "AD"
// badge, at the given size in pixels.
std::shared_ptr<Texture> DrawStandInHouseAdPicture(glm::ivec2 size);

} // namespace rimshot
