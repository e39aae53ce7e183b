#pragma once

namespace rimshot {

// Mesa's software rasterizer starts one thread per processor and wakes each of them for every frame. A
// phone-sized window gives each thread only a few of its 64-pixel tiles, so on a machine with many
// processors the wake-ups and the threads' contention cost more CPU than they save time. A window of
// `width` × `height` pixels therefore asks for one rasterizer thread per kPixelsPerRasterThread of it,
// at least one and at most one per processor the process may run on. A count the user set
// (LP_NUM_THREADS) is kept; other drivers ignore it. Call before SDL's video starts and before any other
// thread does, since it changes the environment.
inline constexpr long kPixelsPerRasterThread = 128L * 1024L;

// The number of threads asked for a window of this size on this many processors.
unsigned RasterThreadsFor(int width, int height, unsigned processors);

void AskForRasterThreads(int width, int height);

} // namespace rimshot
