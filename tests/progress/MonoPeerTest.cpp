// Save files checked against Mono's BinaryFormatter, the format's reference implementation: files it writes
// must load here field for field, and files written here must read there with the same values. The peer
// program (peer/Peer.cs) is compiled at test time as "Assembly-CSharp", the game's script assembly, so
// both sides also write the same bytes.

#include "progress/SaveRecords.h"
#include "progress/peer/SaveFileFixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace rimshot {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

// A zone with daylight time, so that the repeated hour in autumn is covered too.
constexpr const char* kZone = "Europe/Berlin";
// Ticks are 100-nanosecond steps counted from the start of year 1, and this is their count at
// 1970-01-01 UTC. It is a whole number of seconds, so adding it leaves the sub-second digits of a
// time as they were.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Walks PATH in order and returns the first match the current user may execute. An unset PATH is
// read as an empty one and gives nullopt. Empty entries are skipped, so the current folder is not
// searched through them.
std::optional<fs::path> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / name;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

// The quotes keep spaces and other special characters of a path from being interpreted by the
// shell that std::system starts.
std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Reads the bytes unchanged, with no newline translation. A file that cannot be opened gives an
// empty string rather than an error, which lets the failure messages below quote an output file
// that may not exist.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The peer program, compiled once for all the tests here.
class MonoPeer {
public:
    // Built on the first call, so the compiler runs at most once in a test process and not at all
    // when no test asks for the peer. The folder with the program and the save files lives as long
    // as this object.
    static MonoPeer& Get() {
        static MonoPeer peer;
        return peer;
    }

    // Why the tests cannot run, or "" when they can.
    const std::string& Unavailable() const { return unavailable; }
    // Kept apart from Unavailable() because the two end differently in SetUp: missing tools skip a
    // test, while a peer that does not compile fails it.
    const std::string& CompileFailure() const { return compileFailure; }

    // Runs the commands in the test zone; one output line for each.
    std::vector<std::string> Run(const std::vector<std::string>& commands) const {
        // Both files are overwritten by the next call, so the results must be taken from the
        // returned lines. Call this only when Unavailable() and CompileFailure() are both empty,
        // since it dereferences mono and needs the compiled program.
        const fs::path script = folder.Path() / "script.txt";
        const fs::path output = folder.Path() / "output.txt";
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the peer starts.
        std::ofstream(script) << Joined(commands);
        // The TZ prefix sets the zone for the child process alone; this process gets the same zone
        // from the fixture. Error output goes into the same file, so an exception in the peer
        // shows up in the failure messages and in the line count.
        const std::string command = "TZ=" + std::string(kZone) + " " + Quoted(*mono) + " " +
                                    Quoted(folder.Path() / "Assembly-CSharp.exe") + " " + Quoted(script) +
                                    " > " + Quoted(output) + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << Contents(output);
        std::vector<std::string> lines;
        std::stringstream in(Contents(output));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        // A non-fatal check, because ASSERT macros cannot be used in a function that returns a
        // value. The resize after it pads missing lines with "" or drops extra ones, so callers
        // may still match line i to command i.
        EXPECT_EQ(lines.size(), commands.size()) << Contents(output);
        lines.resize(commands.size());
        return lines;
    }

    const fs::path& Folder() const { return folder.Path(); }

private:
    // Failures are stored, not thrown, and the fixture reports them before each test. With a tool
    // missing, the constructor returns before compiling and leaves compileFailure empty.
    MonoPeer() {
        const std::optional<fs::path> compiler = FindProgram("mcs");
        mono = FindProgram("mono");
        if (!compiler || !mono) {
            unavailable = "the Mono peer needs mcs and mono (Debian packages mono-mcs and mono-runtime)";
            return;
        }
        // The source is found through the path this file was compiled under, so the source tree
        // must still be there when the test runs.
        const fs::path source = fs::path(__FILE__).parent_path() / "peer" / "Peer.cs";
        const fs::path log = folder.Path() / "compile.txt";
        // mcs names the assembly after the output file, so changing the name of the .exe would
        // also change the library name in the files Mono writes.
        const std::string command = Quoted(*compiler) +
                                    " -nologo -out:" + Quoted(folder.Path() / "Assembly-CSharp.exe") + " " +
                                    Quoted(source) + " > " + Quoted(log) + " 2>&1";
        if (std::system(command.c_str()) != 0) {
            compileFailure = "mcs could not compile " + source.string() + ":\n" + Contents(log);
        }
    }

    // Ends the last line with a newline too. A command must not contain a newline itself, or it
    // would count as two.
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        return text;
    }

    testing::TemporaryFolder folder;
    // Empty when mono was not found, in which case unavailable is set as well.
    std::optional<fs::path> mono;
    std::string unavailable;
    std::string compileFailure;
};

// tm counts years from 1900 and months from 0. timegm reads the fields as UTC whatever the process
// zone is, which matters because the constants below are built before any fixture has set the
// zone.
Clock::time_point Utc(int year, int month, int day, int hour, int minute) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    return Clock::from_time_t(::timegm(&fields));
}

// Divides before adding the epoch: the years since year 1 would not fit in 64 bits as nanoseconds.
// One second after 1970 gives 10'000'000 + 621'355'968'000'000'000. Anything finer than 100
// nanoseconds is cut off.
int64_t UtcTicks(Clock::time_point instant) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(instant.time_since_epoch()).count() / 100 +
           kUnixEpochTicks;
}

// How the peer prints a time: UTC ticks, kind, local wall-clock time.
std::string PeerTime(Clock::time_point instant) {
    // For kSummer the last part comes out as "2024-07-01T14:00:00.9876543": noon UTC is 14:00 in
    // Berlin in summer, and 987'654'300 nanoseconds are 9'876'543 ticks.
    const int64_t ticks = UtcTicks(instant);
    const std::time_t seconds = Clock::to_time_t(instant);
    std::tm local{};
    // Uses the zone of this process, so the result matches the peer only while the fixture's
    // ScopedTimeZone is in place.
    localtime_r(&seconds, &local);
    char wallClock[32];
    std::strftime(wallClock, sizeof wallClock, "%Y-%m-%dT%H:%M:%S", &local);
    char fraction[16];
    std::snprintf(fraction, sizeof fraction, ".%07lld", static_cast<long long>(ticks % 10'000'000));
    return std::to_string(ticks) + " Local " + wallClock + fraction;
}

// Eight digits with leading zeros. Floats pass between the two programs as their bits, 0.75f as
// "3f400000", so no rounding in decimal text can blur a comparison and -0.0f stays apart from
// 0.0f.
std::string Hex(uint32_t bits) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", bits);
    return text;
}

template <class V>
std::string PeerEntries(const std::map<int32_t, V>& map) {
    // An empty map still needs a visible mark, so that its field does not vanish from the line.
    // Other maps are listed in key order, {1: 2, 7: 0} as "1:2,7:0", and the cast below prints
    // bool values as 1 and 0.
    if (map.empty()) {
        return "-";
    }
    std::string text;
    for (const auto& [key, value] : map) {
        text += (text.empty() ? "" : ",") + std::to_string(key) + ":" +
                std::to_string(static_cast<int32_t>(value));
    }
    return text;
}

// The fraction is a multiple of 100 nanoseconds, so it survives the conversion to ticks without
// loss.
const Clock::time_point kSummer = Utc(2024, 7, 1, 12, 0) + std::chrono::nanoseconds(987'654'300);
// Berlin sets its clocks back from 03:00 to 02:00 at 01:00 UTC on this day. This instant and the
// next one, an hour later, therefore both read 02:30 on the local clock, and local time alone
// cannot tell them apart.
const Clock::time_point kRepeatedDaylight = Utc(2024, 10, 27, 0, 30);
const Clock::time_point kRepeatedStandard = Utc(2024, 10, 27, 1, 30);

PlayerData Player(int32_t level, Clock::time_point when, int32_t days, float progress, int32_t losses) {
    PlayerData data;
    data.currentLevel = level;
    data.lastPlayDateTime = when;
    data.consecutiveDays = days;
    data.maxLevelProgress = progress;
    data.SetLossCount(losses);
    return data;
}

std::vector<PlayerData> PlayerCases() {
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    const int32_t kMin = std::numeric_limits<int32_t>::min();
    // The last case takes the integers to their limits and uses -0.0f, which equals 0.0f in a
    // float comparison and differs in its sign bit. One third has no short decimal form, so a
    // lossy conversion would show.
    return {Player(1, Utc(2023, 1, 1, 0, 0), 0, 0.0f, 0), Player(55, kRepeatedDaylight, 3, 0.75f, 9),
            Player(2, kRepeatedStandard, 1, 1.0f / 3.0f, 0), Player(kMax, kSummer, kMin, -0.0f, -4)};
}

// The data is the state expected at the end; the two strings are the steps by which the peer gets
// there.
struct ProgressCase {
    ProgressData data;
    // The maps as the peer's script writes them; they may add and remove entries.
    std::string videos;
    std::string notifications;
};

ProgressCase Progress(int32_t base, Clock::time_point when, std::map<int32_t, int32_t> videos,
                      std::map<int32_t, bool> notifications) {
    // Derives the figures from one number so that they mostly differ and a swapped pair of members
    // is noticed. A base of 120 gives 120, 121, 360, 122, 1 and 0.
    ProgressCase c;
    c.data.MaxScore = base;
    c.data.MaxLevel = base + 1;
    c.data.AccumulativeWires = base * 3;
    c.data.AccumulativeGameStarts = base + 2;
    c.data.MaxConsecutivePlayDays = base % 7;
    c.data.ResetCount = base % 3;
    c.data.LastRateUsShowDateTime = when;
    c.data.skinVideosWatched = std::move(videos);
    c.data.skinNotifications = std::move(notifications);
    c.videos = PeerEntries(c.data.skinVideosWatched);
    c.notifications = PeerEntries(c.data.skinNotifications);
    return c;
}

std::vector<ProgressCase> ProgressCases() {
    std::map<int32_t, int32_t> videos;
    std::map<int32_t, bool> notifications;
    for (int32_t skin = 0; skin < 20; ++skin) {
        videos[skin] = skin % 5;
        notifications[skin] = skin % 2 == 0;
    }
    std::vector<ProgressCase> cases = {
        Progress(0, Utc(2022, 5, 5, 5, 5), {}, {}),
        Progress(120, kSummer, {{1, 2}, {7, 0}}, {{1, true}, {7, false}}),
        Progress(4000, kRepeatedDaylight, videos, notifications),
        Progress(9, kRepeatedStandard, {{-5, 1}}, {}),
    };
    // A map that held an entry and lost it keeps its pairs member, empty.
    ProgressCase emptied = Progress(3, kSummer, {}, {{2, true}});
    // The peer adds key 3 with value 1 and removes it again, while the expected map stays empty.
    // The text now differs from the "-" of an untouched empty map, which the byte comparison in
    // the first test relies on.
    emptied.videos = "3:1,~3";
    cases.push_back(emptied);
    return cases;
}

// Fields are separated by tabs, so a path with spaces stays one field. The time goes over as UTC
// ticks, which leaves no doubt about which of two repeated hours is meant.
std::string WritePlayerCommand(const fs::path& file, const PlayerData& d) {
    return "write-player\t" + file.string() + "\t" + std::to_string(d.currentLevel) + "\t" +
           std::to_string(UtcTicks(d.lastPlayDateTime)) + "\t" + std::to_string(d.consecutiveDays) + "\t" +
           Hex(std::bit_cast<uint32_t>(d.maxLevelProgress)) + "\t" + std::to_string(d.LossCount());
}

std::string WriteProgressCommand(const fs::path& file, const ProgressCase& c) {
    const ProgressData& d = c.data;
    std::string command = "write-progress\t" + file.string();
    // The order of the figures is part of the script format, and the ProgressData overload of
    // PeerLine expects them back in the same order.
    for (const int32_t figure : {d.MaxScore, d.MaxLevel, d.AccumulativeWires, d.AccumulativeGameStarts,
                                 d.MaxConsecutivePlayDays, d.ResetCount}) {
        command += "\t" + std::to_string(figure);
    }
    return command + "\t" + std::to_string(UtcTicks(d.LastRateUsShowDateTime)) + "\t" + c.videos + "\t" +
           c.notifications;
}

// The line the peer must print when it reads this record back. Separators, order and number
// formats have to match its output exactly, since whole lines are compared.
std::string PeerLine(const PlayerData& d) {
    return "PlayerData " + std::to_string(d.currentLevel) + " " + PeerTime(d.lastPlayDateTime) + " " +
           std::to_string(d.consecutiveDays) + " " + Hex(std::bit_cast<uint32_t>(d.maxLevelProgress)) + " " +
           std::to_string(d.LossCount());
}

// Describes the map contents that remain, not the steps that led to them. The first case ends in
// "2022-05-05T07:05:00.0000000 - -", with 05:05 UTC shown as Berlin summer time and two empty
// maps.
std::string PeerLine(const ProgressData& d) {
    std::string line = "ProgressData";
    for (const int32_t figure : {d.MaxScore, d.MaxLevel, d.AccumulativeWires, d.AccumulativeGameStarts,
                                 d.MaxConsecutivePlayDays, d.ResetCount}) {
        line += " " + std::to_string(figure);
    }
    return line + " " + PeerTime(d.LastRateUsShowDateTime) + " " + PeerEntries(d.skinVideosWatched) + " " +
           PeerEntries(d.skinNotifications);
}

std::string Encoded(const SaveRecords::Record& record) {
    std::string bytes;
    SaveRecords::Encode(record, bytes);
    return bytes;
}

class MonoPeerTest : public ::testing::Test {
protected:
    // A skip or a fatal failure here keeps the test body from running, so the bodies can call Run
    // without checking the peer again.
    void SetUp() override {
        if (!MonoPeer::Get().Unavailable().empty()) {
            GTEST_SKIP() << MonoPeer::Get().Unavailable();
        }
        ASSERT_EQ(MonoPeer::Get().CompileFailure(), "");
    }

    // The same arguments give the same path, which is how a test finds the file it asked the peer
    // to write. The tests share one folder, so each uses its own prefixes.
    fs::path FileFor(const std::string& what, size_t index) const {
        return MonoPeer::Get().Folder() / (what + std::to_string(index) + ".sav");
    }

    // Constructed before SetUp and held through the body, so that local times here follow the same
    // rules as in the peer.
    testing::ScopedTimeZone zone{kZone};
};

TEST_F(MonoPeerTest, FilesMonoWritesLoadFieldForField) {
    const std::vector<PlayerData> players = PlayerCases();
    const std::vector<ProgressCase> progresses = ProgressCases();
    std::vector<std::string> commands;
    for (size_t i = 0; i < players.size(); ++i) {
        commands.push_back(WritePlayerCommand(FileFor("mono-player", i), players[i]));
    }
    for (size_t i = 0; i < progresses.size(); ++i) {
        commands.push_back(WriteProgressCommand(FileFor("mono-progress", i), progresses[i]));
    }
    // All commands go over in one call, so mono starts once. The test stops at the first bad
    // answer, because the loops below would otherwise decode files that are missing or incomplete.
    for (const std::string& line : MonoPeer::Get().Run(commands)) {
        ASSERT_EQ(line, "written");
    }

    for (size_t i = 0; i < players.size(); ++i) {
        const std::string bytes = Contents(FileFor("mono-player", i));
        const auto loaded = std::get<PlayerData>(SaveRecords::Decode(bytes));
        const PlayerData& expected = players[i];
        EXPECT_EQ(loaded.currentLevel, expected.currentLevel) << i;
        EXPECT_EQ(loaded.lastPlayDateTime, expected.lastPlayDateTime) << i;
        EXPECT_EQ(loaded.consecutiveDays, expected.consecutiveDays) << i;
        // Compared as bits, because a plain comparison would accept 0.0f where -0.0f was written.
        EXPECT_EQ(std::bit_cast<uint32_t>(loaded.maxLevelProgress),
                  std::bit_cast<uint32_t>(expected.maxLevelProgress));
        EXPECT_EQ(loaded.LossCount(), expected.LossCount()) << i;
        // Encoding the loaded record again must give Mono's file byte for byte, so this also
        // checks ids, record order and type names, which the field comparisons cannot see.
        EXPECT_EQ(Encoded(loaded), bytes) << "player " << i << " is not written as Mono writes it";
    }
    for (size_t i = 0; i < progresses.size(); ++i) {
        const std::string bytes = Contents(FileFor("mono-progress", i));
        const auto loaded = std::get<ProgressData>(SaveRecords::Decode(bytes));
        const ProgressData& expected = progresses[i].data;
        EXPECT_EQ(loaded.MaxScore, expected.MaxScore) << i;
        EXPECT_EQ(loaded.MaxLevel, expected.MaxLevel) << i;
        EXPECT_EQ(loaded.AccumulativeWires, expected.AccumulativeWires) << i;
        EXPECT_EQ(loaded.AccumulativeGameStarts, expected.AccumulativeGameStarts) << i;
        EXPECT_EQ(loaded.MaxConsecutivePlayDays, expected.MaxConsecutivePlayDays) << i;
        EXPECT_EQ(loaded.ResetCount, expected.ResetCount) << i;
        EXPECT_EQ(loaded.LastRateUsShowDateTime, expected.LastRateUsShowDateTime) << i;
        EXPECT_EQ(loaded.skinVideosWatched, expected.skinVideosWatched) << i;
        EXPECT_EQ(loaded.skinNotifications, expected.skinNotifications) << i;
        // Mono's history of a map (entries added and removed again) is not ours to repeat.
        if (progresses[i].videos == PeerEntries(expected.skinVideosWatched)) {
            // Reached by all cases but the emptied one, whose script "3:1,~3" is not the "-" that
            // its final map gives.
            EXPECT_EQ(Encoded(loaded), bytes) << "progress " << i << " is not written as Mono writes it";
        }
    }
}

TEST_F(MonoPeerTest, FilesWrittenHereReadInMonoWithTheSameValues) {
    std::vector<std::string> commands;
    std::vector<std::string> expected;
    const std::vector<PlayerData> players = PlayerCases();
    for (size_t i = 0; i < players.size(); ++i) {
        // The temporary stream closes the file at the end of the statement, so the file is
        // complete when Run starts the peer below.
        std::ofstream(FileFor("our-player", i), std::ios::binary) << Encoded(players[i]);
        commands.push_back("read\t" + FileFor("our-player", i).string());
        // Commands and expected lines are added in pairs, so line i of the output answers command
        // i.
        expected.push_back(PeerLine(players[i]));
    }
    const std::vector<ProgressCase> progresses = ProgressCases();
    for (size_t i = 0; i < progresses.size(); ++i) {
        std::ofstream(FileFor("our-progress", i), std::ios::binary) << Encoded(progresses[i].data);
        commands.push_back("read\t" + FileFor("our-progress", i).string());
        expected.push_back(PeerLine(progresses[i].data));
    }
    EXPECT_EQ(MonoPeer::Get().Run(commands), expected);
}

} // namespace
} // namespace rimshot
