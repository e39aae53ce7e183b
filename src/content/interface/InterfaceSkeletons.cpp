/*
 * Builds the skeleton data for the title, the two score badges and the skin picture, each from a
 * look with its colors and a set of named animations with their lengths in seconds. Every call
 * makes a new object, so screens that should share one must pass the same pointer around.
 */
#include "content/interface/InterfaceSkeletons.h"

#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonLooks.h"

namespace rimshot {

namespace {

constexpr float kComeInSeconds = 0.8f;
constexpr float kIdleSeconds = 2.0f;
constexpr float kGoOutSeconds = 0.5f;
constexpr float kTurnSeconds = 0.6f;

constexpr glm::vec3 kPlaque{0.98f, 0.62f, 0.3f};
constexpr glm::vec3 kStud{0.98f, 0.95f, 0.88f};
constexpr glm::vec3 kMedal{1.0f, 0.8f, 0.3f};
constexpr glm::vec3 kRibbon{0.35f, 0.55f, 0.95f};
constexpr glm::vec3 kNewBestRibbon{0.95f, 0.35f, 0.45f};

} // namespace

// The names are plain strings that must match what the screens play, letter case included: this
// skeleton has "start" where the best-score badge has "Start".
std::shared_ptr<SkeletonData> MakeTitleSkeleton() {
    auto data = std::make_shared<SkeletonData>("title", SkeletonLooks::Title(kPlaque, kStud));
    data->AddAnimation("start", kComeInSeconds);
    data->AddAnimation("idle", kIdleSeconds);
    data->AddAnimation("end", kGoOutSeconds);
    data->AddAnimation("Left", kTurnSeconds);
    data->AddAnimation("Right", kTurnSeconds);
    return data;
}

std::shared_ptr<SkeletonData> MakeBestScoreSkeleton() {
    auto data = std::make_shared<SkeletonData>("best score badge", SkeletonLooks::Badge(kMedal, kRibbon));
    data->AddAnimation("Start", kComeInSeconds);
    data->AddAnimation("Idle", kIdleSeconds);
    data->AddAnimation("end", kGoOutSeconds);
    return data;
}

// The same badge and medal as the menu's, told apart by the ribbon's color. It has no "end", so it
// can come in and idle but has no animation for leaving.
std::shared_ptr<SkeletonData> MakeNewBestScoreSkeleton() {
    auto data =
        std::make_shared<SkeletonData>("new best score badge", SkeletonLooks::Badge(kMedal, kNewBestRibbon));
    data->AddAnimation("New Best Start", kComeInSeconds);
    data->AddAnimation("New Best Idle", kIdleSeconds);
    return data;
}

std::shared_ptr<SkeletonData> MakePlaceholderSkinSkeleton() {
    auto data =
        std::make_shared<SkeletonData>("skin picture", SkeletonLooks::Character({0.98f, 0.78f, 0.36f}));
    data->AddAnimation("idle", kIdleSeconds);
    return data;
}

} // namespace rimshot
