// Kills the game (SIGKILL) at random moments while its bot saves, again and again in the same data folders,
// and checks what each kill left:
//   - every save file there decodes, as the record its name says;
//   - no all-time figure is below what the previous read of that folder showed;
//   - no ".corrupt" file appears (a replace is atomic, so nothing is ever damaged);
//   - the next start removes any temporary file a kill left and changes no other file, except that a start
//     which puts up the rating dialog (a kill fell between the unlock that made it due and the next scene)
//     remembers in the preferences that it was shown.
// Half the runs are headless (every save written at once, on the game's thread) and half are drawn
// offscreen in a window (the saves go through the writer thread).
//
// Why figures never fall between two reads: a start loads what the last kill left (the check start below
// proves the bytes it loads are the bytes read here), a run only raises these figures in memory, and each
// save writes the whole record as it stands. So a kill loses at most the changes the killed run had not yet
// written (headless: the save being written; in a window: the newest bytes waiting in the writer's slot of
// each file), never a figure that was already on disk.
//
// Usage: kill_test --game PATH [--kills N] [--series-length N] [--seed S] [--work DIR] [--keep]
// The random seed is printed first; the same one gives the same game seeds, kill moments and kinds of run.

#include "progress/PlayerData.h"
#include "progress/ProgressData.h"
#include "progress/SaveRecords.h"
#include "progress/nrbf/NrbfError.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

constexpr std::string_view kPlayerFile = "PlayerData.sav";
constexpr std::string_view kProgressFile = "ProgressData.sav";
// A run with far more frames than any kill moment reaches: it is always killed, never ends by itself.
constexpr std::string_view kEndlessFrames = "1000000";
// The check start must end long before this; past it, it hangs.
constexpr auto kCheckStartLimit = std::chrono::seconds(60);

struct Options {
    std::string game;
    int kills = 200;
    int seriesLength = 10;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string work;
    bool keep = false;
};

// The kill moments, after the program starts, by kind of run. A window takes longer to open and plays in
// real time, while a headless run saves from its first frames on and far faster, so each range covers its
// own kind's saving.
struct KillWindow {
    int earliestMs;
    int latestMs;
};
constexpr KillWindow kHeadlessKills{5, 700};
constexpr KillWindow kWindowKills{200, 2500};
// A small window: drawing is not what is tested, and a small one leaves the processors to the saving.
constexpr std::string_view kWindowSize = "90x160";

// A figure that only ever rises in play (the bot never resets its progress), and where it is kept.
struct Figure {
    const char* name;
    std::function<int32_t(const rimshot::PlayerData*, const rimshot::ProgressData*)> read;
};

const std::vector<Figure>& AllTimeFigures() {
    using rimshot::PlayerData;
    using rimshot::ProgressData;
    auto progress = [](int32_t ProgressData::*field) {
        return [field](const PlayerData*, const ProgressData* p) { return p != nullptr ? p->*field : 0; };
    };
    static const std::vector<Figure> figures{
        {"PlayerData.currentLevel",
         [](const PlayerData* p, const ProgressData*) { return p != nullptr ? p->currentLevel : 0; }},
        {"ProgressData.MaxScore", progress(&ProgressData::MaxScore)},
        {"ProgressData.MaxLevel", progress(&ProgressData::MaxLevel)},
        {"ProgressData.AccumulativeWires", progress(&ProgressData::AccumulativeWires)},
        {"ProgressData.AccumulativeGameStarts", progress(&ProgressData::AccumulativeGameStarts)},
        {"ProgressData.MaxConsecutivePlayDays", progress(&ProgressData::MaxConsecutivePlayDays)},
        {"ProgressData.ResetCount", progress(&ProgressData::ResetCount)},
    };
    return figures;
}

// What one read of a data folder found.
struct FolderRead {
    std::map<std::string, std::string> saveFiles; // name -> bytes
    std::optional<rimshot::PlayerData> player;
    std::optional<rimshot::ProgressData> progress;
    std::vector<std::string> problems;

    int32_t Value(const Figure& figure) const {
        return figure.read(player ? &*player : nullptr, progress ? &*progress : nullptr);
    }
};

std::optional<std::string> ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Every file but the temporary ones, by name, with its bytes.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : NamesIn(folder)) {
        if (!name.ends_with(".tmp")) {
            files[name] = ReadWhole(folder / name).value_or("");
        }
    }
    return files;
}

// The one change a start may make to the preferences: the rating dialog it put up is marked as shown.
// Every other key must be as it was.
bool OnlyMarksRatingShown(const std::string& before, const std::string& after,
                          const std::string& startOutput) {
    constexpr std::string_view kKey = "RateUsShouldBeShown";
    if (startOutput.find("\"rateUsDialog\"") == std::string::npos) {
        return false;
    }
    nlohmann::json old = nlohmann::json::parse(before, nullptr, false);
    nlohmann::json now = nlohmann::json::parse(after, nullptr, false);
    if (!old.is_object() || !now.is_object() || now.value(kKey, -1) != 0 || old.value(kKey, 1) != 1) {
        return false;
    }
    old.erase(kKey);
    now.erase(kKey);
    return old == now;
}

template <class Record>
void DecodeInto(FolderRead& read, std::string_view name, std::optional<Record>& out) {
    const auto found = read.saveFiles.find(std::string(name));
    if (found == read.saveFiles.end()) {
        return;
    }
    try {
        rimshot::SaveRecords::Record record = rimshot::SaveRecords::Decode(found->second);
        if (auto* held = std::get_if<Record>(&record)) {
            out = *held;
        } else {
            read.problems.push_back(std::string(name) + " holds the other record");
        }
    } catch (const rimshot::NrbfError& failure) {
        read.problems.push_back(std::string(name) + " does not decode: " + failure.what());
    }
}

FolderRead ReadFolder(const fs::path& folder) {
    FolderRead read;
    for (const std::string& name : NamesIn(folder)) {
        if (name.find(".corrupt") != std::string::npos) {
            read.problems.push_back(name + " appeared: a save file was taken for damaged");
        }
        if (name.ends_with(".sav")) {
            if (std::optional<std::string> bytes = ReadWhole(folder / name)) {
                read.saveFiles[name] = std::move(*bytes);
            } else {
                read.problems.push_back(name + " cannot be read");
            }
        }
    }
    DecodeInto(read, kPlayerFile, read.player);
    DecodeInto(read, kProgressFile, read.progress);
    return read;
}

// Each figure at least as high as before; a file that was there is still there.
void CompareWithEarlier(const FolderRead& earlier, FolderRead& now) {
    for (const auto& [name, bytes] : earlier.saveFiles) {
        if (!now.saveFiles.contains(name)) {
            now.problems.push_back(name + " is gone");
        }
    }
    for (const Figure& figure : AllTimeFigures()) {
        const int32_t before = earlier.Value(figure);
        const int32_t after = now.Value(figure);
        if (after < before) {
            now.problems.push_back(std::string(figure.name) + " fell from " + std::to_string(before) +
                                   " to " + std::to_string(after));
        }
    }
}

// The environment of a run: this one's, with the window drawn offscreen and no sound device needed.
std::vector<std::string> ChildEnvironment(bool window) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view text(*variable);
        if (!text.starts_with("SDL_VIDEODRIVER=") && !text.starts_with("SDL_AUDIODRIVER=")) {
            variables.emplace_back(text);
        }
    }
    if (window) {
        variables.emplace_back("SDL_VIDEODRIVER=offscreen");
        variables.emplace_back("SDL_AUDIODRIVER=dummy");
    }
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the game with its output (both streams) in `log`; -1 when it could not be started.
pid_t Start(const std::string& game, std::vector<std::string> arguments, bool window, const fs::path& log) {
    arguments.insert(arguments.begin(), game);
    std::vector<std::string> environment = ChildEnvironment(window);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = -1;
    const int result = posix_spawn(&child, game.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? child : -1;
}

// The status of a run that ended by itself within `limit`; nothing when it was still running (it is then
// killed and reaped).
std::optional<int> WaitFor(pid_t child, Clock::duration limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    while (true) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            return status;
        }
        if (Clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(Milliseconds(5));
    }
}

std::string Tail(const fs::path& log) {
    std::string text = ReadWhole(log).value_or("");
    constexpr size_t kShown = 1500;
    return text.size() > kShown ? "..." + text.substr(text.size() - kShown) : text;
}

std::string Describe(int status) {
    if (WIFEXITED(status)) {
        return "exit code " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return std::string("signal ") + strsignal(WTERMSIG(status));
    }
    return "status " + std::to_string(status);
}

struct Kill {
    int index;
    bool window;
    uint64_t gameSeed;
    int delayMs;
};

class KillTest {
public:
    explicit KillTest(Options options) : options(std::move(options)), random(this->options.seed) {}

    int Run() {
        std::cout << "kill test: " << options.kills << " kills, seed " << options.seed << " (--seed "
                  << options.seed << " repeats them), work folder " << options.work << std::endl;
        int failures = 0;
        const Clock::time_point started = Clock::now();
        for (int index = 0; index < options.kills; ++index) {
            const Kill kill = NextKill(index);
            const fs::path folder = SeriesFolder(index);
            if (index % options.seriesLength == 0) {
                earlier = FolderRead{};
                leftoversSaid.clear();
                fs::remove_all(folder);
                fs::create_directories(folder);
            }
            std::vector<std::string> problems = KillOnce(kill, folder);
            if (!problems.empty()) {
                ++failures;
                Report(kill, folder, problems);
            }
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        std::printf("kill test: %d kills (%d headless, %d in a window) in %d series, %d with problems, in "
                    "%.0f s (seed %llu)\n",
                    options.kills, headlessKills, windowKills,
                    (options.kills + options.seriesLength - 1) / options.seriesLength, failures, seconds,
                    static_cast<unsigned long long>(options.seed));
        std::printf("kill test: a figure had risen since the read before in %d of the reads; %d kills fell "
                    "in the middle of a write (a temporary file left)\n",
                    rises, killsMidWrite);
        if (failures == 0 && !options.keep) {
            fs::remove_all(options.work);
        }
        return failures == 0 ? 0 : 1;
    }

private:
    Kill NextKill(int index) {
        Kill kill{index, random() % 2 == 1, random(), 0};
        const KillWindow window = kill.window ? kWindowKills : kHeadlessKills;
        kill.delayMs = std::uniform_int_distribution<int>(window.earliestMs, window.latestMs)(random);
        return kill;
    }

    fs::path SeriesFolder(int index) const {
        return fs::path(options.work) / ("series-" + std::to_string(index / options.seriesLength));
    }

    fs::path LogOf(const char* what) const { return fs::path(options.work) / (std::string(what) + ".log"); }

    std::vector<std::string> KillOnce(const Kill& kill, const fs::path& folder) {
        std::vector<std::string> problems;
        std::vector<std::string> arguments{"--bot",
                                           "--bot-skill",
                                           "0.5",
                                           "--seed",
                                           std::to_string(kill.gameSeed),
                                           "--frames",
                                           std::string(kEndlessFrames),
                                           "--data-dir",
                                           folder.string()};
        if (kill.window) {
            arguments.insert(arguments.end(), {"--size", std::string(kWindowSize)});
        } else {
            arguments.insert(arguments.begin(), "--headless");
        }
        (kill.window ? windowKills : headlessKills)++;
        const pid_t child = Start(options.game, arguments, kill.window, LogOf("killed-run"));
        if (child < 0) {
            return {"the game could not be started: " + std::string(std::strerror(errno))};
        }
        if (const std::optional<int> status = WaitFor(child, Milliseconds(kill.delayMs))) {
            return {"the game ended by itself before the kill, " + Describe(*status) + "; its output:\n" +
                    Tail(LogOf("killed-run"))};
        }

        FolderRead afterKill = ReadFolder(folder);
        CountWriteInProgress(folder);
        CompareWithEarlier(earlier, afterKill);
        CountRises(afterKill);
        problems.insert(problems.end(), afterKill.problems.begin(), afterKill.problems.end());

        std::vector<std::string> startProblems = CheckNextStart(folder, afterKill);
        problems.insert(problems.end(), startProblems.begin(), startProblems.end());
        return problems;
    }

    void CountWriteInProgress(const fs::path& folder) {
        for (const std::string& name : NamesIn(folder)) {
            if (name.ends_with(".tmp")) {
                ++killsMidWrite;
                return;
            }
        }
    }

    // Shows that the kills fell while the figures were moving, not only before the first save.
    void CountRises(const FolderRead& now) {
        for (const Figure& figure : AllTimeFigures()) {
            if (now.Value(figure) > earlier.Value(figure)) {
                ++rises;
                return;
            }
        }
    }

    // A start of the game that only loads and quits: it must remove what a kill left half-written and leave
    // every save file as it was. A missing file it makes anew (a fresh record), which the next run reads.
    std::vector<std::string> CheckNextStart(const fs::path& folder, const FolderRead& afterKill) {
        const std::map<std::string, std::string> before = FilesIn(folder);
        const fs::path log = LogOf("check-start");
        const pid_t child =
            Start(options.game,
                  {"--headless", "--frames", "1", "--dump-state", "--data-dir", folder.string()}, false, log);
        if (child < 0) {
            return {"the check start could not be started: " + std::string(std::strerror(errno))};
        }
        const std::optional<int> status = WaitFor(child, kCheckStartLimit);
        if (!status) {
            return {"the check start hung"};
        }
        std::vector<std::string> problems;
        if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
            problems.push_back("the check start ended with " + Describe(*status) + "; its output:\n" +
                               Tail(log));
        }
        const std::string output = ReadWhole(log).value_or("");
        if (output.find("[error]") != std::string::npos || output.find("[warning]") != std::string::npos) {
            problems.push_back("the check start said:\n" + Tail(log));
        }
        for (const std::string& name : NamesIn(folder)) {
            // A leftover that stays is said once per folder, not again at every kill after.
            if (name.ends_with(".tmp") && leftoversSaid.insert(name).second) {
                problems.push_back(name + " is still there after the next start");
            }
        }
        FolderRead afterStart = ReadFolder(folder);
        const std::map<std::string, std::string> after = FilesIn(folder);
        for (const auto& [name, bytes] : before) {
            const auto found = after.find(name);
            const bool marksRating = name == "prefs.json" && found != after.end() &&
                                     OnlyMarksRatingShown(bytes, found->second, output);
            if (found != after.end() && found->second != bytes && !marksRating) {
                problems.push_back(name + " was changed by a start that only loads");
            }
        }
        CompareWithEarlier(afterKill, afterStart);
        // What the kill's read already found is said once.
        for (const std::string& problem : afterStart.problems) {
            if (std::find(afterKill.problems.begin(), afterKill.problems.end(), problem) ==
                afterKill.problems.end()) {
                problems.push_back(problem);
            }
        }
        earlier = std::move(afterStart);
        return problems;
    }

    void Report(const Kill& kill, const fs::path& folder, const std::vector<std::string>& problems) {
        std::printf("kill test: FAILED at kill %d (%s run, game seed %llu, killed after %d ms, folder %s; "
                    "repeat with --seed %llu):\n",
                    kill.index, kill.window ? "window" : "headless",
                    static_cast<unsigned long long>(kill.gameSeed), kill.delayMs, folder.c_str(),
                    static_cast<unsigned long long>(options.seed));
        for (const std::string& problem : problems) {
            std::printf("  - %s\n", problem.c_str());
        }
        options.keep = true;
    }

    Options options;
    std::mt19937_64 random;
    FolderRead earlier;
    std::set<std::string> leftoversSaid;
    int headlessKills = 0;
    int windowKills = 0;
    int rises = 0;
    int killsMidWrite = 0;
};

void Usage() {
    std::fprintf(stderr, "usage: kill_test --game PATH [--kills N] [--series-length N] [--seed S] "
                         "[--work DIR] [--keep]\n");
}

std::optional<long long> Number(const char* text, long long least) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < least) {
        return std::nullopt;
    }
    return value;
}

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag(argv[i]);
        if (flag == "--keep") {
            options.keep = true;
            continue;
        }
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        const char* value = argv[++i];
        if (flag == "--game") {
            options.game = value;
        } else if (flag == "--work") {
            options.work = value;
        } else if (flag == "--kills" || flag == "--series-length") {
            const std::optional<long long> number = Number(value, 1);
            if (!number || *number > 1000000) {
                return std::nullopt;
            }
            (flag == "--kills" ? options.kills : options.seriesLength) = static_cast<int>(*number);
        } else if (flag == "--seed") {
            const std::optional<long long> number = Number(value, 0);
            if (!number) {
                return std::nullopt;
            }
            options.seed = static_cast<uint64_t>(*number);
            options.seedGiven = true;
        } else {
            return std::nullopt;
        }
    }
    if (options.game.empty()) {
        return std::nullopt;
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        Usage();
        return 2;
    }
    if (!options->seedGiven) {
        options->seed = std::random_device{}() & 0x7fffffffffffffffULL;
    }
    if (options->work.empty()) {
        std::string pattern = (fs::temp_directory_path() / "rimshot-kill-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("kill_test: cannot make a work folder");
            return 1;
        }
        options->work = pattern;
    }
    fs::create_directories(options->work);
    return KillTest(*options).Run();
}
