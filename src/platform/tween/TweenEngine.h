#pragma once

// Internal to the tween library: the pooled record behind every handle and the code that plays it.

#include "platform/tween/Tweens.h"

#include <cstdint>
#include <functional>
#include <type_traits>
#include <variant>
#include <vector>

namespace rimshot {

// Values are kept as vec4 whatever their type; the unused components stay 0.
template <TweenValue T>
glm::vec4 ToVec4(T value) {
    if constexpr (std::is_same_v<T, float>) {
        return {value, 0.0f, 0.0f, 0.0f};
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return {value, 0.0f, 0.0f};
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return {value, 0.0f};
    } else {
        return value;
    }
}

template <TweenValue T>
T FromVec4(glm::vec4 value) {
    if constexpr (std::is_same_v<T, float>) {
        return value.x;
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return glm::vec2(value);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return glm::vec3(value);
    } else {
        return value;
    }
}

enum class TweenKind : uint8_t { Value, Sequence };

template <TweenValue T>
struct ValueAccess {
    std::function<T()> get;
    std::function<void(T)> set;
};

using AnyValueAccess = std::variant<std::monostate, ValueAccess<float>, ValueAccess<glm::vec2>,
                                    ValueAccess<glm::vec3>, ValueAccess<glm::vec4>>;

// Another record of the same pool; generation 0 names none.
struct RecordLink {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool IsSet() const { return generation != 0; }
};

// A callback with a count of how often it was set, so that one replacing itself while it runs keeps the
// replacement.
struct CallbackSlot {
    std::function<void()> function;
    uint32_t edits = 0;
};

// One place on a sequence's timeline: a tween or a callback.
struct SequenceStep {
    float start = 0.0f;
    float length = 0.0f;
    bool isCallback = false;
    RecordLink tween;
    std::function<void()> callback;
    float applied = -1.0f; // local time last given to the tween; below 0 while its place has not begun
    bool fired = false;
};

struct TweenRecord {
    uint32_t slot = 0;
    uint32_t generation = 1;
    bool active = false;
    TweenKind kind = TweenKind::Value;
    TweenTarget target;

    float duration = 0.0f;
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    float position = 0.0f; // seconds into the run, loops included
    int loops = 1;         // -1: for ever
    LoopMode loopMode = LoopMode::Restart;
    bool playing = false;
    bool backwards = false;
    bool complete = false;
    bool begun = false;      // passed its delay once: start value read, OnStart fired
    bool startGiven = false; // the start value came from re-targeting and is not read
    bool autoKill = true;
    bool ignoreTimeScale = false;
    bool driving = false; // a sequence running its steps takes no new steps
    RecordLink parent;    // the sequence that drives this tween

    Ease ease = kDefaultEase;
    bool useCurve = false;
    KeyCurve curve;

    AnyValueAccess access;
    glm::vec4 startValue{0.0f};
    glm::vec4 endValue{0.0f};

    CallbackSlot onStart;
    CallbackSlot onUpdate;
    CallbackSlot onComplete;
    CallbackSlot onRewind;

    std::vector<SequenceStep> steps; // by start time
    float lastPlacedStart = 0.0f;

    // Seconds from start to end: loops included, infinite for endless loops.
    float TotalLength() const;
    bool IsCurrent(uint32_t expected) const { return active && generation == expected; }
    // Back to a fresh record with its slot and generation, keeping the storage of its vectors.
    void ClearForReuse();
};

// The tween library's internals acting on one Tweens. Cheap to make for each call.
class TweenEngine {
public:
    struct Found {
        Tweens* tweens = nullptr;
        TweenRecord* record = nullptr;
        explicit operator bool() const { return record != nullptr; }
    };

    // Counts calls into user code; records killed meanwhile are released only when it is back to zero,
    // so no callback, getter or setter is destroyed while it runs.
    class CallScope {
    public:
        explicit CallScope(Tweens& tweens) : tweens(tweens) { ++tweens.callDepth; }
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        Tweens& tweens;
    };

    // The record a handle names, if it is still alive.
    static Found Find(const TweenId& id);
    // Runs action(engine, record) when the handle's tween is alive; what it kills is released after it.
    template <class Action>
    static void WithRecord(const TweenId& id, Action&& action) {
        if (Found found = Find(id)) {
            CallScope scope(*found.tweens);
            TweenEngine engine(*found.tweens);
            action(engine, *found.record);
        }
    }

    explicit TweenEngine(Tweens& tweens) : tweens(tweens) {}

    // Pool and frame (Tweens.cpp).
    TweenRecord& Acquire(TweenKind kind, const TweenTarget& target, bool playing);
    TweenId IdOf(const TweenRecord& record) const;
    RecordLink LinkOf(const TweenRecord& record) const { return {record.slot, record.generation}; }
    TweenRecord* At(RecordLink link) const;
    void Advance(float gameDelta, float realDelta);
    template <class Matches>
    int KillMatching(Matches matches, bool complete);
    // Kills without completing; the record is released once no user code runs.
    void Discard(TweenRecord& record);
    void ReleasePending();

    // Playback (TweenPlayback.cpp).
    void Step(TweenRecord& record, float delta);
    void Play(TweenRecord& record);
    void Pause(TweenRecord& record);
    void PlayForward(TweenRecord& record);
    void PlayBackwards(TweenRecord& record);
    void Restart(TweenRecord& record);
    void Rewind(TweenRecord& record);
    void Complete(TweenRecord& record);
    void Kill(TweenRecord& record, bool complete);
    void ChangeValues(TweenRecord& record, const glm::vec4* start, const glm::vec4* end, float duration);
    // Reads the start value (unless given) and fires OnStart; false when that killed the tween.
    bool Begin(TweenRecord& record);
    // Sets the play position and what follows from it (the value, a sequence's steps); fires OnUpdate.
    bool MoveTo(TweenRecord& record, float position, bool forward);
    bool Fire(TweenRecord& record, CallbackSlot TweenRecord::*callback);

    // Sequences (SequencePlayback.cpp).
    void Place(TweenRecord& sequence, const TweenId& tween, float atSeconds);
    void PlaceCallback(TweenRecord& sequence, std::function<void()> callback, float atSeconds);
    void PlaceInterval(TweenRecord& sequence, float seconds);

private:
    bool WriteValue(TweenRecord& record);
    bool ReadStartValue(TweenRecord& record);
    void Finish(TweenRecord& record);
    void Rewound(TweenRecord& record);
    bool DriveSequence(TweenRecord& sequence, bool forward);
    bool DriveForward(TweenRecord& sequence, uint32_t generation);
    bool DriveBackward(TweenRecord& sequence, uint32_t generation);
    void DriveStep(SequenceStep& step, float local, bool forward);
    void InsertStep(TweenRecord& sequence, SequenceStep step);

    Tweens& tweens;
};

} // namespace rimshot
