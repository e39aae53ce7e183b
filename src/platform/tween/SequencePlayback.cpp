/*
 * Lays out a sequence's steps and plays them to the sequence's current position. The Place methods
 * check the request and keep the steps sorted by start through InsertStep, which also grows the
 * duration. DriveSequence then walks the steps forward or backward, and DriveStep turns the
 * sequence's time into a position in each child tween. A step's applied time and fired flag
 * remember what was already done, so unchanged steps are skipped.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <utility>

namespace rimshot {

// Ignores the request unless the record is a sequence that isn't being driven and the id leads to
// a value tween of the same engine without a parent. This rules out nested sequences and placing a
// tween twice.
void TweenEngine::Place(TweenRecord& sequence, const TweenId& id, float atSeconds) {
    if (sequence.kind != TweenKind::Sequence || sequence.driving) {
        return;
    }
    const Found found = Find(id);
    if (!found || found.tweens != &tweens || found.record->kind != TweenKind::Value ||
        found.record->parent.IsSet()) {
        return;
    }
    TweenRecord& tween = *found.record;
    tween.parent = LinkOf(sequence);
    tween.playing = false;
    tween.backwards = false;
    tween.complete = false;
    tween.position = 0.0f;
    tween.delayElapsed = 0.0f;
    if (!tween.startGiven) {
        tween.begun = false; // its start value is read when its place in the sequence begins
    }
    if (tween.loops < 0) {
        tween.loops = 1; // an endless tween would never let the sequence end
    }
    SequenceStep step;
    step.start = std::max(0.0f, atSeconds);
    // Must follow the loop correction above, since the loops count towards the length. It is fixed
    // here: a delay of 0.5 and a total of 2 give a step of 2.5 seconds.
    step.length = tween.delay + tween.TotalLength();
    step.tween = LinkOf(tween);
    InsertStep(sequence, std::move(step));
}

void TweenEngine::PlaceCallback(TweenRecord& sequence, std::function<void()> callback, float atSeconds) {
    if (sequence.kind != TweenKind::Sequence || sequence.driving) {
        return;
    }
    SequenceStep step;
    step.start = std::max(0.0f, atSeconds);
    step.isCallback = true;
    step.callback = std::move(callback);
    InsertStep(sequence, std::move(step));
}

// Adds no step; it only moves the end. With a duration of 3, an interval of 1 makes it 4 and
// leaves 3 as the start for a following Join.
void TweenEngine::PlaceInterval(TweenRecord& sequence, float seconds) {
    if (sequence.kind != TweenKind::Sequence || sequence.driving) {
        return;
    }
    sequence.lastPlacedStart = sequence.duration;
    sequence.duration += std::max(0.0f, seconds);
}

void TweenEngine::InsertStep(TweenRecord& sequence, SequenceStep step) {
    sequence.duration = std::max(sequence.duration, step.start + step.length);
    sequence.lastPlacedStart = step.start;
    // After the steps of the same start, so that steps placed together run in the order placed.
    const auto at =
        std::upper_bound(sequence.steps.begin(), sequence.steps.end(), step.start,
                         [](float start, const SequenceStep& other) { return start < other.start; });
    sequence.steps.insert(at, std::move(step));
}

// Callbacks run user code that may end this sequence, so the generation is taken first and
// compared after each step; false tells the caller that the record is no longer the same one. The
// driving flag blocks placements meanwhile, which would otherwise move the steps under the loop.
bool TweenEngine::DriveSequence(TweenRecord& sequence, bool forward) {
    const uint32_t generation = sequence.generation;
    sequence.driving = true;
    const bool alive = forward ? DriveForward(sequence, generation) : DriveBackward(sequence, generation);
    sequence.driving = false;
    return alive;
}

bool TweenEngine::DriveForward(TweenRecord& sequence, uint32_t generation) {
    // Steps cannot be added while driving, so the references stay valid; a step placed earlier runs first.
    const float to = sequence.position;
    for (SequenceStep& step : sequence.steps) {
        if (to < step.start) {
            break;
        }
        if (step.isCallback) {
            if (!step.fired) {
                // Marked before the call, so the step already counts as done while user code runs.
                step.fired = true;
                if (step.callback) {
                    CallScope scope(tweens);
                    step.callback();
                }
            }
        } else if (const float local = std::min(to - step.start, step.length); local != step.applied) {
            // A passed step is driven once more to its full length and then skipped: with start 1
            // and length 2, position 5 gives 2, and so does every later position.
            DriveStep(step, local, true);
        }
        if (!sequence.IsCurrent(generation)) {
            return false;
        }
    }
    return true;
}

bool TweenEngine::DriveBackward(TweenRecord& sequence, uint32_t generation) {
    // Latest first, so that the earliest step's start value is the one left when steps share a value.
    const float to = sequence.position;
    for (auto step = sequence.steps.rbegin(); step != sequence.steps.rend(); ++step) {
        if (step->isCallback) {
            // A callback at 2 stays fired at exactly 2 and is armed again below it. One at 0 can
            // never see a smaller position, so reaching 0 has to arm it.
            if (to < step->start || to <= 0.0f) {
                step->fired = false; // fires again when forward play passes it
            }
            continue;
        }
        if (step->applied < 0.0f) {
            continue; // never reached: its start value was never read
        }
        if (const float local = std::clamp(to - step->start, 0.0f, step->length); local != step->applied) {
            DriveStep(*step, local, false);
            if (!sequence.IsCurrent(generation)) {
                return false;
            }
        }
    }
    return true;
}

// Recording the time first keeps a step whose tween is gone from being driven again for the same
// time.
void TweenEngine::DriveStep(SequenceStep& step, float local, bool forward) {
    step.applied = local;
    TweenRecord* tween = At(step.tween);
    if (tween == nullptr) {
        return;
    }
    const float position = local - tween->delay;
    if (!tween->begun) {
        // Only forward play past the delay may begin a tween: with a delay of 0.5, a local time of
        // 0.2 gives -0.3 and nothing is read yet.
        if (!forward || position < 0.0f || !Begin(*tween)) {
            return;
        }
    }
    const float total = tween->TotalLength();
    const float clamped = std::clamp(position, 0.0f, total);
    // Both old states must be read before MoveTo changes the tween, so that onComplete and
    // onRewind fire on arriving at an end and not again while resting there.
    const bool wasComplete = tween->complete;
    const bool wasAtStart = tween->position <= 0.0f;
    tween->complete = forward && clamped >= total;
    if (!MoveTo(*tween, clamped, forward)) {
        return;
    }
    if (tween->complete && !wasComplete) {
        Fire(*tween, &TweenRecord::onComplete);
    } else if (!forward && clamped <= 0.0f && !wasAtStart) {
        Fire(*tween, &TweenRecord::onRewind);
    }
}

} // namespace rimshot
