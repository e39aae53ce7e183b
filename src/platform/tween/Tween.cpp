/*
 * Carries out calls made on a tween or sequence handle by looking up the pooled record its id
 * names. A handle holds nothing but that id, so the lookup is repeated on each call and a stale id
 * ends in a default value or no effect. Reads go through ReadRecord. Changes go through
 * TweenEngine::WithRecord, whose call scope puts off the release of killed records until the
 * change is done. Settings are written straight into the record, while playback controls are
 * handed to the engine, which decides whether the record's state allows them.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/Sequence.h"
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <utility>

namespace rimshot {

namespace {

// Opens no call scope, unlike WithRecord, because the readers passed in only copy a field and run
// no user code.
template <class Result, class Read>
Result ReadRecord(const TweenId& id, Result fallback, Read read) {
    const TweenEngine::Found found = TweenEngine::Find(id);
    return found ? read(*found.record) : fallback;
}

// The edit count tells TweenEngine::Fire that a callback was set while the old one was running.
// Without it Fire would put the old callback back over the new one. Setting an empty function
// counts as well, so a callback can remove itself.
void SetCallback(const TweenId& id, CallbackSlot TweenRecord::*slot, std::function<void()> callback) {
    TweenEngine::WithRecord(id, [&](TweenEngine&, TweenRecord& record) {
        (record.*slot).function = std::move(callback);
        ++(record.*slot).edits;
    });
}

// A null start or end means "leave that one as it is"; the pointers are passed on as null too, so
// the zero vectors below are only placeholders.
template <TweenValue T>
void ChangeAs(const TweenId& id, const T* start, const T* end, float duration) {
    TweenEngine::WithRecord(id, [&](TweenEngine& engine, TweenRecord& record) {
        // The type must match exactly: a float given to a vec3 tween changes nothing, not even the
        // duration. A sequence holds no value access, so it also stops here.
        if (!std::holds_alternative<ValueAccess<T>>(record.access)) {
            return;
        }
        const glm::vec4 start4 = start != nullptr ? ToVec4(*start) : glm::vec4(0.0f);
        const glm::vec4 end4 = end != nullptr ? ToVec4(*end) : glm::vec4(0.0f);
        engine.ChangeValues(record, start != nullptr ? &start4 : nullptr, end != nullptr ? &end4 : nullptr,
                            duration);
    });
}

} // namespace

template <class Self>
bool TweenControls<Self>::IsActive() const {
    return static_cast<bool>(TweenEngine::Find(id));
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    return ReadRecord(id, false, [](const TweenRecord& record) { return record.playing; });
}

template <class Self>
bool TweenControls<Self>::IsComplete() const {
    return ReadRecord(id, false, [](const TweenRecord& record) { return record.complete; });
}

template <class Self>
float TweenControls<Self>::Elapsed() const {
    return ReadRecord(id, 0.0f, [](const TweenRecord& record) { return record.position; });
}

template <class Self>
float TweenControls<Self>::Duration() const {
    return ReadRecord(id, 0.0f, [](const TweenRecord& record) { return record.duration; });
}

template <class Self>
Self& TweenControls<Self>::Play() {
    // The engine ignores this for a tween placed in a sequence, whose time is set by its parent.
    // The handle is returned even when nothing happened, so chained calls work on a dead tween
    // too.
    TweenEngine::WithRecord(id, [](TweenEngine& engine, TweenRecord& record) { engine.Play(record); });
    return Me();
}

template <class Self>
Self& TweenControls<Self>::Pause() {
    TweenEngine::WithRecord(id, [](TweenEngine& engine, TweenRecord& record) { engine.Pause(record); });
    return Me();
}

template <class Self>
Self& TweenControls<Self>::PlayForward() {
    TweenEngine::WithRecord(id, [](TweenEngine& engine, TweenRecord& record) { engine.PlayForward(record); });
    return Me();
}

template <class Self>
Self& TweenControls<Self>::PlayBackwards() {
    TweenEngine::WithRecord(id,
                            [](TweenEngine& engine, TweenRecord& record) { engine.PlayBackwards(record); });
    return Me();
}

template <class Self>
Self& TweenControls<Self>::Restart() {
    TweenEngine::WithRecord(id, [](TweenEngine& engine, TweenRecord& record) { engine.Restart(record); });
    return Me();
}

template <class Self>
Self& TweenControls<Self>::Rewind() {
    TweenEngine::WithRecord(id, [](TweenEngine& engine, TweenRecord& record) { engine.Rewind(record); });
    return Me();
}

template <class Self>
Self& TweenControls<Self>::Complete() {
    TweenEngine::WithRecord(id, [](TweenEngine& engine, TweenRecord& record) { engine.Complete(record); });
    return Me();
}

// Ends a chain on purpose of its void result: killing moves the record to a new generation, so
// this handle and its copies read inactive from here on.
template <class Self>
void TweenControls<Self>::Kill(bool complete) {
    TweenEngine::WithRecord(
        id, [complete](TweenEngine& engine, TweenRecord& record) { engine.Kill(record, complete); });
}

template <class Self>
Self& TweenControls<Self>::SetAutoKill(bool autoKill) {
    // The flag is looked at when the tween finishes, so turning it on for a tween that is already
    // complete does not kill it at that moment.
    TweenEngine::WithRecord(id,
                            [autoKill](TweenEngine&, TweenRecord& record) { record.autoKill = autoKill; });
    return Me();
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    TweenEngine::WithRecord(id, [seconds](TweenEngine&, TweenRecord& record) {
        // A placed tween's place in its sequence was measured with the delay it had.
        if (!record.parent.IsSet()) {
            // Negative delays count as none. Time already waited is kept in delayElapsed and
            // compared with the new delay at the next forward step.
            record.delay = std::max(0.0f, seconds);
        }
    });
    return Me();
}

template <class Self>
Self& TweenControls<Self>::SetIgnoreTimeScale(bool ignore) {
    // Advance picks the real or the game delta from this flag at each step, so switching in
    // mid-run affects only the time still to come.
    TweenEngine::WithRecord(id,
                            [ignore](TweenEngine&, TweenRecord& record) { record.ignoreTimeScale = ignore; });
    return Me();
}

template <class Self>
Self& TweenControls<Self>::OnStart(std::function<void()> callback) {
    SetCallback(id, &TweenRecord::onStart, std::move(callback));
    return Me();
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
    SetCallback(id, &TweenRecord::onUpdate, std::move(callback));
    return Me();
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
    SetCallback(id, &TweenRecord::onComplete, std::move(callback));
    return Me();
}

template <class Self>
Self& TweenControls<Self>::OnRewind(std::function<void()> callback) {
    SetCallback(id, &TweenRecord::onRewind, std::move(callback));
    return Me();
}

// The method bodies are in this source file, so both handle types have to be instantiated here for
// other files to link against them. A further handle type would need its own line.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

Tween& Tween::SetEase(Ease ease) {
    TweenEngine::WithRecord(id, [ease](TweenEngine&, TweenRecord& record) {
        // The ease is read at each write of the value, so a change in mid-run shows at the next
        // step and does not move the value by itself.
        record.ease = ease;
        record.useCurve = false;
    });
    return *this;
}

Tween& Tween::SetEase(const KeyCurve& curve) {
    TweenEngine::WithRecord(id, [&curve](TweenEngine&, TweenRecord& record) {
        record.curve = curve; // copies into the record's kept storage
        record.useCurve = true;
    });
    return *this;
}

Tween& Tween::SetLoops(int count, LoopMode mode) {
    TweenEngine::WithRecord(id, [count, mode](TweenEngine&, TweenRecord& record) {
        // Sequences are left out because their duration already is their total length. A placed
        // tween keeps its loops because its length on the parent's timeline depends on them.
        if (record.kind != TweenKind::Value || record.parent.IsSet()) {
            return;
        }
        // Any negative count is stored as -1 and 0 is raised to 1: -5 gives -1, 0 gives 1 and 3
        // stays 3.
        record.loops = count < 0 ? -1 : std::max(count, 1);
        record.loopMode = mode;
    });
    return *this;
}

// The given start replaces the one the getter would supply, and the end value stays. A later start
// of this tween no longer calls the getter.
template <TweenValue T>
Tween& Tween::ChangeStartValue(T start, float duration) {
    ChangeAs<T>(id, &start, nullptr, duration);
    return *this;
}

// Keeps the start value already read. If the tween has not begun, the start is still read when its
// delay is over.
template <TweenValue T>
Tween& Tween::ChangeEndValue(T end, float duration) {
    ChangeAs<T>(id, nullptr, &end, duration);
    return *this;
}

template <TweenValue T>
Tween& Tween::ChangeValues(T start, T end, float duration) {
    ChangeAs<T>(id, &start, &end, duration);
    return *this;
}

// The four types allowed by TweenValue, instantiated here because the template bodies are not in
// the header. A type added to the concept needs its three lines as well.
template Tween& Tween::ChangeStartValue<float>(float, float);
template Tween& Tween::ChangeStartValue<glm::vec2>(glm::vec2, float);
template Tween& Tween::ChangeStartValue<glm::vec3>(glm::vec3, float);
template Tween& Tween::ChangeStartValue<glm::vec4>(glm::vec4, float);
template Tween& Tween::ChangeEndValue<float>(float, float);
template Tween& Tween::ChangeEndValue<glm::vec2>(glm::vec2, float);
template Tween& Tween::ChangeEndValue<glm::vec3>(glm::vec3, float);
template Tween& Tween::ChangeEndValue<glm::vec4>(glm::vec4, float);
template Tween& Tween::ChangeValues<float>(float, float, float);
template Tween& Tween::ChangeValues<glm::vec2>(glm::vec2, glm::vec2, float);
template Tween& Tween::ChangeValues<glm::vec3>(glm::vec3, glm::vec3, float);
template Tween& Tween::ChangeValues<glm::vec4>(glm::vec4, glm::vec4, float);

} // namespace rimshot
