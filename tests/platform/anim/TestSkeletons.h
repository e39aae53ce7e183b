/*
 * Builds skeleton data for the animation tests from a look and a list of animation names with
 * their durations in seconds. MakeCharacter and MakeLook both go through MakeSkeleton and differ
 * in the names they add. Tests rely on the durations when they count frames and completions, so
 * changing one here changes what they expect.
 */
#pragma once

#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonLooks.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace rimshot::testing {

// Skeleton data with the animations the game plays on each kind of look.
inline std::shared_ptr<SkeletonData>
MakeSkeleton(const SkeletonLook& look, std::initializer_list<std::pair<const char*, float>> animations) {
    // Every call makes new data, so a test can set its material without touching another view's.
    auto data = std::make_shared<SkeletonData>("test skeleton", look);
    for (const auto& [name, duration] : animations) {
        data->AddAnimation(name, duration);
    }
    return data;
}

inline std::shared_ptr<SkeletonData> MakeCharacter(Accessory accessory = Accessory::None) {
    return MakeSkeleton(
        SkeletonLooks::Character({0.95f, 0.7f, 0.3f}, accessory),
        {{"1 idle", 0.4f}, {"1 move start", 0.3f}, {"1 right", 0.6f}, {"1 wrong", 0.5f}, {"1 death", 1.0f}});
}

// Adds the same names to any look, whether or not they suit it, so that one test can play all of
// them on each look.
inline std::shared_ptr<SkeletonData> MakeLook(const SkeletonLook& look) {
    return MakeSkeleton(look, {{"animation", 2.0f},
                               {"start", 0.5f},
                               {"idle", 1.5f},
                               {"end", 0.4f},
                               {"Left", 0.5f},
                               {"Right", 0.5f},
                               {"New Best Start", 0.6f},
                               {"New Best Idle", 1.2f},
                               {"1 idle", 0.4f},
                               {"1 right", 0.6f},
                               {"1 death", 1.0f}});
}

} // namespace rimshot::testing
