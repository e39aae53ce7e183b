#pragma once

#include <memory>
#include <string>

namespace rimshot {

class SkeletonData;

// The kinds of challenge, each tied to one all-time figure of the progress record.
enum class Challenges {
    None = 0,
    ScoreInOneGame = 1,
    GameStartCount = 2,
    Wires = 3,
    Level = 4,
    ConsecutivePlayDays = 5,
    ResetCount = 6,
};

// What must be done to unlock a skin: the figure that counts, its target and the text shown to the player.
struct Challenge {
    Challenges challengeType = Challenges::None;
    int count = 0;
    std::string description;
};

// One skin of the catalogue: its id, its challenge, its figure and the rewarded videos that unlock it
// instead of the challenge.
class SkinScriptableObject {
public:
    int id = 0;
    Challenge challenge;
    std::shared_ptr<SkeletonData> skeletonAsset;
    int requiredRewardedVideoCount = 0;

    // The figure the challenge counts, from the progress record; 0 for None.
    int GetChallengeCurrentProgress() const;
    // The target is reached, or enough rewarded videos were watched for this skin.
    bool IsChallengeCompleted() const;
};

} // namespace rimshot
