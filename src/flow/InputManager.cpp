#include "flow/InputManager.h"

#include "field/PlatformManager.h"
#include "flow/GameState.h"
#include "look/SfxManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/EventSystem.h"
#include "screens/UIManager.h"

namespace rimshot {

void InputManager::OnUpdate() {
    const Input& input = GetScene().input;
    if (input.backReleased) {
        // The back key takes the frame: its touches are not looked at.
        if (UIManager* ui = uiManager.Get()) {
            ui->EscapeButtonPressed();
        }
        return;
    }
    // Only the frame in which touch 0 begins counts. A touch pressed and lifted within one frame
    // still began here, although no finger is down any more when the frame runs.
    if (!input.touchBegan) {
        return;
    }
    PlayClickOverSelectedElement();
    LinkWhenTapsAreAccepted();
}

void InputManager::PlayClickOverSelectedElement() {
    const EventSystem* events = EventSystem::Current(GetScene());
    if (events == nullptr || !events->IsPointerOverElement(0) || !events->SelectedElement()) {
        return;
    }
    if (SfxManager* sfx = SfxManager::instance.Get()) {
        sfx->PlaySingle("UIButtonClick");
    }
}

void InputManager::LinkWhenTapsAreAccepted() {
    // Also over an interface element: a tap on a button during play still fires a wire.
    if (GameState::Mode != GameMode::Start && GameState::Mode != GameMode::Playing) {
        return;
    }
    if (PlatformManager* platforms = platformManager.Get()) {
        platforms->Link();
    }
}

} // namespace rimshot
