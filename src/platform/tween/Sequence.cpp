/*
 * Turns each building call on a sequence handle into a placement by the engine. The handle holds
 * only an id; WithRecord supplies the record, whose duration and lastPlacedStart decide where the
 * next step goes. Every call returns the handle, so calls can be chained, and their order matters
 * for the calls that take no time.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/TweenEngine.h"

#include <utility>

namespace rimshot {

Sequence& Sequence::Append(const Tween& tween) {
    TweenEngine::WithRecord(id, [&tween](TweenEngine& engine, TweenRecord& record) {
        // Starts at the end of the whole timeline, which need not be the end of the step placed
        // last.
        engine.Place(record, tween.Id(), record.duration);
    });
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    TweenEngine::WithRecord(id, [&tween](TweenEngine& engine, TweenRecord& record) {
        // After AppendInterval this is the interval's start, so the tween runs during the pause.
        engine.Place(record, tween.Id(), record.lastPlacedStart);
    });
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    TweenEngine::WithRecord(
        id, [&](TweenEngine& engine, TweenRecord& record) { engine.Place(record, tween.Id(), atSeconds); });
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenEngine::WithRecord(
        id, [seconds](TweenEngine& engine, TweenRecord& record) { engine.PlaceInterval(record, seconds); });
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenEngine::WithRecord(id, [&callback](TweenEngine& engine, TweenRecord& record) {
        engine.PlaceCallback(record, std::move(callback), record.duration);
    });
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    TweenEngine::WithRecord(id, [&](TweenEngine& engine, TweenRecord& record) {
        engine.PlaceCallback(record, std::move(callback), atSeconds);
    });
    return *this;
}

} // namespace rimshot
