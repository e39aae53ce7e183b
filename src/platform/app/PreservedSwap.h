#pragma once

namespace rimshot {

// Asks the window's surface to keep its back buffer's pixels across each swap, so that a frame may
// redraw only what changed since the last. True only when the surface now does so by contract (an EGL
// surface whose config offers preserved swaps); false leaves the swap as it was. Needs the window's
// context current.
bool PreserveBackBufferAcrossSwaps();

} // namespace rimshot
