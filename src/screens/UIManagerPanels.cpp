#include "screens/UIManager.h"

// Placeholders that let the authored bindings link until the panels' logic lands in this file.
namespace rimshot {

void UIManager::ToggleResetPopup(bool) {}
void UIManager::SetStars(int count) {
    starsSelected = count;
}
void UIManager::RateUsSuccess() {}
void UIManager::RateUsCancel() {}
void UIManager::OpenTwitterURL() {}
void UIManager::OpenFacebookURL() {}
void UIManager::OpenInstagramURL() {}

} // namespace rimshot
