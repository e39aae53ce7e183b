#pragma once

#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rimshot {

// Runs a scene's tweens and sequences: makes them, advances them once per frame and kills them by target.
// Records are pooled, so a steady frame allocates nothing. The handles it returns are safe to keep for
// ever (they read inactive once their tween is gone). Main thread only.
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Whether new single tweens and new sequences start by themselves; those that do not wait for Play().
    bool autoPlayTweens = true;
    bool autoPlaySequences = true;

    // A tween from the getter's value (read when it starts, after its delay) to end over game seconds.
    Tween Create(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                 TweenTarget target = {});
    Tween Create(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                 float duration, TweenTarget target = {});
    Tween Create(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                 float duration, TweenTarget target = {});
    Tween Create(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                 float duration, TweenTarget target = {});
    // An empty sequence; fill it before it first plays.
    Sequence CreateSequence(TweenTarget target = {});

    // The frame step: every playing tween advances by its delta. Tweens made meanwhile wait for the next.
    void Advance(float gameDeltaSeconds, float realDeltaSeconds);

    // Kills every tween and sequence of the target, completing them first if asked; returns how many.
    int KillTarget(const Object* target, bool complete = false);
    int KillTarget(const void* key, bool complete = false);
    int KillAll(bool complete = false);
    // Tweens and sequences alive (placed tweens count on their own).
    int ActiveCount() const { return activeCount; }

private:
    friend class TweenEngine;

    struct RunningEntry {
        uint32_t slot;
        uint32_t generation;
    };

    std::vector<std::unique_ptr<TweenRecord>> pool;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> pendingRelease;
    std::vector<RunningEntry> running; // in creation order: a later tween of one property wins
    int activeCount = 0;
    int callDepth = 0;
    bool advancing = false;
    uint32_t registrySlot = 0;
    uint32_t registryGeneration = 0;
};

} // namespace rimshot
