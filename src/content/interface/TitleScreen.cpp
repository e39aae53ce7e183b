#include "content/interface/TitleScreen.h"

#include "content/interface/InterfaceKit.h"
#include "content/interface/InterfaceSkeletons.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "screens/UIManager.h"

namespace rimshot {

namespace {

// Where the title stands on the menu (the skins screen moves it to the top left corner).
constexpr glm::vec2 kMenuAnchor{0.5f, 0.835f};
constexpr glm::vec2 kTitleSize{760.0f, 300.0f};
constexpr float kTitleFont = 150.0f;

} // namespace

void BuildTitleScreen(Scene& scene, UIManager& ui) {
    using namespace kit;
    SceneObject& canvas = MakeCanvas(scene, "Title Canvas", 1, true);
    SceneObject& title = MakeElement(scene, "Title", canvas, kMenuAnchor, {0.0f, 0.0f}, kTitleSize);
    auto& plaque = title.AddComponent<SkeletonGraphic>(MakeTitleSkeleton());
    plaque.size = kTitleSize;
    UiText& word =
        MakeText(scene, "Title Text", title, kMiddle, {0.0f, 6.0f}, kTitleSize, kTitleFont, "RIMSHOT");
    word.SetOutline(kInk, 0.12f);
    ui.canvasTitle = &canvas;
    ui.titleAnimation = &plaque;
    ui.titleElements = {&title};
}

} // namespace rimshot
