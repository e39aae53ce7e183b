/*
 * Lets named presses from the scene's input act on the interface's buttons. A constant table pairs
 * each name with a function that looks its button up in the scene or through the UIManager, so no
 * button pointer is kept between presses. PressAll takes the requested names in order, Press
 * resolves each through Find, and the click goes through only if the button exists, is active, is
 * interactable and is not covered by a modal canvas. A press that fails one of these checks is
 * logged and dropped.
 */
#include "screens/UIControls.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/sdk/StandInSdks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/YesNoDialog.h"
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
    // The element's own Button wins even when there are others below it; the search downwards is
    // only the fallback.
    Button* own = element->GetComponent<Button>();
    return own != nullptr ? own : element->GetComponentInChildren<Button>(true);
}

// Lets a field that holds a component, such as a panel or a rectangle, be searched through the
// object it sits on; a null component gives no button.
Button* ButtonOf(const Component* element) {
    return element != nullptr ? ButtonOf(&element->Owner()) : nullptr;
}

// The first object of that name at any depth below the parent.
const SceneObject* Descendant(const Transform& parent, std::string_view name) {
    // Depth first: a child is compared before its own subtree, and that subtree is searched before
    // the next sibling. The parent itself is not compared, and with duplicate names the first in
    // this order wins.
    for (const Transform* child : parent.Children()) {
        if (child->Owner().name == name) {
            return &child->Owner();
        }
        if (const SceneObject* found = Descendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

Button* NamedButtonBelow(const SceneObject* parent, std::string_view name) {
    const SceneObject* found = parent == nullptr ? nullptr : Descendant(parent->transform, name);
    // Unlike ButtonOf, this takes a Button only from the named object itself. If the first object
    // of that name has none, the result is null and no later namesake is tried.
    return found == nullptr ? nullptr : found->GetComponent<Button>();
}

template <class T>
const T* At(const std::vector<Ref<T>>& list, size_t index) {
    // The table's indices are fixed while the lists are filled elsewhere, so an index past the end
    // gives null, and the press is reported as having no such control.
    return index < list.size() ? list[index].Get() : nullptr;
}

// A star shows as selected by its own object's active flag, so its control sits on it or on its parent.
Button* StarButton(const UIManager& ui, size_t index) {
    const SceneObject* star = At(ui.rateUsHeartGameobjects, index);
    if (star == nullptr) {
        return nullptr;
    }
    // The star's own Button is preferred; otherwise exactly one level up is tried, without
    // searching further up or down.
    if (Button* own = star->GetComponent<Button>()) {
        return own;
    }
    const Transform* parent = star->transform.Parent();
    return parent != nullptr ? parent->Owner().GetComponent<Button>() : nullptr;
}

const SceneObject* RateUsPanel(const UIManager& ui) {
    // The manager holds this panel by its CanvasGroup, while the search by name needs an object to
    // start from. A null result is passed on, and NamedButtonBelow turns it into no button.
    const CanvasGroup* group = ui.rateUsCanvasGroup.Get();
    return group != nullptr ? &group->Owner() : nullptr;
}

using Finder = Button* (*)(const Scene&, const UIManager&, size_t);

// One row of the table. The index is handed to the finder at each lookup, so one finder can serve
// all elements of an array field; finders for single controls ignore it.
struct NamedControl {
    std::string_view name;
    Finder find;
    size_t index = 0;
};

// These shared finders capture nothing, which lets them convert to the plain function pointer
// Finder and stand in a constexpr table. The element number reaches them as an argument from the
// row.
constexpr Finder kSettingsSub = [](const Scene&, const UIManager& ui, size_t i) {
    return ButtonOf(At(ui.settingsSubButtonRects, i));
};
constexpr Finder kSocialSub = [](const Scene&, const UIManager& ui, size_t i) {
    return ButtonOf(At(ui.socialSubButtonRects, i));
};
constexpr Finder kStar = [](const Scene&, const UIManager& ui, size_t i) { return StarButton(ui, i); };

// One row per control: a UIManager field's name (an array field's with its index), or a fixed name for a
// control no field holds, found by its object's name below the screen that holds it.
constexpr std::array kControls{
    NamedControl{"panelPlay",
                 [](const Scene&, const UIManager& ui, size_t) { return ButtonOf(ui.panelPlay.Get()); }},
    NamedControl{"panelEnd",
                 [](const Scene&, const UIManager& ui, size_t) { return ButtonOf(ui.panelEnd.Get()); }},
    NamedControl{"audioButton",
                 [](const Scene&, const UIManager& ui, size_t) { return ui.audioButton.Get(); }},
    NamedControl{"vibrationButton",
                 [](const Scene&, const UIManager& ui, size_t) { return ui.vibrationButton.Get(); }},
    NamedControl{"resetButton",
                 [](const Scene&, const UIManager& ui, size_t) { return ui.resetButton.Get(); }},
    NamedControl{"rateUsButton",
                 [](const Scene&, const UIManager& ui, size_t) { return ui.rateUsButton.Get(); }},
    NamedControl{"leaderboardButton",
                 [](const Scene&, const UIManager& ui, size_t) { return ui.leaderboardButton.Get(); }},
    NamedControl{"newBestLeaderboardButton",
                 [](const Scene&, const UIManager& ui, size_t) { return ui.newBestLeaderboardButton.Get(); }},
    NamedControl{"backButton", [](const Scene&, const UIManager& ui, size_t) { return ui.backButton.Get(); }},
    NamedControl{"popupVideosButton",
                 [](const Scene&, const UIManager& ui, size_t) { return ui.popupVideosButton.Get(); }},
    NamedControl{"settingsButtonRect", [](const Scene&, const UIManager& ui,
                                          size_t) { return ButtonOf(ui.settingsButtonRect.Get()); }},
    NamedControl{"settingsPanel",
                 [](const Scene&, const UIManager& ui, size_t) {
                     // Only a Button on the panel object itself counts here. Falling back to a
                     // child, as ButtonOf does, could press some other control below the panel
                     // under this name.
                     return ui.settingsPanel ? ui.settingsPanel->GetComponent<Button>() : nullptr;
                 }},
    NamedControl{"socialButtonRect", [](const Scene&, const UIManager& ui,
                                        size_t) { return ButtonOf(ui.socialButtonRect.Get()); }},
    NamedControl{"socialPanel",
                 [](const Scene&, const UIManager& ui, size_t) {
                     return ui.socialPanel ? ui.socialPanel->GetComponent<Button>() : nullptr;
                 }},
    NamedControl{"settingsSubButtonRects[0]", kSettingsSub, 0},
    NamedControl{"settingsSubButtonRects[1]", kSettingsSub, 1},
    NamedControl{"settingsSubButtonRects[2]", kSettingsSub, 2},
    NamedControl{"socialSubButtonRects[0]", kSocialSub, 0},
    NamedControl{"socialSubButtonRects[1]", kSocialSub, 1},
    NamedControl{"socialSubButtonRects[2]", kSocialSub, 2},
    NamedControl{"rateUsHeartGameobjects[0]", kStar, 0},
    NamedControl{"rateUsHeartGameobjects[1]", kStar, 1},
    NamedControl{"rateUsHeartGameobjects[2]", kStar, 2},
    NamedControl{"rateUsHeartGameobjects[3]", kStar, 3},
    NamedControl{"rateUsHeartGameobjects[4]", kStar, 4},
    NamedControl{"levelUpResume",
                 [](const Scene&, const UIManager& ui, size_t) {
                     // The text must equal the object's name in the scene exactly; after a rename
                     // there, this row finds nothing until the text is changed too.
                     return NamedButtonBelow(ui.canvasLevelUp.Get(), "Resume Button");
                 }},
    NamedControl{"resetConfirm",
                 [](const Scene&, const UIManager& ui, size_t) {
                     return NamedButtonBelow(ui.resetPopup.Get(), "Reset Confirm Button");
                 }},
    NamedControl{"resetCancel",
                 [](const Scene&, const UIManager& ui, size_t) {
                     return NamedButtonBelow(ui.resetPopup.Get(), "Reset Cancel Button");
                 }},
    NamedControl{"rateUsConfirm",
                 [](const Scene&, const UIManager& ui, size_t) {
                     return NamedButtonBelow(RateUsPanel(ui), "Rate Confirm Button");
                 }},
    NamedControl{"rateUsCancel",
                 [](const Scene&, const UIManager& ui, size_t) {
                     return NamedButtonBelow(RateUsPanel(ui), "Rate Cancel Button");
                 }},
    NamedControl{"endPopupClose",
                 [](const Scene&, const UIManager& ui, size_t) {
                     return NamedButtonBelow(ui.endPopupPanel.Get(), "End Popup Close Button");
                 }},
    NamedControl{"endPopupSkins",
                 [](const Scene&, const UIManager& ui, size_t) {
                     return NamedButtonBelow(ui.endPopupPanel.Get(), "End Popup Skins Button");
                 }},
    NamedControl{"menuSkins", [](const Scene&, const UIManager& ui,
                                 size_t) { return NamedButtonBelow(ui.canvasMenu.Get(), "Skins Button"); }},
    NamedControl{"dialogYes",
                 [](const Scene& scene, const UIManager&, size_t) {
                     // The dialog is looked up in the scene at every press instead of through the
                     // manager, and without one the row yields no button.
                     const YesNoDialog* dialog = YesNoDialog::Find(scene);
                     return dialog != nullptr ? dialog->YesButton() : nullptr;
                 }},
    NamedControl{"dialogNo",
                 [](const Scene& scene, const UIManager&, size_t) {
                     const YesNoDialog* dialog = YesNoDialog::Find(scene);
                     return dialog != nullptr ? dialog->NoButton() : nullptr;
                 }},
    NamedControl{"adClose",
                 [](const Scene& scene, const UIManager&, size_t) { return FindStandInAdClose(scene); }},
    NamedControl{"leaderboardClose", [](const Scene& scene, const UIManager&,
                                        size_t) { return FindStandInLeaderboardClose(scene); }},
};

const NamedControl* RowOf(std::string_view name) {
    // Names are compared whole, including any index: "rateUsHeartGameobjects[4]" has a row,
    // "rateUsHeartGameobjects[5]" has none and gives null.
    for (const NamedControl& control : kControls) {
        if (control.name == name) {
            return &control;
        }
    }
    return nullptr;
}

// The canvas the control is drawn on: the nearest one at or above it.
const Canvas* CanvasOf(const Button& button) {
    // The walk starts at the button's own transform, so a Canvas on the button itself counts, and
    // it ends with null once there is no parent left.
    for (const Transform* t = &button.GetTransform(); t != nullptr; t = t->Parent()) {
        if (const Canvas* canvas = t->Owner().GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

// While a modal canvas is up (a full-screen ad, the leaderboard view, a question) only its own controls
// take presses, as only it takes touches.
bool IsBehindModal(const Scene& scene, const Button& button) {
    const EventSystem* events = EventSystem::Current(scene);
    const Canvas* modal = events != nullptr ? events->ModalCanvas() : nullptr;
    // Nothing counts as covered when there is no event system or no modal canvas. Otherwise the
    // button's nearest canvas must be the modal one itself: a button on no canvas, or on another
    // canvas nested inside the modal one, counts as behind it.
    return modal != nullptr && CanvasOf(button) != modal;
}

} // namespace

std::vector<std::string> UIControls::Names() {
    std::vector<std::string> names;
    names.reserve(kControls.size());
    for (const NamedControl& control : kControls) {
        // Names come out in table order, copied into strings the caller owns.
        names.emplace_back(control.name);
    }
    return names;
}

Button* UIControls::Find(const Scene& scene, std::string_view name) {
    const NamedControl* row = RowOf(name);
    const UIManager* ui = scene.FindObjectOfType<UIManager>(true);
    // Without a UIManager every name gives null, even the dialog and ad rows that do not use it,
    // because the finders take the manager by reference.
    return row == nullptr || ui == nullptr ? nullptr : row->find(scene, *ui, row->index);
}

void UIControls::PressAll(Scene& scene) {
    for (const std::string& name : scene.input.presses) {
        // Each name is looked up only when its turn comes, so a press meets the state left by the
        // clicks before it, such as a panel that an earlier one opened.
        Press(scene, name);
    }
}

void UIControls::Press(Scene& scene, std::string_view name) {
    Button* button = Find(scene, name);
    // The null check has to come first since the later ones use the button. The order also decides
    // which reason is logged: an inactive button that is also behind a modal view is reported as
    // not active.
    if (button == nullptr) {
        Log::Debug("Press " + std::string(name) + ": no such control in this scene");
    } else if (!button->IsActiveAndEnabled()) {
        Log::Debug("Press " + std::string(name) + ": the control is not active");
    } else if (!button->IsInteractable()) {
        Log::Debug("Press " + std::string(name) + ": the control is not interactable");
    } else if (IsBehindModal(scene, *button)) {
        Log::Debug("Press " + std::string(name) + ": the control is behind a view that takes every touch");
    } else {
        // Reached only when every check has passed.
        button->Click();
    }
}

} // namespace rimshot
