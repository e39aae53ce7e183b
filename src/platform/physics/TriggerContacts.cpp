#include "platform/physics/TriggerContacts.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

namespace rimshot {

namespace {

// Enough for a busy screen; the buffers grow past this once and then stay.
constexpr size_t kReservedPairs = 256;

} // namespace

TriggerContacts::TriggerContacts() {
    pairs.reserve(kReservedPairs);
    began.reserve(kReservedPairs);
}

bool TriggerContacts::SlotsOf(b2Contact& contact, SlotPair& slots) {
    slots.a = SlotOf(contact.GetFixtureA()->GetUserData().pointer);
    slots.b = SlotOf(contact.GetFixtureB()->GetUserData().pointer);
    return slots.a != kNoSlot && slots.b != kNoSlot && slots.a != slots.b;
}

TriggerContacts::PairTouch* TriggerContacts::Find(uint32_t a, uint32_t b) {
    const uint32_t low = std::min(a, b);
    const uint32_t high = std::max(a, b);
    for (PairTouch& pair : pairs) {
        if (pair.low == low && pair.high == high) {
            return &pair;
        }
    }
    return nullptr;
}

void TriggerContacts::BeginContact(b2Contact* contact) {
    SlotPair slots;
    if (!SlotsOf(*contact, slots)) {
        return;
    }
    if (PairTouch* pair = Find(slots.a, slots.b)) {
        // Still known: it touched in the last step or lost its fixtures since (a rebuilt shape), so this
        // is not a new overlap.
        ++pair->touchingFixtures;
        return;
    }
    pairs.push_back({std::min(slots.a, slots.b), std::max(slots.a, slots.b), 1, false});
    began.push_back(slots);
}

void TriggerContacts::EndContact(b2Contact* contact) {
    SlotPair slots;
    if (!SlotsOf(*contact, slots)) {
        return;
    }
    // The pair stays until after the next step, so that a shape rebuilt between steps or a segment
    // handing over to the next one within a step is not taken for a new overlap.
    if (PairTouch* pair = Find(slots.a, slots.b); pair != nullptr && pair->touchingFixtures > 0) {
        --pair->touchingFixtures;
    }
}

bool TriggerContacts::TakeUnreported(PairTouch& pair) {
    if (pair.reported || pair.touchingFixtures == 0) {
        return false;
    }
    pair.reported = true;
    return true;
}

void TriggerContacts::ForgetSeparated() {
    std::erase_if(pairs, [](const PairTouch& pair) { return pair.touchingFixtures == 0; });
}

void TriggerContacts::ForgetSlot(uint32_t slot) {
    // Entries in `began` that name the slot find no pair any more and are skipped.
    std::erase_if(pairs, [slot](const PairTouch& pair) { return pair.low == slot || pair.high == slot; });
}

int TriggerContacts::TouchingPairCount() const {
    return static_cast<int>(std::count_if(pairs.begin(), pairs.end(),
                                          [](const PairTouch& pair) { return pair.touchingFixtures > 0; }));
}

} // namespace rimshot
