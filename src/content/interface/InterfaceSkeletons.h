#pragma once

#include <memory>

namespace rimshot {

class SkeletonData;

// The interface's animated pictures, with the animations the screens play by name.
// The title plaque: "start", "idle", "end", "Left", "Right".
std::shared_ptr<SkeletonData> MakeTitleSkeleton();
// The menu's best-score badge: "Start", "Idle", "end".
std::shared_ptr<SkeletonData> MakeBestScoreSkeleton();
// The end screen's new-best badge: "New Best Start", "New Best Idle".
std::shared_ptr<SkeletonData> MakeNewBestScoreSkeleton();
// A plain figure for the skin pictures until a skin gives them its own.
std::shared_ptr<SkeletonData> MakePlaceholderSkinSkeleton();

} // namespace rimshot
