#pragma once

#include <SDL.h>

namespace rimshot {

// Xlib ends the process at once (exit code 1) when the X server connection breaks or a request fails,
// as when the window is killed or destroyed from outside; the game would then quit without writing its
// last saves. Watching takes that over where the window is on X11: the loss is noted, Xlib's later calls
// on the dead connection return without effect, and the frame loop ends as after a close.
void WatchForLostDisplay(SDL_Window* window);
// Before the window closes (its connection goes with it). A loss already seen stays seen.
void StopWatchingForLostDisplay();
// Whether the window's display has been lost (or the window destroyed from outside) since watching began.
bool DisplayWasLost();

} // namespace rimshot
