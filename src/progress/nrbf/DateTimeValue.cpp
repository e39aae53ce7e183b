#include "progress/nrbf/DateTimeValue.h"

#include "progress/nrbf/NrbfError.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <string>

namespace rimshot::nrbf {

namespace {

using Clock = std::chrono::system_clock;

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
constexpr int kKindShift = 62;
constexpr uint64_t kTicksMask = (uint64_t{1} << kKindShift) - 1;
constexpr uint64_t kKindUtc = 1;
constexpr uint64_t kKindLocal = 2;
constexpr uint64_t kKindLocalDaylightInRepeatedHour = 3;
// No zone moves its clock by a day, so a transition near a moment lies within a day of it.
constexpr int64_t kDay = 86'400;

int64_t FloorDivide(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

struct ZoneOffset {
    int64_t seconds = 0;
    bool daylight = false;
};

// The local zone's offset from UTC at a UTC moment; UTC itself where the zone has no answer.
ZoneOffset OffsetAt(int64_t utcSeconds) {
    const auto moment = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) {
        return {};
    }
    return {local.tm_gmtoff, local.tm_isdst > 0};
}

// The UTC moments whose local wall-clock second is `localSeconds`, earliest first: one normally, two in
// a repeated hour, none in the hour skipped when clocks go forward.
struct LocalMoments {
    std::array<int64_t, 2> utc{};
    std::array<bool, 2> daylight{};
    int count = 0;
};

LocalMoments MomentsOfLocal(int64_t localSeconds) {
    LocalMoments moments;
    for (const int64_t probe : {localSeconds - kDay, localSeconds + kDay}) {
        const int64_t candidate = localSeconds - OffsetAt(probe).seconds;
        const ZoneOffset there = OffsetAt(candidate);
        const bool known = moments.count > 0 && moments.utc[0] == candidate;
        if (candidate + there.seconds == localSeconds && !known) {
            moments.utc[moments.count] = candidate;
            moments.daylight[moments.count] = there.daylight;
            ++moments.count;
        }
    }
    if (moments.count == 2 && moments.utc[0] > moments.utc[1]) {
        std::swap(moments.utc[0], moments.utc[1]);
        std::swap(moments.daylight[0], moments.daylight[1]);
    }
    return moments;
}

// .NET's reading of local times: in a repeated hour the daylight instant only when marked so, else the
// standard one; in a skipped hour, the offset in force before the change.
int64_t UtcOfLocal(int64_t localSeconds, bool markedDaylight) {
    const LocalMoments moments = MomentsOfLocal(localSeconds);
    if (moments.count == 0) {
        return localSeconds - OffsetAt(localSeconds - kDay).seconds;
    }
    if (moments.count == 1) {
        return moments.utc[0];
    }
    if (moments.daylight[0] != moments.daylight[1]) {
        return moments.daylight[0] == markedDaylight ? moments.utc[0] : moments.utc[1];
    }
    return markedDaylight ? moments.utc[0] : moments.utc[1];
}

Clock::time_point ClampedInstant(int64_t utcTicksSinceUnixEpoch) {
    constexpr int64_t kNanosecondsPerTick = 100;
    constexpr int64_t kLowest = Clock::duration::min().count() / kNanosecondsPerTick;
    constexpr int64_t kHighest = Clock::duration::max().count() / kNanosecondsPerTick;
    const int64_t ticks = std::clamp(utcTicksSinceUnixEpoch, kLowest, kHighest);
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(ticks * kNanosecondsPerTick)));
}

} // namespace

uint64_t LocalDateTimeOf(Clock::time_point instant) {
    const int64_t ticksSinceUnixEpoch = FloorDivide(
        std::chrono::duration_cast<std::chrono::nanoseconds>(instant.time_since_epoch()).count(), 100);
    const int64_t utcSeconds = FloorDivide(ticksSinceUnixEpoch, kTicksPerSecond);
    const int64_t subsecondTicks = ticksSinceUnixEpoch - utcSeconds * kTicksPerSecond;
    const ZoneOffset offset = OffsetAt(utcSeconds);
    const int64_t localSeconds = utcSeconds + offset.seconds;
    const int64_t ticks =
        std::clamp(localSeconds * kTicksPerSecond + subsecondTicks + kUnixEpochTicks, int64_t{0}, kMaxTicks);
    const bool repeatedHour = MomentsOfLocal(localSeconds).count == 2;
    const uint64_t kind = repeatedHour && offset.daylight ? kKindLocalDaylightInRepeatedHour : kKindLocal;
    return static_cast<uint64_t>(ticks) | (kind << kKindShift);
}

Clock::time_point InstantOfDateTime(uint64_t value) {
    const auto ticks = static_cast<int64_t>(value & kTicksMask);
    const uint64_t kind = value >> kKindShift;
    if (ticks > kMaxTicks) {
        throw NrbfError("date-time ticks " + std::to_string(ticks) + " lie beyond the year 9999");
    }
    const int64_t ticksSinceUnixEpoch = ticks - kUnixEpochTicks;
    if (kind == kKindUtc) {
        return ClampedInstant(ticksSinceUnixEpoch);
    }
    const int64_t localSeconds = FloorDivide(ticksSinceUnixEpoch, kTicksPerSecond);
    const int64_t subsecondTicks = ticksSinceUnixEpoch - localSeconds * kTicksPerSecond;
    const int64_t utcSeconds = UtcOfLocal(localSeconds, kind == kKindLocalDaylightInRepeatedHour);
    return ClampedInstant(utcSeconds * kTicksPerSecond + subsecondTicks);
}

} // namespace rimshot::nrbf
