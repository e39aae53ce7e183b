#include "screens/UIControls.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "screens/UIManager.h"

#include <array>
#include <string>

namespace rimshot {

namespace {

// The Button on an element, else the first one below it.
Button* ButtonOf(const SceneObject* element) {
    if (element == nullptr) {
        return nullptr;
    }
    Button* own = element->GetComponent<Button>();
    return own != nullptr ? own : element->GetComponentInChildren<Button>(true);
}

Button* ChildButton(const SceneObject* parent, std::string_view child) {
    const Transform* found = parent == nullptr ? nullptr : parent->transform.Find(child);
    return found == nullptr ? nullptr : found->Owner().GetComponent<Button>();
}

struct NamedControl {
    std::string_view name;
    Button* (*find)(const UIManager&);
};

// One row per control; the screens add theirs here.
constexpr std::array kControls{
    NamedControl{"panelPlay", [](const UIManager& ui) { return ButtonOf(ui.panelPlay.Get()); }},
    NamedControl{"audioButton", [](const UIManager& ui) { return ui.audioButton.Get(); }},
    NamedControl{"vibrationButton", [](const UIManager& ui) { return ui.vibrationButton.Get(); }},
    NamedControl{"panelEnd", [](const UIManager& ui) { return ButtonOf(ui.panelEnd.Get()); }},
    NamedControl{"levelUpResume",
                 [](const UIManager& ui) { return ChildButton(ui.canvasLevelUp.Get(), "Resume Button"); }},
};

const NamedControl* RowOf(std::string_view name) {
    for (const NamedControl& control : kControls) {
        if (control.name == name) {
            return &control;
        }
    }
    return nullptr;
}

} // namespace

std::vector<std::string> UIControls::Names() {
    std::vector<std::string> names;
    names.reserve(kControls.size());
    for (const NamedControl& control : kControls) {
        names.emplace_back(control.name);
    }
    return names;
}

Button* UIControls::Find(const Scene& scene, std::string_view name) {
    const NamedControl* row = RowOf(name);
    const UIManager* ui = scene.FindObjectOfType<UIManager>(true);
    return row == nullptr || ui == nullptr ? nullptr : row->find(*ui);
}

void UIControls::PressAll(Scene& scene) {
    for (const std::string& name : scene.input.presses) {
        Press(scene, name);
    }
}

void UIControls::Press(Scene& scene, std::string_view name) {
    Button* button = Find(scene, name);
    if (button == nullptr) {
        Log::Debug("Press " + std::string(name) + ": no such control in this scene");
    } else if (!button->IsActiveAndEnabled()) {
        Log::Debug("Press " + std::string(name) + ": the control is not active");
    } else if (!button->IsInteractable()) {
        Log::Debug("Press " + std::string(name) + ": the control is not interactable");
    } else {
        button->Click();
    }
}

} // namespace rimshot
