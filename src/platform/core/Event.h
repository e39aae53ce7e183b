#pragma once

#include "platform/core/Assert.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace rimshot {

// Identifies one handler so that it can be removed again: either an (object, member function) pair or a
// token handed out by Add.
struct HandlerKey {
    const void* object = nullptr;
    unsigned char method[sizeof(void(HandlerKey::*)()) * 2] = {};
    uint64_t token = 0;

    friend bool operator==(const HandlerKey& a, const HandlerKey& b) {
        return a.object == b.object && a.token == b.token &&
               std::memcmp(a.method, b.method, sizeof a.method) == 0;
    }
};

template <class C, class M>
HandlerKey MakeHandlerKey(const C* object, M method) {
    static_assert(sizeof(M) <= sizeof(HandlerKey::method));
    HandlerKey key;
    key.object = object;
    std::memcpy(key.method, &method, sizeof(M));
    return key;
}

// The handler list shared by Event and PredicateEvent. Firing sees the handlers as they were when it
// began (a snapshot): handlers added meanwhile wait for the next firing, handlers removed meanwhile still
// run this time. The snapshot is kept by version stamps, so firing allocates nothing.
template <class R, class... Args>
class HandlerList {
public:
    using Function = std::function<R(Args...)>;

    HandlerKey Add(Function function) {
        HandlerKey key;
        key.token = ++nextToken;
        Insert(key, std::move(function));
        return key;
    }

    // Binds a member function. A scene object or component is held by a Ref: once it has been freed its
    // handler is skipped (a predicate event answers as if it were absent) and dropped. Anything else is
    // held by its address, so it must outlive the event or remove its handler first.
    template <class C>
    void Add(C* object, R (C::*method)(Args...)) {
        RIMSHOT_ASSERT(object != nullptr, "a member function bound to no object");
        const HandlerKey key = MakeHandlerKey(object, method);
        if constexpr (std::is_base_of_v<Object, C>) {
            const Ref<C> target(object);
            Insert(
                key,
                [target, method](Args... args) -> R {
                    return (target.Get()->*method)(std::forward<Args>(args)...);
                },
                target);
        } else {
            Insert(key, [object, method](Args... args) -> R {
                return (object->*method)(std::forward<Args>(args)...);
            });
        }
    }

    // Removes the most recently added handler with this identity, as a delegate's -= would. The object
    // is only compared, never read: removing after the target has been freed is safe and finds nothing,
    // as its handler has been dropped.
    bool Remove(const HandlerKey& key) {
        for (size_t i = Size(); i-- > 0;) {
            Entry& entry = (*entries)[i];
            if (IsLive(entry) && entry.key == key) {
                entry.removedAt = ++version;
                Compact();
                return true;
            }
        }
        return false;
    }

    template <class C>
    bool Remove(const C* object, R (C::*method)(Args...)) {
        return Remove(MakeHandlerKey(object, method));
    }

    void Clear() {
        for (size_t i = 0; i < Size(); ++i) {
            Entry& entry = (*entries)[i];
            if (entry.removedAt == kAlive) {
                entry.removedAt = version + 1;
            }
        }
        ++version;
        Compact();
    }

    // Handlers that would run at the next firing.
    int Count() const {
        int count = 0;
        if (!entries) {
            return count;
        }
        for (const Entry& entry : *entries) {
            count += IsLive(entry) ? 1 : 0;
        }
        return count;
    }

    bool Contains(const HandlerKey& key) const {
        if (!entries) {
            return false;
        }
        for (const Entry& entry : *entries) {
            if (IsLive(entry) && entry.key == key) {
                return true;
            }
        }
        return false;
    }

protected:
    // Calls every handler of the snapshot; visit receives each result.
    template <class Visit>
    void Invoke(Visit&& visit, Args... args) {
        const uint64_t snapshot = version;
        const size_t count = Size();
        ++firing;
        for (size_t i = 0; i < count; ++i) {
            // A deque keeps this reference valid while a handler adds handlers.
            const Entry& entry = (*entries)[i];
            if (entry.addedAt <= snapshot && entry.removedAt > snapshot && !TargetGone(entry)) {
                const Function& function = entry.function;
                if constexpr (std::is_void_v<R>) {
                    function(args...);
                } else {
                    visit(function(args...));
                }
            }
        }
        --firing;
        Compact();
    }

private:
    static constexpr uint64_t kAlive = ~uint64_t{0};

    struct Entry {
        HandlerKey key;
        Function function;
        Ref<Object> target; // set when the handler is bound to a scene object or component
        uint64_t addedAt;
        uint64_t removedAt;
    };

    static bool TargetGone(const Entry& entry) { return entry.target.IsSet() && !entry.target; }
    static bool IsLive(const Entry& entry) { return entry.removedAt == kAlive && !TargetGone(entry); }

    void Insert(const HandlerKey& key, Function function, Ref<Object> target = {}) {
        if (!entries) {
            entries.emplace();
        }
        entries->push_back({key, std::move(function), target, ++version, kAlive});
    }

    // Drops removed handlers and those whose target has gone, unless a firing is walking the list.
    void Compact() {
        if (firing > 0 || !entries) {
            return;
        }
        std::erase_if(*entries, [](const Entry& entry) { return !IsLive(entry); });
    }

    size_t Size() const { return entries ? entries->size() : 0; }

    // Made at the first handler: an empty deque already allocates, and most events of a freshly made
    // object never get one.
    std::optional<std::deque<Entry>> entries;
    uint64_t version = 0;
    uint64_t nextToken = 0;
    int firing = 0;
};

// A notification with any number of handlers.
template <class... Args>
class Event : public HandlerList<void, Args...> {
public:
    void Invoke(Args... args) {
        HandlerList<void, Args...>::Invoke([] {}, args...);
    }
};

// An event whose handlers answer yes or no; the answer is the last handler's (false with none).
template <class... Args>
class PredicateEvent : public HandlerList<bool, Args...> {
public:
    bool Invoke(Args... args) {
        bool answer = false;
        HandlerList<bool, Args...>::Invoke([&answer](bool result) { answer = result; }, args...);
        return answer;
    }
};

} // namespace rimshot
