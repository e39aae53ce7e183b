#pragma once

#include <memory>
#include <string>

namespace rimshot {

class SkeletonData;

// What must be done to unlock a skin: the text shown to the player and the figure to reach.
struct Challenge {
    std::string description;
    int count = 0;
};

// One skin of the catalogue: its id, its challenge, its figure and the rewarded videos that unlock it
// instead of the challenge.
class SkinScriptableObject {
public:
    int id = 0;
    Challenge challenge;
    std::shared_ptr<SkeletonData> skeletonAsset;
    int requiredRewardedVideoCount = 0;
};

} // namespace rimshot
