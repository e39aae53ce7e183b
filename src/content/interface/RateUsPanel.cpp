/*
 * Builds the rate-us panel: a clear shade, a box with a question, a row of five hearts and two
 * answers. A tap on a heart passes its number to the UI manager's SetStars, and the answers go to
 * RateUsSuccess and RateUsCancel. The manager receives the full hearts, the fade group and the
 * shade, through which it shows the panel and the current choice.
 */
#include "content/interface/RateUsPanel.h"

#include "content/interface/InterfaceKit.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/UIManager.h"

#include <string>

namespace rimshot {

namespace {

using namespace kit;

// MakeStar centres the row on star 3, the middle of five; another count needs another centre
// there.
constexpr int kStarCount = 5;
constexpr float kStarSize = 140.0f;
// Leaves a gap of 10 between hearts of 140. The row is 4 * 150 + 140 = 740 wide, which fits the
// box's 900 with 80 to spare on either side.
constexpr float kStarSpacing = 150.0f;
constexpr glm::vec2 kBoxSize{900.0f, 660.0f};
constexpr glm::vec2 kAnswerSize{320.0f, 140.0f};
constexpr glm::vec4 kEmptyStar{0.55f, 0.58f, 0.68f, 1.0f};
constexpr glm::vec4 kFullStar{1.0f, 0.42f, 0.5f, 1.0f};
constexpr glm::vec4 kCancelColor{0.75f, 0.78f, 0.85f, 1.0f};

// One star control: an empty heart that selects `count` stars, with the full heart over it that the
// panel shows while at least `count` are selected.
SceneObject& MakeStar(Scene& scene, UIManager& ui, SceneObject& panel, int count) {
    // Counts 1 to 5 give x = -300, -150, 0, 150 and 300.
    const float x = (static_cast<float>(count) - 3.0f) * kStarSpacing;
    const std::string name = "Star " + std::to_string(count);
    UiImage& empty = MakeImage(scene, name.c_str(), panel, kMiddle, {x, 40.0f}, glm::vec2(kStarSize),
                               "iconHeart", kEmptyStar);
    auto& button = empty.Owner().AddComponent<Button>();
    button.targetGraphic = &empty;
    // The count is captured by value, since the tap comes long after this call has returned.
    OnClick(button, ui, [count](UIManager& screens) { screens.SetStars(count); });
    UiImage& full = MakeImage(scene, "Heart", empty.Owner(), kMiddle, {0.0f, 0.0f}, glm::vec2(kStarSize),
                              "iconHeart", kFullStar);
    // The full heart covers the empty one, which carries the button; if it took touches, a shown
    // star could not be tapped again.
    full.raycastTarget = false;
    full.Owner().SetActive(false);
    return full.Owner();
}

} // namespace

void BuildRateUsPanel(Scene& scene, UIManager& ui) {
    SceneObject& canvas = MakeCanvas(scene, "Rate Us Canvas", 7, true);
    SceneObject& panel = MakeFill(scene, "Rate Us Panel", canvas);
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    UiImage& shade = MakeBackdrop(scene, "Rate Us Background", panel, {0.0f, 0.0f, 0.0f, 0.0f}, true);
    // The texts, hearts and answers are children of the panel, not of the box, so moving the box
    // alone leaves them behind.
    MakePanel(scene, "Rate Us Box", panel, kMiddle, {0.0f, 40.0f}, kBoxSize);
    MakeText(scene, "Rate Us Question", panel, kMiddle, {0.0f, 260.0f}, {820.0f, 90.0f}, 62.0f,
             "ENJOYING RIMSHOT?");
    MakeText(scene, "Rate Us Message", panel, kMiddle, {0.0f, 170.0f}, {820.0f, 70.0f}, 40.0f,
             "Tap the hearts to rate it");
    for (int count = 1; count <= kStarCount; ++count) {
        // Pushed in rising order: the entry at index 0 belongs to one star, the entry at index 4
        // to five. The list is appended to, not cleared, so it must be empty before this build.
        ui.rateUsHeartGameobjects.push_back(&MakeStar(scene, ui, panel, count));
    }
    Button& confirm =
        MakeWordButton(scene, "Rate Confirm Button", panel, kMiddle, {-190.0f, -170.0f}, kAnswerSize, "RATE");
    Button& cancel = MakeWordButton(scene, "Rate Cancel Button", panel, kMiddle, {190.0f, -170.0f},
                                    kAnswerSize, "LATER", kCancelColor);
    OnClick(confirm, ui, [](UIManager& screens) { screens.RateUsSuccess(); });
    OnClick(cancel, ui, [](UIManager& screens) { screens.RateUsCancel(); });
    panel.SetActive(false);
    ui.rateUsCanvasGroup = &group;
    ui.rateUsBackgroundImage = &shade;
}

} // namespace rimshot
