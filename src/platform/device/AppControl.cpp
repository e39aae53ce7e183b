/*
 * Logs the request and sets a flag on the scene's screen, then returns.
 */
#include "platform/device/AppControl.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace rimshot {

void AppControl::Quit(Scene& scene) {
    Log::Debug("Quit requested.");
    scene.screen.quitRequested = true;
}

} // namespace rimshot
