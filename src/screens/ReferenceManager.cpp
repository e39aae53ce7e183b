/*
 * Makes the most recently created ReferenceManager the one reached through `instance`.
 */
#include "screens/ReferenceManager.h"

namespace rimshot {

Ref<ReferenceManager> ReferenceManager::instance;

void ReferenceManager::OnCreate() {
    instance = this;
}

} // namespace rimshot
