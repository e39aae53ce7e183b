#pragma once

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

namespace rimshot {

// Keeps count of which collider pairs touch, fed by Box2D's contact callbacks, and hands out each pair
// once when it begins to overlap. Colliders are known by their slot in the PhysicsWorld. A pair counts as
// overlapping while any of its fixture pairs touch (an edge collider has one fixture per segment); it is
// handed out again only after a step in which none touched, or after one of its colliders left the world
// (disabled or destroyed). Owned by one PhysicsWorld.
class TriggerContacts final : public b2ContactListener {
public:
    static constexpr uint32_t kNoSlot = 0xffffffffu;

    TriggerContacts();

    // Fixture user data holds slot + 1, so that 0 stays "not ours".
    static uintptr_t UserDataFor(uint32_t slot) { return static_cast<uintptr_t>(slot) + 1; }
    static uint32_t SlotOf(uintptr_t userData) {
        return userData == 0 ? kNoSlot : static_cast<uint32_t>(userData - 1);
    }

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Calls deliver(slotA, slotB) for every pair that began to overlap in the last step, in the order
    // Box2D found them, then forgets pairs that no longer touch. deliver may enable, disable or destroy
    // colliders.
    template <class Deliver>
    void DeliverNewPairs(Deliver&& deliver) {
        for (size_t i = 0; i < began.size(); ++i) {
            if (PairTouch* pair = Find(began[i].a, began[i].b); pair != nullptr && TakeUnreported(*pair)) {
                deliver(began[i].a, began[i].b);
            }
        }
        began.clear();
        ForgetSeparated();
    }

    // A collider left the world: its pairs go, so that a collider taking the slot starts afresh.
    void ForgetSlot(uint32_t slot);
    int TouchingPairCount() const;

private:
    struct SlotPair {
        uint32_t a;
        uint32_t b;
    };
    struct PairTouch {
        uint32_t low;
        uint32_t high;
        int touchingFixtures;
        bool reported;
    };

    static bool SlotsOf(b2Contact& contact, SlotPair& slots);
    PairTouch* Find(uint32_t a, uint32_t b);
    static bool TakeUnreported(PairTouch& pair);
    void ForgetSeparated();

    std::vector<PairTouch> pairs;
    std::vector<SlotPair> began; // pairs whose first fixture began touching in this step
};

} // namespace rimshot
