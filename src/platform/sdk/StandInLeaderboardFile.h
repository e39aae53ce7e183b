#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rimshot {

class Storage;

// One player's best score on a leaderboard.
struct LeaderboardEntry {
    std::string userId;
    std::string userName;
    int64_t score = 0;
};

// The games-services stand-in's best scores, kept in a small JSON file of the data folder:
//   {"leaderboards": {"<leaderboard id>": [{"userId": "...", "userName": "...", "score": 12}, ...]}}
// The file is read the first time it is needed and checked strictly. A damaged one is moved aside and a
// fresh board starts; one that cannot be read is left as it is, and nothing is written over it for the
// rest of the run. Every change is written atomically before it counts.
class StandInLeaderboardFile {
public:
    // A board of a few players is a few hundred bytes; a larger file is not read, nor written.
    static constexpr size_t kMaxFileSize = 256 * 1024;
    static constexpr std::string_view kDamagedSuffix = ".corrupt";

    StandInLeaderboardFile(const Storage& storage, std::string fileName);

    // Whether the scores can be read and kept (reads the file the first time).
    bool Usable();
    // The board's entries, best first (empty when there are none or the file is not usable).
    std::vector<LeaderboardEntry> Entries(const std::string& leaderboardId);
    // Keeps the better of the stored score and this one for the player on the board; true when the file
    // holds it afterwards, false when it could not be read or written (the scores are then unchanged).
    bool KeepBest(const std::string& leaderboardId, const std::string& userId, const std::string& userName,
                  int64_t score);

private:
    using Boards = std::map<std::string, std::vector<LeaderboardEntry>, std::less<>>;
    enum class State { NotRead, Ready, Unusable };

    void Read();
    void StartFreshAfterDamage(const std::string& problem);
    bool Write(const Boards& changed);

    const Storage& storage;
    std::string fileName;
    State state = State::NotRead;
    Boards boards;
    // A failing write is logged once until one succeeds again.
    bool writeFailureLogged = false;
};

} // namespace rimshot
