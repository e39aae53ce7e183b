/*
 * Builds the two fans of the menu's bottom row, each an opening button on the canvas with a shaded
 * panel that starts closed. MakeFan makes that pair, and the sub-buttons are then stacked on the
 * opener's own spot inside the panel, faded out. The builders hand the UI manager the opener's
 * rectangle, the panel and the list of sub-button rectangles, which is what it needs to open and
 * close a fan. The openers also join the manager's menu elements, while the panels and sub-buttons
 * do not.
 */
#include "content/interface/MenuPanels.h"

#include "content/interface/InterfaceKit.h"
#include "content/interface/InterfaceMotions.h"
#include "content/interface/MenuLayout.h"
#include "content/interface/ResetControls.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "screens/UIManager.h"

namespace rimshot {

namespace {

using namespace kit;

constexpr glm::vec4 kPanelShade{0.0f, 0.0f, 0.0f, 0.35f};

// What the builders need from MakeFan: the panel to hang sub-buttons on and the opener's
// rectangle. Both are references to objects of the scene, so a Fan may go out of scope while the
// pointers taken from it live on in the UI manager.
struct Fan {
    SceneObject& panel;
    RectTransform& button;
};

// An opening button and its closed panel: a shade over the whole screen that closes it when tapped.
Fan MakeFan(Scene& scene, SceneObject& canvas, const char* buttonName, const char* panelName,
            glm::vec2 corner, glm::vec2 place, std::string_view icon) {
    const IconButton opener = MakeIconButton(scene, buttonName, canvas, corner, place, icon);
    UiImage& shade = MakeBackdrop(scene, panelName, canvas, kPanelShade, true);
    SceneObject& panel = shade.Owner();
    // The button sits on the panel object itself, so whoever holds the panel pointer can reach it
    // there.
    panel.AddComponent<Button>().targetGraphic = &shade;
    // Closed means both transparent and inactive, so opening the panel takes activating it as well
    // as raising this alpha.
    panel.AddComponent<CanvasGroup>().alpha = 0.0f;
    panel.SetActive(false);
    return {panel, *opener.button.Owner().GetComponent<RectTransform>()};
}

// A sub-button resting, faded out, on its opening button's place; the panel fans it out.
IconButton MakeSubButton(Scene& scene, const char* name, SceneObject& panel, glm::vec2 corner,
                         glm::vec2 place, std::string_view icon) {
    // Corner and place must be the opener's, or the fan would not start from its button; only the
    // smaller size differs.
    const IconButton sub = MakeIconButton(scene, name, panel, corner, place, icon, kSubButtonSize);
    sub.button.Owner().AddComponent<CanvasGroup>().alpha = 0.0f;
    return sub;
}

RectTransform& RectOf(const IconButton& button) {
    return *button.button.Owner().GetComponent<RectTransform>();
}

// The leaderboard sits in a slot of the fan: the slot fades with the fan, the button within it fades in
// with the menu's best-score badge.
RectTransform& MakeLeaderboardSlot(Scene& scene, UIManager& ui, SceneObject& panel) {
    // The slot has the corner, place and size of a sub-button, so it can be fanned out like the
    // other two. It has its own fade group because two fades run here: on a single group they
    // would overwrite each other's alpha.
    SceneObject& slot = MakeElement(scene, "Leaderboard Slot", panel, kBottomLeft, kSettingsButtonPlace,
                                    glm::vec2(kSubButtonSize));
    slot.AddComponent<CanvasGroup>().alpha = 0.0f;
    // Centred in the slot with no offset, so moving the slot carries the button along.
    const IconButton leaderboard = MakeIconButton(scene, "Leaderboard Button", slot, kMiddle, {0.0f, 0.0f},
                                                  "iconLeaderboard", kSubButtonSize);
    leaderboard.button.Owner().AddComponent<CanvasGroup>().alpha = 0.0f;
    ui.leaderboardButton = &leaderboard.button;
    return *slot.GetComponent<RectTransform>();
}

} // namespace

void BuildSettingsFan(Scene& scene, UIManager& ui, SceneObject& canvas) {
    const Fan fan = MakeFan(scene, canvas, "Settings Button", "Settings Panel", kBottomLeft,
                            kSettingsButtonPlace, "iconSettings");
    RectTransform& leaderboard = MakeLeaderboardSlot(scene, ui, fan.panel);
    const IconButton rate =
        MakeSubButton(scene, "Rate Us Button", fan.panel, kBottomLeft, kSettingsButtonPlace, "iconRate");
    const IconButton reset =
        MakeSubButton(scene, "Reset Button", fan.panel, kBottomLeft, kSettingsButtonPlace, "iconLock");
    DescribeResetButton(scene, ui, reset);
    ui.rateUsButton = &rate.button;
    ui.settingsButtonRect = &fan.button;
    ui.settingsPanel = &fan.panel;
    // The leaderboard's entry is its slot, not the button inside; the other two are the buttons'
    // own rectangles.
    ui.settingsSubButtonRects = {&leaderboard, &RectOf(rate), &RectOf(reset)};
    PopFromZero(fan.button.Owner(), 0.35f);
    ui.menuElements.push_back(&fan.button.Owner());
}

void BuildSocialFan(Scene& scene, UIManager& ui, SceneObject& canvas) {
    const Fan fan = MakeFan(scene, canvas, "Social Button", "Social Panel", kBottomRight, kSocialButtonPlace,
                            "iconSocial");
    // All three sub-buttons rest on the same spot and overlap until the fan spreads them.
    const IconButton twitter =
        MakeSubButton(scene, "Twitter Button", fan.panel, kBottomRight, kSocialButtonPlace, "iconTwitter");
    const IconButton facebook =
        MakeSubButton(scene, "Facebook Button", fan.panel, kBottomRight, kSocialButtonPlace, "iconFacebook");
    const IconButton instagram = MakeSubButton(scene, "Instagram Button", fan.panel, kBottomRight,
                                               kSocialButtonPlace, "iconInstagram");
    OnClick(twitter.button, ui, [](UIManager& screens) { screens.OpenTwitterURL(); });
    OnClick(facebook.button, ui, [](UIManager& screens) { screens.OpenFacebookURL(); });
    OnClick(instagram.button, ui, [](UIManager& screens) { screens.OpenInstagramURL(); });
    ui.socialButtonRect = &fan.button;
    ui.socialPanel = &fan.panel;
    ui.socialSubButtonRects = {&RectOf(twitter), &RectOf(facebook), &RectOf(instagram)};
    PopFromZero(fan.button.Owner(), 0.5f);
    ui.menuElements.push_back(&fan.button.Owner());
}

} // namespace rimshot
