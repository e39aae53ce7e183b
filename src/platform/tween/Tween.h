#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/KeyCurve.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <concepts>
#include <cstdint>
#include <functional>

namespace rimshot {

class Tweens;
struct TweenRecord;

// The values a tween can run: float, 2D, 3D, and 4D (colors are RGBA glm::vec4).
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4>;

// How a looping tween repeats: Restart jumps back to the start for each loop, Yoyo runs back and forth.
enum class LoopMode { Restart, Yoyo };

// What a tween belongs to: an Object (the tween is killed, without completing, once the Object is freed),
// a plain key (only named for Tweens::KillTarget; no lifetime), or nothing (it outlives whoever started
// it). Holds nothing alive.
class TweenTarget {
public:
    TweenTarget() = default;
    // A null pointer names no target; a Ref is always tracked, so an empty one kills the tween at once.
    TweenTarget(Object* object) {
        if (object != nullptr) {
            *this = TweenTarget(Ref<Object>(object));
        }
    }
    TweenTarget(Object& object) : TweenTarget(Ref<Object>(object)) {}
    template <std::derived_from<Object> T>
    TweenTarget(const Ref<T>& object) : object(Ref<Object>(object)), tracksObject(true) {
        key = static_cast<const void*>(this->object.Get());
    }
    static TweenTarget Key(const void* key) {
        TweenTarget target;
        target.key = key;
        return target;
    }

    const void* KeyPointer() const { return key; }
    bool TracksObject() const { return tracksObject; }
    // False once a tracked Object has been freed (or when it never was set).
    bool IsAlive() const { return !tracksObject || object.Get() != nullptr; }

private:
    const void* key = nullptr;
    Ref<Object> object;
    bool tracksObject = false;
};

// Names one tween or sequence in one Tweens: the pool slot with its generation.
struct TweenId {
    static constexpr uint32_t kNone = 0xffffffffu;
    uint32_t owner = kNone;
    uint32_t ownerGeneration = 0;
    uint32_t slot = 0;
    uint32_t generation = 0;

    friend bool operator==(const TweenId&, const TweenId&) = default;
};

// The controls shared by tweens and sequences. A handle is a small value that may be kept anywhere: once
// its tween has been killed (or its Tweens is gone) every method does nothing and IsActive() reads false.
template <class Self>
class TweenControls {
public:
    bool IsActive() const;
    bool IsPlaying() const;
    // At its end after forward play (it stays so with auto-kill off, until played again).
    bool IsComplete() const;
    // Seconds played since the start, the delay excluded and every loop included.
    float Elapsed() const;
    // Seconds of one run: a tween's duration (one loop), a sequence's total length.
    float Duration() const;

    // Plays on in the current direction; a tween that has reached the end it was heading for stays there.
    Self& Play();
    Self& Pause();
    Self& PlayForward();
    // Plays from where it stands back towards the start, where OnRewind fires.
    Self& PlayBackwards();
    // Back to the start value (the start read first stays) and playing forward, the delay counted again.
    Self& Restart();
    // Back to the start value, paused.
    Self& Rewind();
    // Jumps to the end value and fires OnUpdate and OnComplete; auto-kill then applies.
    Self& Complete();
    void Kill(bool complete = false);

    // On by default: a finished tween is killed. Off: it stays, complete, for playing back or restarting.
    Self& SetAutoKill(bool autoKill);
    // Seconds to wait before the first start; the start value is read when the delay is over.
    Self& SetDelay(float seconds);
    // Advances with real time instead of game time.
    Self& SetIgnoreTimeScale(bool ignore);

    // Callbacks are kept until replaced or the tween is killed; each may create, kill or re-target
    // tweens, this one included.
    Self& OnStart(std::function<void()> callback);
    Self& OnUpdate(std::function<void()> callback);
    Self& OnComplete(std::function<void()> callback);
    Self& OnRewind(std::function<void()> callback);

    TweenId Id() const { return id; }
    friend bool operator==(const TweenControls& a, const TweenControls& b) { return a.id == b.id; }

protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : id(id) {}

    Self& Me() { return static_cast<Self&>(*this); }

    TweenId id;
};

// A handle to a value tween: a getter and a setter run from a start to an end value over a duration of
// game seconds. Made by Tweens::Create; see TweenControls for how long it stays meaningful.
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    // The handle of a kept Id().
    explicit Tween(TweenId id) : TweenControls(id) {}

    // OutQuad by default. A curve maps normalised time to the eased fraction.
    Tween& SetEase(Ease ease);
    Tween& SetEase(const KeyCurve& curve);
    // count -1 loops for ever; placed in a sequence, such a tween runs once.
    Tween& SetLoops(int count, LoopMode mode = LoopMode::Restart);

    // Re-targeting: each restarts the tween from its start value. A value of another type than the
    // tween's does nothing; a duration below 0 keeps the current one.
    template <TweenValue T>
    Tween& ChangeStartValue(T start, float duration = -1.0f);
    template <TweenValue T>
    Tween& ChangeEndValue(T end, float duration = -1.0f);
    template <TweenValue T>
    Tween& ChangeValues(T start, T end, float duration = -1.0f);
};

} // namespace rimshot
