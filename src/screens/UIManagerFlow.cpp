#include "screens/UIManager.h"

// Placeholder that lets the end popup's binding link until the flow's logic lands in this file.
namespace rimshot {

void UIManager::RestartWithOpenSkins() {}

} // namespace rimshot
