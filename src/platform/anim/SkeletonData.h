#pragma once

#include "platform/anim/SkeletonLook.h"
#include "platform/render/Material.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace rimshot {

// One animation of a skeleton: its name (matched letter for letter) and its length in seconds.
struct NamedAnimation {
    std::string name;
    float duration = 0.0f;
};

// A skeleton's look and its named animations, made once by the content and shared (std::shared_ptr) by
// every view that shows it. Animations keep their addresses: what FindAnimation returns lives as long as
// the data.
class SkeletonData {
public:
    explicit SkeletonData(std::string dataName = {}, SkeletonLook dataLook = {});

    std::string name;
    SkeletonLook look;
    // What views draw with unless they carry their own material; may be null (the default sprite material).
    std::shared_ptr<Material> material;

    // Adds an animation, or sets the duration of the one already of that name. Negative durations are 0.
    const NamedAnimation& AddAnimation(std::string animationName, float duration);
    // The animation of exactly that name, or null.
    const NamedAnimation* FindAnimation(std::string_view animationName) const;
    const std::deque<NamedAnimation>& Animations() const { return animations; }

private:
    std::deque<NamedAnimation> animations;
};

} // namespace rimshot
