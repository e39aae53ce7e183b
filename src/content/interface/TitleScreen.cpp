#include "content/interface/TitleScreen.h"

#include "content/interface/InterfaceKit.h"
#include "content/interface/InterfaceMotions.h"
#include "content/interface/InterfaceSkeletons.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/UIManager.h"

namespace rimshot {

namespace {

// Where the title stands on the menu (the skins screen moves it to the top left corner).
constexpr glm::vec2 kMenuAnchor{0.5f, 0.835f};
constexpr glm::vec2 kSkinsAnchor{0.3f, 0.86f};
constexpr glm::vec2 kGlowSize{1000.0f, 520.0f};
constexpr glm::vec4 kGlowColor{1.0f, 0.85f, 0.55f, 0.35f};
// Far enough above its place to stand outside the screen.
constexpr glm::vec2 kTitleOut{0.0f, 700.0f};
constexpr glm::vec2 kTitleSize{760.0f, 300.0f};
constexpr float kTitleFont = 150.0f;

} // namespace

void BuildTitleScreen(Scene& scene, UIManager& ui) {
    using namespace kit;
    SceneObject& canvas = MakeCanvas(scene, "Title Canvas", 1, true);
    // A soft glow behind the title, which fades in with it and follows it to the skins screen's corner.
    UiImage& glow =
        MakeImage(scene, "Title Glow", canvas, kMenuAnchor, {0.0f, 0.0f}, kGlowSize, "blur", kGlowColor);
    glow.raycastTarget = false;
    FadeImageIn(glow, kGlowColor, 0.8f);
    FollowTitleToCorner(glow.Owner(), kSkinsAnchor);
    SceneObject& title = MakeElement(scene, "Title", canvas, kMenuAnchor, {0.0f, 0.0f}, kTitleSize);
    SlideFrom(title, kTitleOut, 0.7f);
    auto& plaque = title.AddComponent<SkeletonGraphic>(MakeTitleSkeleton());
    plaque.size = kTitleSize;
    UiText& word =
        MakeText(scene, "Title Text", title, kMiddle, {0.0f, 6.0f}, kTitleSize, kTitleFont, "RIMSHOT");
    word.SetOutline(kInk, 0.12f);
    ui.canvasTitle = &canvas;
    ui.titleAnimation = &plaque;
    ui.titleElements = {&glow.Owner(), &title};
}

} // namespace rimshot
