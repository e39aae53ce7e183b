#pragma once

#include <chrono>
#include <cstdint>

namespace rimshot {

// The wall clock as the save records keep it. The system clock holds instants from 1677-09-21 to
// 2262-04-11 (nanoseconds in 64 bits); a clock set outside that span reads as the nearest end of it
// instead of wrapping round to the other end.
std::chrono::system_clock::time_point WallClockNow();

// The instant of a clock reading in whole seconds and nanoseconds since 1970, held to that span.
std::chrono::system_clock::time_point InstantOfClockReading(int64_t seconds, int64_t nanoseconds);

// `later` − `earlier`, held to the range of the duration instead of overflowing: a date read as the
// clock's first instant lies more than the range's half before now.
std::chrono::system_clock::duration ElapsedBetween(std::chrono::system_clock::time_point earlier,
                                                   std::chrono::system_clock::time_point later);

} // namespace rimshot
