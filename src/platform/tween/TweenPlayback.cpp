/*
 * Moves records through their playback. Step turns a frame's delta into a new position, MoveTo
 * writes the value or drives the sequence's steps for it, and Finish or Rewound handles arriving
 * at either end. The control methods set the flags first and then go through the same MoveTo.
 * Getters, setters and callbacks may kill or change the very record being played, so the steps
 * that run them report whether it is still the same live tween, and callers stop when it is not.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace rimshot {

namespace {

// std::visit compiles its visitor for each alternative, and monostate has no get or set to call.
// The decay strips the reference that decltype(access) carries.
template <class Access>
constexpr bool kHoldsValue = !std::is_same_v<std::decay_t<Access>, std::monostate>;

// The loop pass the position falls in and the linear fraction within it, before the ease.
float LinearFraction(const TweenRecord& record) {
    // Without a length there is nothing to divide by, so the complete flag alone picks the start
    // or the end value.
    if (record.duration <= 0.0f) {
        return record.complete ? 1.0f : 0.0f;
    }
    // With duration 2 and 3 loops, position 2.5 lies in pass 1 with local time 0.5, a fraction of
    // 0.25; Yoyo turns that into 0.75.
    float pass;
    float local;
    // The end needs its own case: with duration 2 and 3 loops, position 6 would otherwise count as
    // the start of a fourth pass and give 0 instead of 1.
    if (record.complete || record.position >= record.TotalLength()) {
        // At the end of the last pass (an endless tween completes after its first one).
        pass = record.loops > 0 ? static_cast<float>(record.loops - 1) : 0.0f;
        local = record.duration;
    } else {
        pass = std::floor(record.position / record.duration);
        local = record.position - pass * record.duration;
    }
    float fraction = std::clamp(local / record.duration, 0.0f, 1.0f);
    // Odd passes run back, so a Yoyo tween with an even number of loops ends on its start value.
    if (record.loopMode == LoopMode::Yoyo && static_cast<long long>(pass) % 2 == 1) {
        fraction = 1.0f - fraction;
    }
    return fraction;
}

// The ease is applied after the Yoyo mirroring, so the way back retraces the same eased values in
// reverse order.
float EasedFraction(const TweenRecord& record) {
    const float linear = LinearFraction(record);
    return record.useCurve ? record.curve.Evaluate(linear) : EvaluateEase(record.ease, linear);
}

// Where Complete() puts a tween: its end, or the end of one pass for an endless one.
float CompletionPosition(const TweenRecord& record) {
    // TotalLength is infinite here, and an infinite position could not be played back from, since
    // subtracting a delta leaves it infinite.
    if (record.kind == TweenKind::Value && record.loops < 0) {
        return record.duration;
    }
    return record.TotalLength();
}

} // namespace

// Expects a live record and returns whether it is still the same tween afterwards. An empty slot
// runs nothing and so returns true.
bool TweenEngine::Fire(TweenRecord& record, CallbackSlot TweenRecord::*callback) {
    CallbackSlot& slot = record.*callback;
    if (!slot.function) {
        return true;
    }
    const uint32_t generation = record.generation;
    const uint32_t edits = slot.edits;
    // Run it moved out of its slot: the callback may replace itself or kill its tween while it runs.
    std::function<void()> running = std::move(slot.function);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
    slot.function = nullptr;
    {
        CallScope scope(tweens);
        running();
    }
    // The record may have been released or even reused by now, but its memory stays in the pool,
    // so comparing generations is enough to tell.
    const bool alive = record.IsCurrent(generation);
    if (alive && slot.edits == edits) {
        slot.function = std::move(running);
    }
    return alive;
}

bool TweenEngine::ReadStartValue(TweenRecord& record) {
    const uint32_t generation = record.generation;
    CallScope scope(tweens);
    std::visit(
        [&record](auto& access) {
            if constexpr (kHoldsValue<decltype(access)>) {
                // Without a getter the start equals the end, so the tween holds its end value for
                // its whole run.
                record.startValue = access.get ? ToVec4(access.get()) : record.endValue;
            }
        },
        record.access);
    return record.IsCurrent(generation);
}

bool TweenEngine::WriteValue(TweenRecord& record) {
    const float eased = EasedFraction(record);
    // This form gives the start and end values exactly at 0 and 1.
    const glm::vec4 value = record.startValue * (1.0f - eased) + record.endValue * eased;
    const uint32_t generation = record.generation;
    CallScope scope(tweens);
    std::visit(
        [&value](auto& access) {
            if constexpr (kHoldsValue<decltype(access)>) {
                using Value = std::invoke_result_t<decltype(access.get)>;
                // A tween without a setter still runs its time and fires its callbacks.
                if (access.set) {
                    access.set(FromVec4<Value>(value));
                }
            }
        },
        record.access);
    return record.IsCurrent(generation);
}

bool TweenEngine::Begin(TweenRecord& record) {
    if (!record.target.IsAlive()) {
        Discard(record);
        return false;
    }
    // Set before any user code runs, so that completing the tween from its getter or OnStart does
    // not begin it a second time.
    record.begun = true;
    if (record.kind == TweenKind::Value && !record.startGiven && !ReadStartValue(record)) {
        return false;
    }
    return Fire(record, &TweenRecord::onStart);
}

// Returns false once the tween is dead. A tween still waiting for its start value takes the
// position but writes nothing and fires no OnUpdate; with a start given by re-targeting it writes
// at once, even during the delay.
bool TweenEngine::MoveTo(TweenRecord& record, float position, bool forward) {
    if (!record.target.IsAlive()) {
        Discard(record);
        return false;
    }
    record.position = position;
    if (record.kind == TweenKind::Sequence) {
        if (!DriveSequence(record, forward)) {
            return false;
        }
    } else if (!record.begun && !record.startGiven) {
        return true; // nothing to set before the start value is known
    } else if (!WriteValue(record)) {
        return false;
    }
    return Fire(record, &TweenRecord::onUpdate);
}

void TweenEngine::Step(TweenRecord& record, float delta) {
    const uint32_t generation = record.generation;
    const bool forward = !record.backwards;
    // Only forward play waits. Time beyond the delay is carried into the run: delay 1, 0.75 waited
    // and a delta of 0.5 leave 0.25 to play.
    if (forward && record.delayElapsed < record.delay) {
        record.delayElapsed += delta;
        if (record.delayElapsed < record.delay) {
            return;
        }
        delta = record.delayElapsed - record.delay;
        record.delayElapsed = record.delay;
    }
    if (forward && !record.begun && !Begin(record)) {
        return;
    }
    const float total = record.TotalLength();
    // An endless tween has an infinite total, so the position is not capped and the end is not
    // reached here.
    const float position =
        forward ? std::min(total, record.position + delta) : std::max(0.0f, record.position - delta);
    const bool reachesEnd = forward && position >= total;
    // Set first, so that the last value written is exactly the end value.
    record.complete = reachesEnd;
    if (!MoveTo(record, position, forward) || !record.IsCurrent(generation)) {
        return;
    }
    // A callback may have restarted or reversed the tween meanwhile; then it has not ended.
    if (reachesEnd && record.complete) {
        Finish(record);
    } else if (!forward && record.backwards && record.position <= 0.0f) {
        Rewound(record);
    }
}

void TweenEngine::Finish(TweenRecord& record) {
    // Stopped before OnComplete, so that a callback which restarts the tween has the last word.
    // Restarting also clears complete, which keeps auto-kill below from taking the tween away.
    record.playing = false;
    if (!Fire(record, &TweenRecord::onComplete)) {
        return;
    }
    if (record.autoKill && record.complete && !record.parent.IsSet()) {
        Discard(record);
    }
}

// Auto-kill does not apply at the start, so the tween can be played forward again.
void TweenEngine::Rewound(TweenRecord& record) {
    record.playing = false;
    Fire(record, &TweenRecord::onRewind);
}

void TweenEngine::Play(TweenRecord& record) {
    // Position 0 alone does not mean finished when going backwards: a tween just set going there
    // is still playing until its next step reports the rewind.
    const bool atItsEnd = record.backwards ? record.position <= 0.0f && !record.playing : record.complete;
    if (record.parent.IsSet() || atItsEnd) {
        return;
    }
    record.playing = true;
}

void TweenEngine::Pause(TweenRecord& record) {
    if (!record.parent.IsSet()) {
        record.playing = false;
    }
}

void TweenEngine::PlayForward(TweenRecord& record) {
    if (record.parent.IsSet()) {
        return;
    }
    record.backwards = false;
    record.playing = !record.complete;
}

void TweenEngine::PlayBackwards(TweenRecord& record) {
    if (record.parent.IsSet()) {
        return;
    }
    record.backwards = true;
    // Once cleared, a PlayForward before the next step plays again, reaching the end and firing
    // OnComplete anew.
    record.complete = false;
    record.playing = true;
}

// The begun flag and the start value stay, so OnStart does not fire again. The flags are set
// before MoveTo because complete would select the end value, and because OnUpdate may change them.
void TweenEngine::Restart(TweenRecord& record) {
    if (record.parent.IsSet()) {
        return;
    }
    record.complete = false;
    record.delayElapsed = 0.0f;
    record.playing = true;
    record.backwards = false;
    MoveTo(record, 0.0f, false);
}

// Differs from Restart in leaving the tween stopped. OnRewind does not fire here; it belongs to
// playing backwards to the start.
void TweenEngine::Rewind(TweenRecord& record) {
    if (record.parent.IsSet()) {
        return;
    }
    record.complete = false;
    record.delayElapsed = 0.0f;
    record.playing = false;
    record.backwards = false;
    MoveTo(record, 0.0f, false);
}

void TweenEngine::Complete(TweenRecord& record) {
    if (record.complete || record.driving) {
        return; // a sequence completing from inside its own steps finishes them in its running drive
    }
    const uint32_t generation = record.generation;
    if (!record.begun) {
        // Completing skips the delay, so it is marked as waited out before the start value is
        // read.
        record.delayElapsed = record.delay;
        if (!Begin(record)) {
            return;
        }
    }
    record.backwards = false;
    // Set before the move so that the last pass's end is written: position 6 for duration 2 with 3
    // loops, position 2 when endless.
    record.complete = true;
    if (!MoveTo(record, CompletionPosition(record), true) || !record.IsCurrent(generation) ||
        !record.complete) {
        return;
    }
    // A placed tween only reports its completion; stopping and auto-kill are left to its sequence.
    if (record.parent.IsSet()) {
        Fire(record, &TweenRecord::onComplete);
    } else {
        Finish(record);
    }
}

void TweenEngine::Kill(TweenRecord& record, bool complete) {
    const uint32_t generation = record.generation;
    if (complete) {
        Complete(record);
    }
    // Completing may already have discarded it through auto-kill. A tween that its OnComplete
    // restarted is still current and is killed all the same.
    if (record.IsCurrent(generation)) {
        Discard(record);
    }
}

void TweenEngine::ChangeValues(TweenRecord& record, const glm::vec4* start, const glm::vec4* end,
                               float duration) {
    if (start != nullptr) {
        record.startValue = *start;
        record.startGiven = true;
    }
    if (end != nullptr) {
        record.endValue = *end;
    }
    if (duration >= 0.0f) {
        record.duration = duration;
    }
    // For a placed tween this does nothing, so the new values show when its sequence next writes
    // it.
    Restart(record);
}

} // namespace rimshot
