#include "content/interface/MenuPanels.h"

#include "content/interface/InterfaceKit.h"
#include "content/interface/MenuLayout.h"
#include "content/sound/GameAudio.h"
#include "look/SfxManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "screens/ReferenceManager.h"
#include "screens/UIManager.h"

namespace rimshot {

namespace {

using namespace kit;

constexpr glm::vec4 kPanelShade{0.0f, 0.0f, 0.0f, 0.35f};

struct Fan {
    SceneObject& panel;
    RectTransform& button;
};

// An opening button and its closed panel: a shade over the whole screen that closes it when tapped.
Fan MakeFan(Scene& scene, SceneObject& canvas, const char* buttonName, const char* panelName, glm::vec2 place,
            std::string_view icon) {
    const IconButton opener = MakeIconButton(scene, buttonName, canvas, kBottomLeft, place, icon);
    UiImage& shade = MakeBackdrop(scene, panelName, canvas, kPanelShade, true);
    SceneObject& panel = shade.Owner();
    panel.AddComponent<Button>().targetGraphic = &shade;
    panel.AddComponent<CanvasGroup>().alpha = 0.0f;
    panel.SetActive(false);
    return {panel, *opener.button.Owner().GetComponent<RectTransform>()};
}

// A sub-button resting, faded out, on its opening button's place; the panel fans it out.
IconButton MakeSubButton(Scene& scene, const char* name, SceneObject& panel, glm::vec2 place,
                         std::string_view icon) {
    const IconButton sub = MakeIconButton(scene, name, panel, kBottomLeft, place, icon, kSubButtonSize);
    sub.button.Owner().AddComponent<CanvasGroup>().alpha = 0.0f;
    return sub;
}

} // namespace

void BuildSettingsFan(Scene& scene, UIManager& ui, SceneObject& canvas) {
    const Fan fan =
        MakeFan(scene, canvas, "Settings Button", "Settings Panel", kSettingsButtonPlace, "iconSettings");
    const IconButton sound =
        MakeSubButton(scene, "Sound Button", fan.panel, kSettingsButtonPlace, "iconSoundOn");
    const IconButton vibration =
        MakeSubButton(scene, "Vibration Button", fan.panel, kSettingsButtonPlace, "iconVibrationOn");
    ui.settingsButtonRect = &fan.button;
    ui.settingsPanel = &fan.panel;
    ui.settingsSubButtonRects = {sound.button.Owner().GetComponent<RectTransform>(),
                                 vibration.button.Owner().GetComponent<RectTransform>()};
    ui.audioButton = &sound.button;
    ui.vibrationButton = &vibration.button;
    ui.menuElements.push_back(&fan.button.Owner());

    auto& references = scene.CreateObject("Reference Manager").AddComponent<ReferenceManager>();
    references.audioImage = &sound.icon;
    references.vibrationImage = &vibration.icon;
    SfxManager& sfx = BuildSfxManager(scene);
    sfx.audioImage = &sound.icon;
    sfx.vibrationImage = &vibration.icon;
}

void BuildSocialFan(Scene& scene, UIManager& ui, SceneObject& canvas) {
    const Fan fan = MakeFan(scene, canvas, "Social Button", "Social Panel", kSocialButtonPlace, "iconSocial");
    const IconButton twitter =
        MakeSubButton(scene, "Twitter Button", fan.panel, kSocialButtonPlace, "iconTwitter");
    const IconButton facebook =
        MakeSubButton(scene, "Facebook Button", fan.panel, kSocialButtonPlace, "iconFacebook");
    const IconButton instagram =
        MakeSubButton(scene, "Instagram Button", fan.panel, kSocialButtonPlace, "iconInstagram");
    OnClick(twitter.button, ui, [](UIManager& screens) { screens.OpenTwitterURL(); });
    OnClick(facebook.button, ui, [](UIManager& screens) { screens.OpenFacebookURL(); });
    OnClick(instagram.button, ui, [](UIManager& screens) { screens.OpenInstagramURL(); });
    ui.socialButtonRect = &fan.button;
    ui.socialPanel = &fan.panel;
    ui.socialSubButtonRects = {twitter.button.Owner().GetComponent<RectTransform>(),
                               facebook.button.Owner().GetComponent<RectTransform>(),
                               instagram.button.Owner().GetComponent<RectTransform>()};
    ui.menuElements.push_back(&fan.button.Owner());
}

} // namespace rimshot
