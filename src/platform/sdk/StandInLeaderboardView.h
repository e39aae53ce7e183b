#pragma once

#include "platform/core/Component.h"
#include "platform/sdk/StandInLeaderboardFile.h"

#include <cstddef>
#include <string>
#include <vector>

namespace rimshot {

class Scene;
class Transform;

// What the leaderboard view lists.
struct LeaderboardViewContent {
    std::string leaderboardId;
    std::vector<LeaderboardEntry> entries; // best first
    std::string localUserId;               // whose row is marked
    bool readable = true;                  // false: the scores could not be read
};

// The games-services stand-in's leaderboard: a full-screen view on a modal canvas above every other
// (touches reach nothing behind it) with the title, a line saying it is the local stand-in, the best
// scores and a close control. The close control and the back key hide it and remove it.
class StandInLeaderboardView : public Component {
public:
    // Above the game's dialogs.
    static constexpr int kSortOrder = 32050;
    // The rows that fit on the screen.
    static constexpr size_t kShownEntries = 10;

    // Builds the view, shown, below the parent (an object kept across loads, so it survives a reload).
    static StandInLeaderboardView& Build(Scene& scene, Transform& parent,
                                         const LeaderboardViewContent& content);

    bool IsShown() const;
    void Close();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace rimshot
