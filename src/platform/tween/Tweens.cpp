/*
 * Owns the pooled records and their lifetime, and runs the per-frame pass over them. Acquire takes
 * a slot and lists it as running, Advance steps the listed tweens, and Discard makes a record
 * stale at once but only queues its slot. The slot is cleared and handed out again when the
 * outermost CallScope closes, so no callback is destroyed while it runs. Handles reach a record
 * through a process-wide registry and then the pool, with a generation checked at both levels.
 */
#include "platform/tween/Tweens.h"

#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace rimshot {

namespace {

// Every live Tweens by slot and generation, so that a handle outliving its Tweens reads inactive.
struct Registry {
    // Indexed by registry slot, in step with generations; null while no Tweens holds the slot.
    std::vector<Tweens*> instances;
    // Moved on when a Tweens is destroyed, so ids made by the previous holder of the slot no
    // longer match.
    std::vector<uint32_t> generations;
    std::vector<uint32_t> freeSlots;
};

// Built on first use, from within a Tweens constructor at the latest. A Tweens with static storage
// is therefore destroyed before the registry it has to sign out of.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

uint32_t NextGeneration(uint32_t generation) {
    // Generation 0 means "none" in handles and links.
    return generation + 1 == 0 ? 1 : generation + 1;
}

template <TweenValue T>
Tween CreateValue(Tweens& tweens, bool playing, std::function<T()> getter, std::function<void(T)> setter,
                  T end, float duration, const TweenTarget& target) {
    TweenEngine engine(tweens);
    // The getter is not called here: the start value is read by Begin, after any delay. Until then
    // startValue is just the zero of a cleared record.
    TweenRecord& record = engine.Acquire(TweenKind::Value, target, playing);
    record.access.emplace<ValueAccess<T>>(ValueAccess<T>{std::move(getter), std::move(setter)});
    record.endValue = ToVec4(end);
    // Written as a comparison so that a NaN duration becomes 0 as well as a negative one.
    record.duration = duration > 0.0f ? duration : 0.0f;
    return Tween(engine.IdOf(record));
}

} // namespace

float TweenRecord::TotalLength() const {
    if (kind == TweenKind::Sequence) {
        return duration;
    }
    // Tested before the endless case, so an endless tween without a duration ends in its first
    // step instead of running for ever.
    if (duration <= 0.0f) {
        return 0.0f;
    }
    if (loops < 0) {
        return std::numeric_limits<float>::infinity();
    }
    return duration * static_cast<float>(std::max(loops, 1));
}

// Slot and generation must survive the reset: Discard has already moved the generation on, and
// going back to 1 would let old handles match again. The vectors are emptied and moved back in to
// spare a new allocation.
void TweenRecord::ClearForReuse() {
    std::vector<SequenceStep> keptSteps = std::move(steps);
    keptSteps.clear();
    KeyCurve keptCurve = std::move(curve);
    keptCurve.Clear();
    const uint32_t keptSlot = slot;
    const uint32_t keptGeneration = generation;
    *this = TweenRecord();
    steps = std::move(keptSteps);
    curve = std::move(keptCurve);
    slot = keptSlot;
    generation = keptGeneration;
}

TweenEngine::CallScope::~CallScope() {
    // Only the outermost scope releases; an inner one ending inside a callback leaves the queue
    // for it.
    if (--tweens.callDepth == 0 && !tweens.pendingRelease.empty()) {
        TweenEngine(tweens).ReleasePending();
    }
}

TweenEngine::Found TweenEngine::Find(const TweenId& id) {
    const Registry& registry = TheRegistry();
    // A default handle has kNone as its owner, which lies beyond the registry's size and stops
    // here. The generation test rejects handles whose Tweens is gone, even when another one now
    // uses the slot.
    if (id.owner >= registry.instances.size() || registry.generations[id.owner] != id.ownerGeneration) {
        return {};
    }
    Tweens* tweens = registry.instances[id.owner];
    if (tweens == nullptr || id.slot >= tweens->pool.size()) {
        return {};
    }
    TweenRecord& record = *tweens->pool[id.slot];
    if (!record.IsCurrent(id.generation)) {
        return {};
    }
    return {tweens, &record};
}

// Sets only what differs from a fresh record, relying on ReleasePending having cleared reused
// slots. The caller fills in the rest.
TweenRecord& TweenEngine::Acquire(TweenKind kind, const TweenTarget& target, bool playing) {
    uint32_t slot;
    if (!tweens.freeSlots.empty()) {
        slot = tweens.freeSlots.back();
        tweens.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(tweens.pool.size());
        // Each record has its own allocation, so references to it stay valid when a callback
        // creates tweens and the pool grows.
        tweens.pool.push_back(std::make_unique<TweenRecord>());
        tweens.pool.back()->slot = slot;
    }
    TweenRecord& record = *tweens.pool[slot];
    record.active = true;
    record.kind = kind;
    record.target = target;
    record.playing = playing;
    // Tweens later placed in a sequence stay in this list: Advance passes over them, but KillAll
    // and KillTarget still find them.
    tweens.running.push_back({slot, record.generation});
    ++tweens.activeCount;
    return record;
}

// Takes the generation as it is now, so the id has to be made while the record is alive.
TweenId TweenEngine::IdOf(const TweenRecord& record) const {
    return {tweens.registrySlot, tweens.registryGeneration, record.slot, record.generation};
}

// Like Find, but within this pool. It gives null for an unset link or a tween that has since been
// killed.
TweenRecord* TweenEngine::At(RecordLink link) const {
    if (!link.IsSet() || link.slot >= tweens.pool.size()) {
        return nullptr;
    }
    TweenRecord& record = *tweens.pool[link.slot];
    return record.IsCurrent(link.generation) ? &record : nullptr;
}

void TweenEngine::Advance(float gameDelta, float realDelta) {
    if (tweens.advancing) {
        return; // a callback advancing the clock again would step tweens twice in one frame
    }
    tweens.advancing = true;
    {
        CallScope scope(tweens);
        // Tweens made during this step join the list behind this count and wait for the next Advance.
        const size_t count = tweens.running.size();
        for (size_t i = 0; i < count; ++i) {
            // Copied, since a callback creating tweens can reallocate the list during the step.
            const Tweens::RunningEntry entry = tweens.running[i];
            TweenRecord& record = *tweens.pool[entry.slot];
            if (!record.IsCurrent(entry.generation)) {
                continue;
            }
            // A freed target is noticed here even for paused and placed tweens, before any setter
            // could be called for it.
            if (!record.target.IsAlive()) {
                Discard(record);
                continue;
            }
            // A placed tween gets its time from its sequence; stepping it here too would advance
            // it twice.
            if (record.parent.IsSet() || !record.playing) {
                continue;
            }
            Step(record, record.ignoreTimeScale ? realDelta : gameDelta);
        }
    }
    // Stale entries are dropped only after the loop, because removing them earlier would shift the
    // indices it runs on. An entry from before a slot was reused fails the generation test while
    // the new entry stays.
    std::erase_if(tweens.running, [this](const Tweens::RunningEntry& entry) {
        return !tweens.pool[entry.slot]->IsCurrent(entry.generation);
    });
    tweens.advancing = false;
}

// Returns how many kills it made itself. Tweens that an earlier kill already took along, such as
// those of a killed sequence, fail the IsCurrent test and are not counted.
template <class Matches>
int TweenEngine::KillMatching(Matches matches, bool complete) {
    CallScope scope(tweens);
    int killed = 0;
    // Tweens that completing callbacks make meanwhile are not among those asked for.
    const size_t count = tweens.running.size();
    for (size_t i = 0; i < count; ++i) {
        const Tweens::RunningEntry entry = tweens.running[i];
        TweenRecord& record = *tweens.pool[entry.slot];
        if (record.IsCurrent(entry.generation) && matches(record)) {
            Kill(record, complete);
            ++killed;
        }
    }
    return killed;
}

void TweenEngine::Discard(TweenRecord& record) {
    if (!record.active) {
        return;
    }
    CallScope scope(tweens); // released when it ends, unless user code is running further out
    // Taken before the generation moves on, since the placed tweens' parent links carry the old
    // one.
    const RecordLink self = LinkOf(record);
    // Cleared before the placed tweens are visited, so a second Discard of this record returns at
    // once and its slot is queued only once.
    record.active = false;
    record.playing = false;
    record.generation = NextGeneration(record.generation);
    --tweens.activeCount;
    // A sequence's tweens cannot play without it.
    for (const SequenceStep& step : record.steps) {
        // The link back is checked too, so a tween that no longer names this sequence as its
        // parent is left running.
        if (TweenRecord* placed = At(step.tween); placed != nullptr && placed->parent.slot == self.slot &&
                                                  placed->parent.generation == self.generation) {
            Discard(*placed);
        }
    }
    tweens.pendingRelease.push_back(record.slot);
}

void TweenEngine::ReleasePending() {
    // Clearing destroys callbacks, whose captures may in turn kill tweens: those join this same loop.
    CallScope scope(tweens);
    while (!tweens.pendingRelease.empty()) {
        const uint32_t slot = tweens.pendingRelease.back();
        // Taken off the queue before clearing, because destroying captures can add further slots
        // to it.
        tweens.pendingRelease.pop_back();
        tweens.pool[slot]->ClearForReuse();
        // Freed only once cleared, so a tween created by a destructor during the clearing cannot
        // be given this slot.
        tweens.freeSlots.push_back(slot);
    }
}

Tweens::Tweens() {
    Registry& registry = TheRegistry();
    if (registry.freeSlots.empty()) {
        registrySlot = static_cast<uint32_t>(registry.instances.size());
        registry.instances.push_back(nullptr);
        registry.generations.push_back(1);
    } else {
        registrySlot = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    }
    registry.instances[registrySlot] = this;
    // A reused slot already carries the generation its last holder's destructor moved on to.
    registryGeneration = registry.generations[registrySlot];
}

// Signs out before the members are destroyed, so callbacks torn down with the pool find their
// handles inactive instead of reaching into a half-destroyed object.
Tweens::~Tweens() {
    Registry& registry = TheRegistry();
    registry.instances[registrySlot] = nullptr;
    registry.generations[registrySlot] = NextGeneration(registry.generations[registrySlot]);
    registry.freeSlots.push_back(registrySlot);
}

// The four overloads differ only in value type. autoPlayTweens is read at creation, so changing it
// later leaves existing tweens as they are.
Tween Tweens::Create(std::function<float()> getter, std::function<void(float)> setter, float end,
                     float duration, TweenTarget target) {
    return CreateValue(*this, autoPlayTweens, std::move(getter), std::move(setter), end, duration, target);
}

Tween Tweens::Create(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                     float duration, TweenTarget target) {
    return CreateValue(*this, autoPlayTweens, std::move(getter), std::move(setter), end, duration, target);
}

Tween Tweens::Create(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                     float duration, TweenTarget target) {
    return CreateValue(*this, autoPlayTweens, std::move(getter), std::move(setter), end, duration, target);
}

Tween Tweens::Create(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                     float duration, TweenTarget target) {
    return CreateValue(*this, autoPlayTweens, std::move(getter), std::move(setter), end, duration, target);
}

// Gets no getter or setter, which is why re-targeting a sequence has no effect. Whether it starts
// playing follows its own setting, apart from that of plain tweens.
Sequence Tweens::CreateSequence(TweenTarget target) {
    TweenEngine engine(*this);
    return Sequence(engine.IdOf(engine.Acquire(TweenKind::Sequence, target, autoPlaySequences)));
}

void Tweens::Advance(float gameDeltaSeconds, float realDeltaSeconds) {
    TweenEngine(*this).Advance(gameDeltaSeconds, realDeltaSeconds);
}

int Tweens::KillTarget(const Object* target, bool complete) {
    // The key kept by TweenTarget is the address of the Object part, so going through an Object
    // pointer gives the same address even when the derived class places that part elsewhere.
    return KillTarget(static_cast<const void*>(target), complete);
}

int Tweens::KillTarget(const void* key, bool complete) {
    if (key == nullptr) {
        return 0; // tweens without a target are not "the tweens of null"
    }
    return TweenEngine(*this).KillMatching(
        [key](const TweenRecord& record) { return record.target.KeyPointer() == key; }, complete);
}

int Tweens::KillAll(bool complete) {
    // Sequences and the tweens placed in them match alike. With complete set, callbacks run on the
    // way, and tweens they create survive.
    return TweenEngine(*this).KillMatching([](const TweenRecord&) { return true; }, complete);
}

} // namespace rimshot
