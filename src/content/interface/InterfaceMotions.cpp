/*
 * Sets up the interface's motions by putting an element in its starting state, attaching an
 * animation component and setting its duration and targets. Each function returns the component,
 * so that the caller can adjust it further.
 */
#include "content/interface/InterfaceMotions.h"

#include "look/AnimationCurves.h"
#include "look/FadeInImageAnimation.h"
#include "look/MoveInFromOutside.h"
#include "look/MoveTopLeftCornerAnimation.h"
#include "look/SpawnAnimation.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace rimshot::kit {

// Overwrites the anchored position, so an offset the element was placed with is lost. It suits
// elements that rest at zero, such as a parent-filling one.
MoveInFromOutside& SlideFrom(SceneObject& element, glm::vec2 out, float seconds) {
    element.GetComponent<RectTransform>()->SetAnchoredPosition(out);
    auto& slide = element.AddComponent<MoveInFromOutside>();
    slide.duration = seconds;
    slide.animationCurve = Ease::OutCubic;
    return slide;
}

SpawnAnimation& PopFromZero(SceneObject& element, float seconds) {
    element.transform.SetLocalScale(glm::vec3(0.0f));
    auto& pop = element.AddComponent<SpawnAnimation>();
    pop.duration = seconds;
    pop.animationCurve = AnimationCurves::GetSpawnAnimationCurve();
    pop.reverseAnimationCurve = Ease::InBack;
    return pop;
}

// Only the alpha differs between start and end, so the tint does not shift on the way: kDim goes
// from alpha 0 to 0.55 and stays black.
FadeInImageAnimation& FadeImageIn(UiImage& image, glm::vec4 in, float seconds) {
    image.color = glm::vec4(in.r, in.g, in.b, 0.0f);
    auto& fade = image.Owner().AddComponent<FadeInImageAnimation>();
    fade.duration = seconds;
    fade.colorTo = in;
    fade.animationCurve = Ease::OutQuad;
    return fade;
}

// Unlike the others, this leaves the element's present state alone and sets only the destination,
// a single point as both anchors are equal.
MoveTopLeftCornerAnimation& FollowTitleToCorner(SceneObject& element, glm::vec2 cornerAnchor, float seconds) {
    auto& corner = element.AddComponent<MoveTopLeftCornerAnimation>();
    corner.duration = seconds;
    corner.anchorMin = cornerAnchor;
    corner.anchorMax = cornerAnchor;
    return corner;
}

} // namespace rimshot::kit
