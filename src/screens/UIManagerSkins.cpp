#include "screens/UIManager.h"

// Placeholders that let the authored bindings link until the skins screen's logic lands in this file.
namespace rimshot {

void UIManager::ToggleSkins(bool) {}
void UIManager::BackButtonPressed() {}

} // namespace rimshot
