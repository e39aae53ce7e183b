/*
 * Checks that both save records pass through SaveRecords::Encode and Decode unchanged, and that
 * the nrbf helpers agree with .NET on dates, hash sizes and type names. The record tests encode,
 * decode, compare each field, then encode the result again and compare bytes, which catches losses
 * that the field checks would miss. Dates are stored as local time, so the tests that convert them
 * pin the zone to Europe/Berlin first; the expected values hold for that zone alone. The later
 * tests call the helpers directly, with inputs that the record tests do not reach.
 */
#include "progress/SaveRecords.h"
#include "progress/nrbf/DateTimeValue.h"
#include "progress/nrbf/DotNetNames.h"
#include "progress/nrbf/NrbfError.h"
#include "progress/peer/SaveFileFixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace rimshot {
namespace {

using Clock = std::chrono::system_clock;
using testing::ScopedTimeZone;

// The fields are read as UTC because timegm ignores the zone in force, where mktime would apply
// the Berlin offset the tests set. Years count from 1900 and months from 0, so July 2024 is stored
// as 124 and 6. The result is in whole seconds; callers add any fraction themselves.
Clock::time_point Utc(int year, int month, int day, int hour, int minute, int second = 0) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return Clock::from_time_t(::timegm(&fields));
}

// Save files keep 100-nanosecond ticks; anything finer is dropped.
Clock::time_point InTicks(Clock::time_point instant) {
    // Rounding goes towards the past on both sides of 1970: 123'456'789 ns becomes 123'456'700,
    // and 150 ns before 1970 becomes 200 ns before it. A plain cast would round the second one
    // towards 1970 instead.
    return std::chrono::floor<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(instant);
}

// Encode writes into a string the caller supplies, so each call starts from an empty one and two
// results can be compared directly.
std::string Encoded(const SaveRecords::Record& record) {
    std::string bytes;
    SaveRecords::Encode(record, bytes);
    return bytes;
}

// Instants around the daylight-time changes of the zone the tests run in, and far from 1970.
const Clock::time_point kInstants[] = {
    Utc(2024, 7, 1, 12, 0),
    Utc(2024, 1, 15, 23, 59, 59) + std::chrono::nanoseconds(123'456'789),
    Utc(2024, 10, 27, 0, 30), // 02:30 daylight, the first of the repeated hour
    Utc(2024, 10, 27, 1, 30), // 02:30 standard, the second
    Utc(2024, 3, 31, 1, 0),   // 03:00, right after the skipped hour
    Utc(1969, 12, 31, 23, 59, 59) + std::chrono::nanoseconds(999'999'900),
    Utc(1700, 1, 1, 0, 0),
    Utc(2200, 6, 30, 12, 0),
};

// Every set of figures is combined with every instant, so a date that changes the length or layout
// of the bytes would show up whatever the other fields hold.
TEST(NrbfRecordsTest, PlayerDataComesBackFieldForFieldAndByteForByte) {
    const ScopedTimeZone zone("Europe/Berlin");
    struct Case {
        int32_t level, days, losses;
        float progress;
    };
    // The integers cover both ends of their range. Minus zero and NaN are here because a
    // comparison with == cannot check them: -0.0f equals 0.0f, and a NaN does not equal itself.
    const Case cases[] = {
        {1, 0, 0, 0.0f},
        {37, 5, 12, 0.53f},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), -1, 1.0f},
        {2, 1, 3, -0.0f},
        {3, 0, 0, std::numeric_limits<float>::quiet_NaN()},
    };
    for (const Case& c : cases) {
        for (const Clock::time_point instant : kInstants) {
            PlayerData data;
            data.currentLevel = c.level;
            data.consecutiveDays = c.days;
            data.SetLossCount(c.losses);
            data.maxLevelProgress = c.progress;
            data.lastPlayDateTime = instant;
            const std::string bytes = Encoded(data);

            // If the bytes decode to the other kind of record, std::get throws and the test fails
            // here.
            const auto back = std::get<PlayerData>(SaveRecords::Decode(bytes));
            EXPECT_EQ(back.currentLevel, c.level);
            EXPECT_EQ(back.consecutiveDays, c.days);
            EXPECT_EQ(back.LossCount(), c.losses);
            // Bit patterns are compared so that the sign of zero and the payload of a NaN count as
            // well.
            EXPECT_EQ(std::bit_cast<uint32_t>(back.maxLevelProgress), std::bit_cast<uint32_t>(c.progress));
            // The expected instant is cut to whole ticks, since the second of kInstants ends in 89
            // ns that the file cannot hold.
            EXPECT_EQ(back.lastPlayDateTime, InTicks(instant));
            // This holds even for an instant that lost its finer part, because the decoded one is
            // already in whole ticks. It also shows that the two passes of the repeated hour stay
            // apart after a read.
            EXPECT_EQ(Encoded(back), bytes);
        }
    }
}

// Each field gets its own function of the figure, so two fields swapped in the encoding do not
// cancel out. A figure of 12 gives 12, 13, 4, 15, 6 and -12. The figure must be at most the
// int32_t maximum less 3, or the sum for the game starts overflows.
ProgressData Progress(int32_t figure, std::map<int32_t, int32_t> videos,
                      std::map<int32_t, bool> notifications) {
    ProgressData data;
    data.MaxScore = figure;
    data.MaxLevel = figure + 1;
    data.AccumulativeWires = figure / 3;
    data.AccumulativeGameStarts = figure + 3;
    data.MaxConsecutivePlayDays = figure / 2;
    data.ResetCount = -figure;
    data.LastRateUsShowDateTime = Utc(2025, 2, 3, 4, 5, 6);
    data.skinVideosWatched = std::move(videos);
    data.skinNotifications = std::move(notifications);
    return data;
}

// Twenty entries are enough to take the dictionary past its smaller hash sizes, to 37. The values
// run 0, 1, 2, 3 and repeat.
std::map<int32_t, int32_t> TwentySkinsOfVideos() {
    std::map<int32_t, int32_t> videos;
    for (int32_t skin = 0; skin < 20; ++skin) {
        videos[skin] = skin % 4;
    }
    return videos;
}

std::map<int32_t, bool> TwentySkinsOfNotifications() {
    std::map<int32_t, bool> notifications;
    for (int32_t skin = 0; skin < 20; ++skin) {
        // True for 0, 3, 6 and so on up to 18, which mixes seven true values with thirteen false
        // ones.
        notifications[skin] = skin % 3 == 0;
    }
    return notifications;
}

TEST(NrbfRecordsTest, ProgressDataComesBackFieldForFieldAndByteForByte) {
    const ScopedTimeZone zone("Europe/Berlin");
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    const int32_t kMin = std::numeric_limits<int32_t>::min();
    // The maps go from both empty, through one filled and the other empty, to both filled. The
    // last case uses negative keys and keys at the ends of the range; its figure leaves room for
    // the additions in Progress.
    const ProgressData cases[] = {
        ProgressData{},
        Progress(0, {}, {}),
        Progress(12, {{3, 1}}, {}),
        Progress(40, {}, {{3, false}}),
        Progress(99, {{1, 2}, {7, 0}}, {{1, true}, {7, false}}),
        Progress(2024, TwentySkinsOfVideos(), TwentySkinsOfNotifications()),
        Progress(kMax - 7, {{kMin, kMax}, {-1, -1}, {kMax, kMin}}, {{kMin, true}, {0, true}, {kMax, false}}),
    };
    for (const ProgressData& data : cases) {
        const std::string bytes = Encoded(data);
        const auto back = std::get<ProgressData>(SaveRecords::Decode(bytes));
        EXPECT_EQ(back.MaxScore, data.MaxScore);
        EXPECT_EQ(back.MaxLevel, data.MaxLevel);
        EXPECT_EQ(back.AccumulativeWires, data.AccumulativeWires);
        EXPECT_EQ(back.AccumulativeGameStarts, data.AccumulativeGameStarts);
        EXPECT_EQ(back.MaxConsecutivePlayDays, data.MaxConsecutivePlayDays);
        EXPECT_EQ(back.ResetCount, data.ResetCount);
        // The default record's date may carry more precision than a tick, so the expected value is
        // cut here too.
        EXPECT_EQ(back.LastRateUsShowDateTime, InTicks(data.LastRateUsShowDateTime));
        EXPECT_EQ(back.skinVideosWatched, data.skinVideosWatched);
        EXPECT_EQ(back.skinNotifications, data.skinNotifications);
        EXPECT_EQ(Encoded(back), bytes);
    }
}

// The raw values are those Mono's BinaryFormatter writes for DateTime.ToLocalTime() of these instants.
TEST(NrbfRecordsTest, LocalDateTimesCarryTheKindDotNetGivesThem) {
    const ScopedTimeZone zone("Europe/Berlin");
    struct Case {
        Clock::time_point instant;
        uint64_t stored;
    };
    // The top two bits hold the kind and the rest the local ticks. The first value starts with
    // binary 10, local, although July is daylight time. The last two share the ticks of 02:30 and
    // differ in bit 62 alone: 0xC8 starts with 11 and marks the daylight pass of the repeated
    // hour, 0x88 the standard one.
    const Case cases[] = {
        {Utc(2024, 7, 1, 12, 0), 0x88DC99D618ECF000},
        {Utc(2024, 10, 27, 0, 30), 0xC8DCF62F4158C400},
        {Utc(2024, 10, 27, 1, 30), 0x88DCF62F4158C400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nrbf::LocalDateTimeOf(c.instant), c.stored);
        EXPECT_EQ(nrbf::InstantOfDateTime(c.stored), c.instant);
    }
}

TEST(NrbfRecordsTest, DateTimesOfEveryKindAndRangeAreRead) {
    const ScopedTimeZone zone("Europe/Berlin");
    // The kind sits in the two bits above the ticks. Zero there means that no kind was given.
    constexpr uint64_t kUtc = uint64_t{1} << 62;
    constexpr uint64_t kLocal = uint64_t{2} << 62;
    constexpr uint64_t kLocalDaylight = uint64_t{3} << 62;
    // The last tick of the year 9999, counted from the start of year 1. It is below 2 to the power
    // 62, so it does not reach into the kind bits.
    constexpr uint64_t kMaxTicks = 3'155'378'975'999'999'999;
    // Dates the clock cannot hold come back as the nearest it can.
    const Clock::time_point kEarliestTick{Clock::duration(Clock::duration::min().count() / 100 * 100)};
    // Dividing by 100 and multiplying again drops the part below a tick. With a clock that counts
    // nanoseconds, the maximum ending in 807 becomes one ending in 800, so both limits are whole
    // ticks inside the clock's range.
    const Clock::time_point kLatestTick{Clock::duration(Clock::duration::max().count() / 100 * 100)};
    // Ticks of 2024-10-27 02:30 and of 2024-03-31 02:30, which Berlin repeats and skips.
    constexpr uint64_t kRepeated = 638'655'930'000'000'000;
    // A time in the skipped hour is read with the standard offset of one hour: 02:30 becomes 01:30
    // UTC, which Berlin clocks show as 03:30.
    constexpr uint64_t kSkipped = 638'474'490'000'000'000;
    struct Case {
        uint64_t stored;
        Clock::time_point instant;
    };
    // The same 02:30 gives three instants by its kind: 02:30 UTC unchanged, 01:30 UTC as local
    // standard time or without a kind, and 00:30 UTC as daylight time.
    const Case cases[] = {
        {kRepeated | kUtc, Utc(2024, 10, 27, 2, 30)},
        {kRepeated, Utc(2024, 10, 27, 1, 30)}, // no kind: read as local, like .NET
        {kRepeated | kLocal, Utc(2024, 10, 27, 1, 30)},
        {kRepeated | kLocalDaylight, Utc(2024, 10, 27, 0, 30)},
        {kSkipped | kLocal, Utc(2024, 3, 31, 1, 30)},
        {0 | kLocal, kEarliestTick},
        {kMaxTicks | kLocal, kLatestTick},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nrbf::InstantOfDateTime(c.stored), c.instant) << std::hex << c.stored;
    }
    // One tick past the range is refused, whereas kMaxTicks itself is accepted and clamped to the
    // clock's latest tick.
    EXPECT_THROW(nrbf::InstantOfDateTime((kMaxTicks + 1) | kLocal), NrbfError);
}

TEST(NrbfRecordsTest, MapsTakeTheHashSizeOfThePlatformsDictionary) {
    // The size follows growth by insertion, where a full table moves to the next prime in .NET's
    // list from twice its size: 3, 7, 17, 37, 89, 197, 431, 919. That is why 8 entries give 17
    // although 11 would hold them, and why 432, one more than 431, gives 919.
    const std::pair<size_t, int32_t> cases[] = {{0, 0},   {1, 3},   {3, 3},    {4, 7},     {8, 17},
                                                {20, 37}, {38, 89}, {90, 197}, {432, 919}, {8000, 8419}};
    for (const auto& [count, hashSize] : cases) {
        EXPECT_EQ(nrbf::DictionaryHashSize(count), hashSize) << count;
    }
}

TEST(NrbfRecordsTest, PlatformClassNamesMatchWhateverTheirAssemblies) {
    using nrbf::MapValueType;
    using nrbf::PlatformClass;
    // The assembly part has commas of its own, so a type argument cannot be split from the next at
    // the first comma.
    const std::string core =
        ", System.Private.CoreLib, Version=8.0.0.0, Culture=neutral, PublicKeyToken=7cec85d7bea7798e";
    struct Case {
        std::string name;
        PlatformClass kind;
        MapValueType valueType;
    };
    // The names the encoder writes come first, then the same types qualified by another assembly.
    // The rest must be turned down: a wrong key or value type, a nested generic, another
    // namespace, an array, a missing bracket, a third argument, and names with nothing in them.
    const Case cases[] = {
        {nrbf::DictionaryTypeName(MapValueType::Int32), PlatformClass::Dictionary, MapValueType::Int32},
        {nrbf::KeyValuePairTypeName(MapValueType::Boolean), PlatformClass::KeyValuePair,
         MapValueType::Boolean},
        {nrbf::Int32ComparerTypeName(), PlatformClass::Comparer, MapValueType::Int32},
        {"System.Collections.Generic.Dictionary`2[[System.Int32" + core + "],[System.Boolean" + core + "]]",
         PlatformClass::Dictionary, MapValueType::Boolean},
        {"System.Collections.Generic.ObjectEqualityComparer`1[[System.Int32" + core + "]]",
         PlatformClass::Comparer, MapValueType::Int32},
        {"System.Collections.Generic.Dictionary`2[[System.Int64" + core + "],[System.Int32" + core + "]]",
         PlatformClass::None, MapValueType::Int32},
        {"System.Collections.Generic.Dictionary`2[[System.Int32" + core + "],[System.String" + core + "]]",
         PlatformClass::None, MapValueType::Int32},
        {"System.Collections.Generic.Dictionary`2[[System.Int32],[System.Collections.Generic.List`1[[System."
         "Int32]]]]",
         PlatformClass::None, MapValueType::Int32},
        {"Evil.EqualityComparer`1[[System.Int32]]", PlatformClass::None, MapValueType::Int32},
        {nrbf::KeyValuePairArrayTypeName(MapValueType::Int32), PlatformClass::None, MapValueType::Int32},
        {"System.Collections.Generic.Dictionary`2[[System.Int32],[System.Int32]", PlatformClass::None,
         MapValueType::Int32},
        {"System.Collections.Generic.Dictionary`2[[System.Int32],[System.Int32],[System.Int32]]",
         PlatformClass::None, MapValueType::Int32},
        {"[[]]", PlatformClass::None, MapValueType::Int32},
        {"", PlatformClass::None, MapValueType::Int32},
    };
    for (const Case& c : cases) {
        const nrbf::PlatformClassName found = nrbf::ClassifyPlatformClass(c.name);
        EXPECT_EQ(found.kind, c.kind) << c.name;
        // The value type is compared for dictionaries and pairs. In the other rows the field just
        // fills the struct.
        if (c.kind != PlatformClass::None && c.kind != PlatformClass::Comparer) {
            EXPECT_EQ(found.valueType, c.valueType) << c.name;
        }
    }
}

} // namespace
} // namespace rimshot
