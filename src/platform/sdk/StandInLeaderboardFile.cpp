/*
 * Holds the best score of each player on each board in memory and mirrors it to one JSON file.
 * Whatever needs the data goes through Usable, which reads the file on the first call and settles
 * for the rest of the run whether it can be used. Reading accepts the file as a whole or not at
 * all. KeepBest changes a copy, writes it out and adopts it only when the write succeeded, so a
 * failed write leaves memory as it was.
 */
#include "platform/sdk/StandInLeaderboardFile.h"

#include "platform/core/Log.h"
#include "platform/core/Storage.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace rimshot {

namespace {

using Json = nlohmann::json;

// Reading and writing share these names. Changing one would make existing files count as damaged
// and be moved aside.
constexpr std::string_view kBoardsKey = "leaderboards";
constexpr std::string_view kUserIdKey = "userId";
constexpr std::string_view kUserNameKey = "userName";
constexpr std::string_view kScoreKey = "score";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// What is wrong with one entry, empty when it is a well-formed one.
std::string ProblemWithEntry(const Json& entry) {
    // With exactly three members and all three names checked below, no extra member can slip
    // through; TextOf would drop it at the next write.
    if (!entry.is_object() || entry.size() != 3) {
        return "an entry is not an object of exactly userId, userName and score";
    }
    for (std::string_view key : {kUserIdKey, kUserNameKey}) {
        const auto found = entry.find(key);
        if (found == entry.end() || !found->is_string()) {
            return "an entry's " + std::string(key) + " is missing or not text";
        }
    }
    const auto score = entry.find(kScoreKey);
    // Holds for signed and unsigned integers alike, while 12.0 or "12" is rejected.
    if (score == entry.end() || !score->is_number_integer()) {
        return "an entry's score is missing or not a whole number";
    }
    // The parser stores non-negative integers as unsigned, so the upper limit is checked before
    // the value is read as int64_t: 9223372036854775808 is one too many. Negative numbers take the
    // signed branch.
    if (score->is_number_unsigned()
            ? score->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
            : score->get<int64_t>() < 0) {
        return "an entry's score " + score->dump() + " is negative or too large";
    }
    if (entry.at(kUserIdKey).get_ref<const std::string&>().empty()) {
        return "an entry has an empty userId";
    }
    return {};
}

// What is wrong with one board's list, empty when it is well formed; fills the entries.
std::string ParseBoard(const std::string& id, const Json& list, std::vector<LeaderboardEntry>& entries) {
    if (!list.is_array()) {
        return "the board " + Quoted(id) + " is not a list";
    }
    for (const Json& entry : list) {
        if (std::string problem = ProblemWithEntry(entry); !problem.empty()) {
            return problem + " (board " + Quoted(id) + ")";
        }
        const std::string& userId = entry.at(kUserIdKey).get_ref<const std::string&>();
        // KeepBest updates only the first entry it finds for a player, so a second one would go
        // stale.
        const bool twice = std::any_of(entries.begin(), entries.end(),
                                       [&](const LeaderboardEntry& seen) { return seen.userId == userId; });
        if (twice) {
            return "the player " + Quoted(userId) + " is listed twice on the board " + Quoted(id);
        }
        entries.push_back(
            {userId, entry.at(kUserNameKey).get<std::string>(), entry.at(kScoreKey).get<int64_t>()});
    }
    return {};
}

// Reads the whole file or nothing: one bad part rejects it, so a half-understood file is never written back.
template <class Boards>
std::string ParseBoards(std::string_view bytes, Boards& boards) {
    if (bytes.find('\0') != std::string_view::npos) {
        return "it holds a NUL byte";
    }
    Json document;
    try {
        document = Json::parse(bytes);
    } catch (const Json::exception& error) {
        return std::string("it is not valid JSON (") + error.what() + ")";
    }
    // The order matters: contains and at come after the object test, and at would throw outside
    // the try block if the key were absent.
    if (!document.is_object() || document.size() != 1 || !document.contains(kBoardsKey) ||
        !document.at(kBoardsKey).is_object()) {
        return "it is not an object holding only an object of leaderboards";
    }
    for (const auto& [id, list] : document.at(kBoardsKey).items()) {
        std::vector<LeaderboardEntry> entries;
        if (std::string problem = ParseBoard(id, list, entries); !problem.empty()) {
            return problem;
        }
        // Boards read before a bad one stay in the argument, so the caller has to discard it when
        // a problem is returned.
        boards.emplace(id, std::move(entries));
    }
    return {};
}

template <class Boards>
std::string TextOf(const Boards& boards) {
    // Starts as an explicit empty object. A default Json value is null, which ParseBoards would
    // reject when a file without boards is read back.
    Json lists = Json::object();
    for (const auto& [id, entries] : boards) {
        Json list = Json::array();
        for (const LeaderboardEntry& entry : entries) {
            // Each inner pair begins with a string, so the library builds an object from the list
            // and not an array of arrays.
            list.push_back(
                {{kUserIdKey, entry.userId}, {kUserNameKey, entry.userName}, {kScoreKey, entry.score}});
        }
        lists[id] = std::move(list);
    }
    Json document = Json::object();
    document[kBoardsKey] = std::move(lists);
    // Text that is not valid UTF-8 (a name from elsewhere) is written replaced rather than refused.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Higher scores come first, then names, then ids. Bo 50, Al 50 and Cy 70 come out as Cy, Al, Bo.
// Ids are unique within a board, so the order never depends on how the entries were stored.
bool BetterFirst(const LeaderboardEntry& a, const LeaderboardEntry& b) {
    if (a.score != b.score) {
        return a.score > b.score;
    }
    return a.userName != b.userName ? a.userName < b.userName : a.userId < b.userId;
}

} // namespace

StandInLeaderboardFile::StandInLeaderboardFile(const Storage& storage, std::string fileName)
    : storage(storage), fileName(std::move(fileName)) {}

bool StandInLeaderboardFile::Usable() {
    if (state == State::NotRead) {
        Read();
    }
    return state == State::Ready;
}

void StandInLeaderboardFile::Read() {
    // Set first, so every early return below leaves the file unusable, and Usable does not read it
    // a second time.
    state = State::Unusable;
    if (!Storage::IsValidName(fileName)) {
        Log::Warning("The leaderboard file name " + Quoted(fileName) +
                     " is not a plain file name inside the data folder; no scores are kept this run.");
        return;
    }
    if (storage.RemoveLeftoverTemporary(fileName)) {
        Log::Debug("Removed " + fileName + std::string(Storage::kTemporarySuffix) +
                   ", left by a write that did not finish.");
    }
    const Storage::FileContents contents = storage.ReadPlainFile(fileName, kMaxFileSize);
    using Outcome = Storage::FileContents::Outcome;
    // A missing file is the normal first start: the boards are empty and the first kept score
    // creates it.
    if (contents.outcome == Outcome::Missing) {
        state = State::Ready;
        return;
    }
    // Contents that could not be read have not been shown to be damaged, so the file stays in
    // place. Only one that was read and failed to parse is moved aside.
    if (contents.outcome != Outcome::Read) {
        Log::Warning("The leaderboard file " + Quoted(storage.PathOf(fileName).string()) + " is not used (" +
                     contents.reason + "): it is left as it is, and no scores are kept this run.");
        return;
    }
    Boards read;
    if (const std::string problem = ParseBoards(contents.bytes, read); !problem.empty()) {
        StartFreshAfterDamage(problem);
        return;
    }
    boards = std::move(read);
    state = State::Ready;
}

void StandInLeaderboardFile::StartFreshAfterDamage(const std::string& problem) {
    const std::string path = Quoted(storage.PathOf(fileName).string());
    const std::optional<std::string> aside = storage.MoveAside(fileName, kDamagedSuffix);
    // The state is still Unusable from Read, which keeps KeepBest from overwriting the damaged
    // file.
    if (!aside) {
        Log::Warning("The leaderboard file " + path + " is damaged (" + problem +
                     ") and could not be moved aside: it is left as it is, and no scores are kept this run.");
        return;
    }
    Log::Warning("The leaderboard file " + path + " is damaged (" + problem + "). It was moved to " +
                 Quoted(*aside) + " and a fresh leaderboard starts.");
    state = State::Ready;
}

std::vector<LeaderboardEntry> StandInLeaderboardFile::Entries(const std::string& leaderboardId) {
    if (!Usable()) {
        return {};
    }
    const auto found = boards.find(leaderboardId);
    // Sorts a copy, so the stored order stays as it is. An unknown board gives an empty list.
    std::vector<LeaderboardEntry> entries =
        found != boards.end() ? found->second : std::vector<LeaderboardEntry>{};
    std::sort(entries.begin(), entries.end(), BetterFirst);
    return entries;
}

bool StandInLeaderboardFile::KeepBest(const std::string& leaderboardId, const std::string& userId,
                                      const std::string& userName, int64_t score) {
    if (!Usable() || score < 0 || userId.empty()) {
        return false;
    }
    // The whole set is copied because Write takes all boards and may fail. A board that does not
    // exist yet is created by the next line in the copy alone.
    Boards changed = boards;
    std::vector<LeaderboardEntry>& entries = changed[leaderboardId];
    const auto mine = std::find_if(entries.begin(), entries.end(),
                                   [&](const LeaderboardEntry& entry) { return entry.userId == userId; });
    if (mine == entries.end()) {
        entries.push_back({userId, userName, score});
    } else {
        // With 120 stored, a report of 90 leaves 120 but still takes over the current name, and
        // the file is written either way.
        mine->score = std::max(mine->score, score);
        mine->userName = userName;
    }
    if (!Write(changed)) {
        return false;
    }
    boards = std::move(changed);
    return true;
}

bool StandInLeaderboardFile::Write(const Boards& changed) {
    const std::string text = TextOf(changed);
    std::string failure;
    // Read applies the same limit, so a larger file would be refused at the next start and is not
    // written at all.
    if (text.size() > kMaxFileSize) {
        failure = "Not writing the leaderboard file " + Quoted(storage.PathOf(fileName).string()) +
                  ": it would be larger than " + std::to_string(kMaxFileSize) + " bytes.";
    } else {
        failure = storage.TryWriteAtomically(fileName, text);
    }
    // An empty text means success, and the too-large case above always fills it in.
    if (failure.empty()) {
        writeFailureLogged = false;
        return true;
    }
    // The exchange returns the old flag and sets it, so the first failure in a row is logged and
    // the following ones are silent. A successful write clears it, and the next failure is logged
    // again.
    if (!std::exchange(writeFailureLogged, true)) {
        Log::Warning(failure +
                     " Later failed writes of the leaderboard are not reported until one succeeds.");
    }
    return false;
}

} // namespace rimshot
