#pragma once

#include "platform/tween/Tween.h"

#include <functional>

namespace rimshot {

// A handle to a sequence: tweens, intervals and callbacks laid out on one timeline and played as one.
// Made by Tweens::CreateSequence; see TweenControls for how long it stays meaningful.
//
// A tween placed in a sequence is driven by it (its own play state no longer counts) and reads its start
// value when its place in the sequence begins; set its duration, delay and loops before placing it. A
// tween can be placed once, in one sequence. Callbacks fire when forward play passes them.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    // The handle of a kept Id().
    explicit Sequence(TweenId id) : TweenControls(id) {}

    // Places the tween at the end of the sequence.
    Sequence& Append(const Tween& tween);
    // Places the tween at the start of the previously placed step, to run alongside it.
    Sequence& Join(const Tween& tween);
    // Places the tween at a time from the sequence's start; the sequence grows to fit it.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
};

} // namespace rimshot
