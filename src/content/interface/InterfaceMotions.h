#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace rimshot {

class FadeInImageAnimation;
class MoveInFromOutside;
class MoveTopLeftCornerAnimation;
class SceneObject;
class SpawnAnimation;
class UiImage;

// The interface's comings and goings. Each authors its element in the "out" state first (the animation
// components take the state they find at creation as the place to return to), then attaches the
// component that brings it in.
namespace kit {

inline constexpr float kSlideSeconds = 0.5f;
inline constexpr float kPopSeconds = 0.45f;
inline constexpr float kFadeSeconds = 0.4f;

// Places the element `out` away from its anchors and slides it in to them.
MoveInFromOutside& SlideFrom(SceneObject& element, glm::vec2 out, float seconds = kSlideSeconds);
// Shrinks the element to nothing and pops it to full size.
SpawnAnimation& PopFromZero(SceneObject& element, float seconds = kPopSeconds);
// Makes the image clear and fades it to `in`.
FadeInImageAnimation& FadeImageIn(UiImage& image, glm::vec4 in, float seconds = kFadeSeconds);
// Follows the title into the top left corner of the skins screen, to the anchor it takes there.
MoveTopLeftCornerAnimation& FollowTitleToCorner(SceneObject& element, glm::vec2 cornerAnchor,
                                                float seconds = kSlideSeconds);

} // namespace kit

} // namespace rimshot
