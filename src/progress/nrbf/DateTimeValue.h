#pragma once

#include <chrono>
#include <cstdint>

namespace rimshot::nrbf {

// The format's DateTime (100-nanosecond ticks since 1 January of year 1 in the low 62 bits, the kind in
// the top 2) for instants of the system clock. Save files hold local wall-clock time, so a file written
// here reads as the same local time in .NET.

// Kind Local (2). In the repeated hour at the end of daylight time the earlier, daylight instant gets
// kind 3, as .NET marks it, so that both instants of that hour come back as they were.
uint64_t LocalDateTimeOf(std::chrono::system_clock::time_point instant);

// The instant a DateTime names: kinds 0 (none given), Local and 3 through the local time zone, Utc as it
// stands. Dates beyond what the system clock holds (before 1678 or after 2261) are clamped to its range.
// Raises NrbfError for ticks beyond the last tick of year 9999.
std::chrono::system_clock::time_point InstantOfDateTime(uint64_t value);

} // namespace rimshot::nrbf
