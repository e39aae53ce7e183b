#pragma once

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/core/RecycledMemory.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace rimshot {

struct RoutineTask;

// A frame routine: a coroutine that waits with co_await NextFrame(), Seconds(t), RealSeconds(t),
// Until(predicate) or another Routine. Started by Routines::Start (or Component::StartRoutine), which runs
// it at once up to its first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    // A finished routine stays suspended at its end and hands its chain back to its parent; whoever
    // resumed it (the parent's co_await or Routines) goes on with the parent. No coroutine resumes another
    // from its own suspension, so the hand-over needs no tail calls.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        coro::coroutine_handle<> parent;
        // A routine's frame is made at each start; its memory is reused.
        RIMSHOT_RECYCLED_MEMORY

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept { std::terminate(); }
    };

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it nested, at once up to its first wait; the awaiting one goes on when it ends
    // (at once, if it ended without waiting).
    bool await_ready() const noexcept { return !handle || handle.done(); }
    bool await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

    Handle Release() {
        Handle released = handle;
        handle = {};
        return released;
    }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until };

// One running routine with its nested chain; pooled by Routines.
struct RoutineTask {
    Routine::Handle root;
    coro::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double waitUntil = 0.0;
    long waitFrame = 0;
    std::function<bool()> until;
    Ref<Object> owner;
    bool hasOwner = false;
    uint32_t generation = 0;
    bool active = false;
    bool finished = false;
    bool running = false;
    bool stopRequested = false;
    const Time* time = nullptr;
};

// Names one started routine; safe to keep after the routine has ended.
struct RoutineHandle {
    RoutineTask* task = nullptr;
    uint32_t generation = 0;
    bool IsRunning() const { return task != nullptr && task->generation == generation && task->active; }
};

struct WaitAwaiter {
    WaitKind kind;
    double amount = 0.0;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0.0, {}};
}
// Resumes in the first later frame at which this many seconds of game time have passed.
inline WaitAwaiter Seconds(double seconds) {
    return {WaitKind::GameSeconds, seconds, {}};
}
// The same in real (unscaled) time.
inline WaitAwaiter RealSeconds(double seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
// Resumes in the first later frame at which the predicate holds.
inline WaitAwaiter Until(std::function<bool()> predicate) {
    return {WaitKind::Until, 0.0, std::move(predicate)};
}

// Runs the scene's routines. Main thread only.
class Routines {
public:
    explicit Routines(const Time& time) : time(time) {}
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Runs the routine up to its first wait; owner (may be null) names whose routines it counts among.
    RoutineHandle Start(Routine routine, const Object* owner);
    void Stop(RoutineHandle handle);
    void StopAll(const Object* owner);
    void StopEverything();

    // The frame step: resumes every routine whose wait is over.
    void ResumeDue();
    int RunningCount() const;

private:
    RoutineTask* Acquire();
    void StopTask(RoutineTask& task);
    void Finish(RoutineTask& task);
    void RunUntilSuspended(RoutineTask& task);
    bool IsDue(const RoutineTask& task) const;
    void Compact();

    const Time& time;
    std::vector<std::unique_ptr<RoutineTask>> pool;
    std::vector<RoutineTask*> freeTasks;
    std::vector<RoutineTask*> running;
    int iterating = 0;
};

} // namespace rimshot
