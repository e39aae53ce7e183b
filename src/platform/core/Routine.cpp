/*
 * Runs coroutines frame by frame. Start takes over a coroutine's frame, binds it to a pooled task
 * and runs it to its first wait, where WaitAwaiter records what is awaited and which coroutine to
 * resume. ResumeDue later resumes the innermost coroutine of each task that is due; when a nested
 * one ends, the task's leaf moves back to its parent. An ended task stays in the running list
 * until Compact moves it to the free list.
 */
#include "platform/core/Routine.h"

#include <algorithm>

namespace rimshot {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    // Start empties its Routine through Release, so this destroys frames that were never started
    // or were awaited. An awaited temporary lives in the awaiting coroutine's frame and goes with
    // it.
    if (handle) {
        handle.destroy();
    }
}

bool Routine::await_suspend(Handle awaiting) noexcept {
    RoutineTask* task = awaiting.promise().task;
    handle.promise().task = task;
    handle.promise().parent = awaiting;
    // A wait further down overwrites leaf; an end without waiting sets it back to the awaiting
    // routine through FinalAwaiter.
    task->leaf = handle;
    handle.resume();
    return !handle.done(); // ended without waiting: the awaiting routine goes on without suspending
}

void Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.parent) {
        promise.task->leaf = promise.parent;
    } else {
        promise.task->finished = true;
    }
}

void WaitAwaiter::await_suspend(Routine::Handle waiting) noexcept {
    RoutineTask* task = waiting.promise().task;
    task->leaf = waiting;
    task->wait = kind;
    // At frame 10 and game time 2.0, Seconds(0.5) stores waitFrame 10 and waitUntil 2.5: it
    // resumes in frame 11 or later, once time reaches 2.5.
    task->waitFrame = task->time->frameCount;
    switch (kind) {
    case WaitKind::GameSeconds:
        task->waitUntil = task->time->time + amount;
        break;
    case WaitKind::RealSeconds:
        task->waitUntil = task->time->unscaledTime + amount;
        break;
    case WaitKind::Until:
        task->until = std::move(until);
        break;
    default:
        break;
    }
}

Routines::~Routines() {
    StopEverything();
}

RoutineTask* Routines::Acquire() {
    if (freeTasks.empty()) {
        pool.push_back(std::make_unique<RoutineTask>());
        // Every task may end up free at once: room for them all (grown with the pool), so ending one never
        // allocates.
        freeTasks.reserve(pool.capacity());
        return pool.back().get();
    }
    RoutineTask* task = freeTasks.back();
    freeTasks.pop_back();
    return task;
}

RoutineHandle Routines::Start(Routine routine, const Object* owner) {
    Routine::Handle root = routine.Release();
    if (!root) {
        return {};
    }
    RoutineTask* task = Acquire();
    task->root = root;
    task->leaf = root;
    task->wait = WaitKind::None;
    task->owner = Ref<Object>(const_cast<Object*>(owner));
    task->hasOwner = owner != nullptr;
    task->active = true;
    task->finished = false;
    task->stopRequested = false;
    task->time = &time;
    root.promise().task = task;
    running.push_back(task);
    // Takes the generation before the first run: a routine that ends at once raises it in Finish,
    // and this handle then reports not running.
    RoutineHandle handle{task, task->generation};
    RunUntilSuspended(*task);
    return handle;
}

void Routines::RunUntilSuspended(RoutineTask& task) {
    task.running = true;
    // A nested routine that ends here has handed the chain to its parent, which goes on in turn.
    coro::coroutine_handle<> resumed;
    do {
        resumed = task.leaf;
        // If A awaits B and B ends here, leaf is A again and the loop resumes A. If A then awaits
        // C and C waits, A is not done and the loop stops with C as leaf.
        resumed.resume();
    } while (resumed.done() && !task.finished);
    task.running = false;
    if (task.finished || task.stopRequested) {
        Finish(task);
    }
}

void Routines::Finish(RoutineTask& task) {
    task.active = false;
    // Older handles keep the old number, so they stay not running even after the task is reused.
    ++task.generation;
    task.until = nullptr;
    // Destroying the root frame destroys the nested routines it is awaiting.
    Routine::Handle root = task.root;
    task.root = {};
    task.leaf = {};
    if (root) {
        root.destroy();
    }
    task.owner.Reset();
    if (iterating == 0) {
        Compact();
    }
}

void Routines::StopTask(RoutineTask& task) {
    if (!task.active) {
        return;
    }
    if (task.running) {
        task.stopRequested = true; // the frame is on the stack; it ends when it next waits
        return;
    }
    Finish(task);
}

void Routines::Stop(RoutineHandle handle) {
    if (handle.IsRunning()) {
        StopTask(*handle.task);
    }
}

void Routines::StopAll(const Object* owner) {
    ++iterating;
    for (RoutineTask* task : running) {
        // hasOwner leaves out routines started without an owner, even for StopAll(nullptr).
        if (task->active && task->hasOwner && task->owner.Get() == owner) {
            StopTask(*task);
        }
    }
    --iterating;
    Compact();
}

void Routines::StopEverything() {
    ++iterating;
    for (RoutineTask* task : running) {
        StopTask(*task);
    }
    --iterating;
    Compact();
}

bool Routines::IsDue(const RoutineTask& task) const {
    if (time.frameCount <= task.waitFrame) {
        return false; // a wait begun in this frame ends in a later frame at the earliest
    }
    switch (task.wait) {
    case WaitKind::GameSeconds:
        return time.time >= task.waitUntil;
    case WaitKind::RealSeconds:
        return time.unscaledTime >= task.waitUntil;
    case WaitKind::Until:
        return !task.until || task.until();
    default:
        return true;
    }
}

void Routines::ResumeDue() {
    ++iterating;
    const size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask* task = running[i];
        if (task->active && !task->running && IsDue(*task)) {
            // Cleared before the resume, since the routine may store the predicate of its next
            // wait here.
            task->until = nullptr;
            RunUntilSuspended(*task);
        }
    }
    --iterating;
    Compact();
}

void Routines::Compact() {
    // remove_if keeps the order of the active tasks and tests each task once, so an ended one
    // enters the free list once.
    auto ended = std::remove_if(running.begin(), running.end(), [this](RoutineTask* task) {
        if (task->active) {
            return false;
        }
        freeTasks.push_back(task);
        return true;
    });
    running.erase(ended, running.end());
}

int Routines::RunningCount() const {
    return static_cast<int>(
        std::count_if(running.begin(), running.end(), [](RoutineTask* t) { return t->active; }));
}

} // namespace rimshot
