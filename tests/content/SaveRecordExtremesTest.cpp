// Save records holding absurd but well-formed values: every field at the ends of its range still gives a
// playable game, and what the game stores back is the value as read, or raised without wrapping.

#include "Scenario.h"

#include "content/PlayRecord.h"
#include "field/Heart.h"
#include "progress/DifficultyManager.h"
#include "progress/ProgressManager.h"
#include "progress/SaveRecords.h"
#include "progress/StateSerializer.h"
#include "progress/nrbf/DateTimeValue.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rimshot::testing {
namespace {

using Clock = std::chrono::system_clock;
using namespace std::chrono_literals;

constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kHuge = std::numeric_limits<float>::max();

// .NET DateTime values: the type's default (year 1), its last tick (year 9999), and the year 2300, past
// the system clock's span; all of kind Local.
constexpr uint64_t kLocalKind = uint64_t{2} << 62;
constexpr uint64_t kDotNetDefaultDate = 0;
constexpr uint64_t kLastDotNetDate = 3'155'378'975'999'999'999 | kLocalKind;
constexpr uint64_t kYear2300 = 725'493'888'000'000'000 | kLocalKind;

constexpr long kBotFrames = 900;

struct Records {
    PlayerData player;
    ProgressData progress;
};

// What the run may do to the field a case sets.
enum class After {
    Kept,                // stored as read
    NeverFalls,          // as read, or raised (and held at the top of its range)
    NeverFallsOrCleared, // the same, or cleared by a level-up
    CountedFromNow,      // the day rule fired: the date is now
};

struct Case {
    std::string name;
    std::function<void(Records&)> edit;
    // The field the case sets, as a number (dates in seconds since 1970).
    std::function<double(const Records&)> field;
    After after;
    // Dates the clock cannot hold, put into the file as they stand.
    std::optional<uint64_t> lastPlayDate = std::nullopt;
    std::optional<uint64_t> lastRateUsDate = std::nullopt;
};

double Seconds(Clock::time_point moment) {
    return std::chrono::duration<double>(moment.time_since_epoch()).count();
}

// A moment no other field of the record holds, so its bytes mark the date in the file.
const Clock::time_point kMarkedDate = Clock::from_time_t(1'234'567'890);

// The record's file as the game writes it, with the marked date replaced by a value of the file's own.
template <class Record>
std::string FileOf(Record record, Clock::time_point Record::*date, std::optional<uint64_t> stored) {
    if (stored) {
        record.*date = kMarkedDate;
    }
    std::string bytes;
    SaveRecords::Encode(record, bytes);
    if (stored) {
        const uint64_t marked = nrbf::LocalDateTimeOf(kMarkedDate);
        const std::string_view marker(reinterpret_cast<const char*>(&marked), sizeof marked);
        const size_t at = bytes.find(marker);
        EXPECT_NE(at, std::string::npos);
        std::memcpy(bytes.data() + at, &*stored, sizeof *stored);
    }
    return bytes;
}

template <class Record>
Record Stored(const Scene& scene, std::string_view name) {
    const std::optional<std::string> bytes = scene.storage.Read(std::string(name) + ".sav");
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes ? std::get<Record>(SaveRecords::Decode(*bytes)) : Record{};
}

Records StoredRecords(const Scene& scene) {
    StateSerializer::WaitForPendingWrites();
    return {Stored<PlayerData>(scene, DifficultyManager::saveFileName),
            Stored<ProgressData>(scene, ProgressManager::saveFileName)};
}

// Writes both files into the scene's data folder, then loads the scene again as a restart of the game.
void RestartWith(Scenario& run, const Records& records, std::optional<uint64_t> lastPlayDate = {},
                 std::optional<uint64_t> lastRateUsDate = {}) {
    StateSerializer::WaitForPendingWrites();
    const Storage& storage = run.GetScene().storage;
    ASSERT_TRUE(storage.WriteAtomically(std::string(DifficultyManager::saveFileName) + ".sav",
                                        FileOf(records.player, &PlayerData::lastPlayDateTime, lastPlayDate)));
    ASSERT_TRUE(storage.WriteAtomically(
        std::string(ProgressManager::saveFileName) + ".sav",
        FileOf(records.progress, &ProgressData::LastRateUsShowDateTime, lastRateUsDate)));
    run.GetScene().RequestReload();
    run.Step(2); // the new scene loads, then its components start
}

// The records a case writes: the defaults of a player who played a moment ago, with its one change.
Records Written(const Case& c) {
    Records records;
    records.player.lastPlayDateTime = Clock::now() - 1h;
    c.edit(records);
    return records;
}

void ExpectField(const Case& c, double read, double stored) {
    if (std::isnan(read)) {
        EXPECT_TRUE(std::isnan(stored) || (c.after == After::NeverFallsOrCleared && stored == 0.0)) << stored;
        return;
    }
    switch (c.after) {
    case After::Kept:
        EXPECT_EQ(stored, read);
        break;
    case After::NeverFalls:
        EXPECT_GE(stored, read);
        break;
    case After::NeverFallsOrCleared:
        EXPECT_TRUE(stored >= read || stored == 0.0) << stored;
        break;
    case After::CountedFromNow:
        EXPECT_GT(stored, Seconds(Clock::now() - 1h));
        EXPECT_LE(stored, Seconds(Clock::now()));
        break;
    }
}

// All-time figures and the level never fall, whatever the run does.
void ExpectNothingFell(const Records& read, const Records& stored) {
    const auto figures = [](const Records& r) {
        const ProgressData& p = r.progress;
        return std::vector<int32_t>{p.MaxScore,
                                    p.MaxLevel,
                                    p.AccumulativeWires,
                                    p.AccumulativeGameStarts,
                                    p.MaxConsecutivePlayDays,
                                    p.ResetCount,
                                    r.player.currentLevel};
    };
    const std::vector<int32_t> before = figures(read);
    const std::vector<int32_t> after = figures(stored);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_GE(after[i], before[i]) << "figure " << i;
    }
}

template <class Value>
Case SetTo(std::string name, Value value, Value PlayerData::*member, After after) {
    return {name + " " + std::to_string(value), [=](Records& r) { r.player.*member = value; },
            [=](const Records& r) { return static_cast<double>(r.player.*member); }, after};
}

Case ProgressSetTo(std::string name, int32_t value, int32_t ProgressData::*member) {
    return {name + " " + std::to_string(value), [=](Records& r) { r.progress.*member = value; },
            [=](const Records& r) { return static_cast<double>(r.progress.*member); }, After::NeverFalls};
}

const std::pair<const char*, int32_t ProgressData::*> kProgressFigures[] = {
    {"MaxScore", &ProgressData::MaxScore},
    {"MaxLevel", &ProgressData::MaxLevel},
    {"AccumulativeWires", &ProgressData::AccumulativeWires},
    {"AccumulativeGameStarts", &ProgressData::AccumulativeGameStarts},
    {"MaxConsecutivePlayDays", &ProgressData::MaxConsecutivePlayDays},
    {"ResetCount", &ProgressData::ResetCount},
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const int32_t value : {0, -1, kLowest, kHighest}) {
        cases.push_back(SetTo("currentLevel", value, &PlayerData::currentLevel, After::NeverFalls));
        cases.push_back(SetTo("consecutiveDays", value, &PlayerData::consecutiveDays, After::Kept));
        cases.push_back({"LossCount " + std::to_string(value),
                         [=](Records& r) { r.player.SetLossCount(value); },
                         [](const Records& r) { return static_cast<double>(r.player.LossCount()); },
                         After::NeverFallsOrCleared});
        for (const auto& [name, member] : kProgressFigures) {
            cases.push_back(ProgressSetTo(name, value, member));
        }
    }
    for (const float value : {-1.0f, kHuge, -kHuge, kInf, -kInf, std::nanf("")}) {
        cases.push_back(
            SetTo("maxLevelProgress", value, &PlayerData::maxLevelProgress, After::NeverFallsOrCleared));
    }
    // A day gained on a streak at the top of its range.
    for (const int32_t days : {-1, kLowest, kHighest}) {
        cases.push_back({"a day gained on consecutiveDays " + std::to_string(days),
                         [=](Records& r) {
                             r.player.consecutiveDays = days;
                             r.player.lastPlayDateTime = Clock::now() - 30h;
                         },
                         [](const Records& r) { return static_cast<double>(r.player.consecutiveDays); },
                         After::NeverFalls});
    }
    const auto lastPlay = [](const Records& r) { return Seconds(r.player.lastPlayDateTime); };
    const auto lastRateUs = [](const Records& r) { return Seconds(r.progress.LastRateUsShowDateTime); };
    const auto noEdit = [](Records&) {};
    cases.push_back(
        {"lastPlayDateTime the .NET default", noEdit, lastPlay, After::CountedFromNow, kDotNetDefaultDate});
    cases.push_back({"lastPlayDateTime in 9999", noEdit, lastPlay, After::Kept, kLastDotNetDate});
    cases.push_back({"lastPlayDateTime in 2300", noEdit, lastPlay, After::Kept, kYear2300});
    cases.push_back({"lastPlayDateTime ten years on",
                     [](Records& r) { r.player.lastPlayDateTime = Clock::now() + 24h * 3653; }, lastPlay,
                     After::Kept});
    cases.push_back({"lastPlayDateTime the clock's last instant",
                     [](Records& r) { r.player.lastPlayDateTime = Clock::time_point::max(); }, lastPlay,
                     After::Kept});
    cases.push_back({"lastPlayDateTime the clock's first instant",
                     [](Records& r) { r.player.lastPlayDateTime = Clock::time_point::min(); }, lastPlay,
                     After::CountedFromNow});
    // Far more than a day before now: the menu prompts for a rating and stores the moment it did.
    cases.push_back({"LastRateUsShowDateTime the .NET default", noEdit, lastRateUs, After::CountedFromNow,
                     std::nullopt, kDotNetDefaultDate});
    cases.push_back(
        {"LastRateUsShowDateTime in 9999", noEdit, lastRateUs, After::Kept, std::nullopt, kLastDotNetDate});
    cases.push_back({"skin maps at the ends of their keys and values",
                     [](Records& r) {
                         r.progress.skinVideosWatched = {{kLowest, kHighest}, {kHighest, kLowest}, {-1, -1}};
                         r.progress.skinNotifications = {{kLowest, true}, {kHighest, false}};
                     },
                     [](const Records& r) {
                         // The entries stay as they were; the skins' own ids join them.
                         const auto& videos = r.progress.skinVideosWatched;
                         const auto& notifications = r.progress.skinNotifications;
                         const bool same = videos.at(kLowest) == kHighest && videos.at(kHighest) == kLowest &&
                                           videos.at(-1) == -1 && notifications.at(kLowest) &&
                                           !notifications.at(kHighest);
                         return same ? 1.0 : 0.0;
                     },
                     After::Kept});
    return cases;
}

TEST(SaveRecordExtremes, EveryFieldAtTheEndsOfItsRangeGivesAPlayableGameAndASoundStoredValue) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        LogCapture logs;
        Scenario run;
        RestartWith(run, Written(c), c.lastPlayDate, c.lastRateUsDate);
        // The values as the game read them: dates the clock cannot hold come back at its ends.
        const Records read = StoredRecords(run.GetScene());

        std::vector<Heart*> hearts;
        run.GetScene().FindObjectsOfType(hearts, true);
        EXPECT_LE(hearts.size(), 50u);
        EXPECT_LE(run.State()["health"], 100);

        const long landings = PlayRecord::landings;
        run.PlayWithBot(kBotFrames);
        EXPECT_GT(PlayRecord::landings, landings) << "no wire landed";

        const Records stored = StoredRecords(run.GetScene());
        ExpectNothingFell(read, stored);
        ExpectField(c, c.field(read), c.field(stored));
        EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
    }
}

// The lives a reset count gives: one more a reset, up to a hundred in fifty hearts; the file keeps its count.
TEST(SaveRecordExtremes, LivesFollowTheResetsUpToAHundredAndTheStoredCountIsKept) {
    const struct {
        int32_t resets;
        int health;
    } cases[] = {{kLowest, 2}, {-1, 2}, {0, 2}, {1, 3}, {97, 99}, {98, 100}, {99, 100}, {kHighest, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resets);
        Scenario run;
        Records records;
        records.progress.ResetCount = c.resets;
        RestartWith(run, records);
        EXPECT_EQ(run.State()["health"], c.health);
        std::vector<Heart*> hearts;
        run.GetScene().FindObjectsOfType(hearts, true);
        EXPECT_EQ(static_cast<int>(hearts.size()), (c.health + 1) / 2);
        EXPECT_EQ(StoredRecords(run.GetScene()).progress.ResetCount, c.resets);
    }
}

} // namespace
} // namespace rimshot::testing
