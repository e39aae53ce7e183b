#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Scene.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/BodyPlacement.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TriggerContacts.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace rimshot {

namespace {

// Every fixture is a sensor, so the solver has nothing to resolve; these only bound its work.
constexpr int kVelocityIterations = 1;
constexpr int kPositionIterations = 1;

constexpr size_t kReservedColliders = 256;

// One entry per scene that has a world. The Ref reads empty once the scene is gone (the world's object
// is freed with it), so a new scene at the same address never finds the old world.
std::vector<std::pair<const Scene*, Ref<PhysicsWorld>>>& WorldsByScene() {
    static std::vector<std::pair<const Scene*, Ref<PhysicsWorld>>> worlds;
    return worlds;
}

} // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : subscribedScene(&scene), contacts(std::make_unique<TriggerContacts>()),
      world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    world->SetAllowSleeping(false);
    world->SetContactListener(contacts.get());
    colliderSlots.reserve(kReservedColliders);
    bodies.reserve(kReservedColliders);
    scene.OnFixedStep.Add(this, &PhysicsWorld::Step);
}

PhysicsWorld::~PhysicsWorld() {
    TearDown();
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    auto& worlds = WorldsByScene();
    std::erase_if(worlds, [](const auto& entry) { return !entry.second; });
    for (const auto& [owner, found] : worlds) {
        if (owner == &scene) {
            return *found;
        }
    }
    SceneObject& holder = scene.CreateObject("PhysicsWorld");
    scene.KeepAcrossLoads(holder);
    PhysicsWorld& made = holder.AddComponent<PhysicsWorld>(scene);
    worlds.emplace_back(&scene, Ref<PhysicsWorld>(made));
    return made;
}

void PhysicsWorld::OnDestroy() {
    TearDown();
}

void PhysicsWorld::TearDown() {
    if (world == nullptr) {
        return;
    }
    // Colliders and bodies that outlive the world must not reach into it.
    for (const Ref<Collider>& entry : colliderSlots) {
        if (Collider* collider = entry.Get()) {
            collider->ForgetWorld();
        }
    }
    for (const Ref<Body2D>& entry : bodies) {
        if (Body2D* body = entry.Get()) {
            body->ForgetWorld();
        }
    }
    colliderSlots.clear();
    freeSlots.clear();
    bodies.clear();
    world->SetContactListener(nullptr);
    world.reset();
    subscribedScene->OnFixedStep.Remove(this, &PhysicsWorld::Step);
}

// ---- membership ----

uint32_t PhysicsWorld::AddCollider(Collider& collider) {
    if (!freeSlots.empty()) {
        const uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        colliderSlots[slot] = Ref<Collider>(collider);
        return slot;
    }
    colliderSlots.emplace_back(collider);
    return static_cast<uint32_t>(colliderSlots.size() - 1);
}

void PhysicsWorld::RemoveCollider(uint32_t slot) {
    if (slot >= colliderSlots.size()) {
        return;
    }
    colliderSlots[slot].Reset();
    freeSlots.push_back(slot);
    contacts->ForgetSlot(slot);
}

void PhysicsWorld::AddBody(Body2D& body) {
    bodies.emplace_back(body);
}

void PhysicsWorld::RemoveBody(Body2D& body) {
    const Ref<Body2D> gone(body);
    std::erase(bodies, gone);
}

Collider* PhysicsWorld::ColliderInSlot(uint32_t slot) const {
    return slot < colliderSlots.size() ? colliderSlots[slot].Get() : nullptr;
}

Collider* PhysicsWorld::ColliderOf(b2Fixture& fixture) const {
    return ColliderInSlot(TriggerContacts::SlotOf(fixture.GetUserData().pointer));
}

int PhysicsWorld::BodyCount() const {
    return world != nullptr ? world->GetBodyCount() : 0;
}

int PhysicsWorld::TouchingPairCount() const {
    return contacts->TouchingPairCount();
}

// ---- stepping ----

void PhysicsWorld::Step(float deltaTime) {
    if (world == nullptr) {
        return;
    }
    FollowTransforms();
    world->Step(deltaTime, kVelocityIterations, kPositionIterations);
    // Box2D is unlocked again: handlers may change the scene and the world.
    contacts->DeliverNewPairs([this](uint32_t a, uint32_t b) { Deliver(a, b); });
}

void PhysicsWorld::FollowTransforms() {
    // Bodies first: a collider on a body only checks its shape, the body carries it.
    for (const Ref<Body2D>& entry : bodies) {
        if (Body2D* body = entry.Get()) {
            body->FollowTransform();
        }
    }
    for (const Ref<Collider>& entry : colliderSlots) {
        if (Collider* collider = entry.Get()) {
            collider->FollowTransform();
        }
    }
}

bool PhysicsWorld::CanHear(const Collider& collider) {
    return collider.IsActiveAndEnabled() && collider.IsInWorld() && !collider.Owner().IsDestroyRequested();
}

void PhysicsWorld::Deliver(uint32_t slotA, uint32_t slotB) {
    Collider* a = ColliderInSlot(slotA);
    Collider* b = ColliderInSlot(slotB);
    if (a == nullptr || b == nullptr) {
        return;
    }
    TellObject(*a, *b);
    TellObject(*b, *a);
}

void PhysicsWorld::TellObject(Collider& receiver, Collider& other) {
    // Every component hears it, enabled or not, so that one can switch itself on in response. A handler
    // that destroys or disables either side ends the delivery of this pair.
    const Ref<Collider> receiverRef(receiver);
    const Ref<Collider> otherRef(other);
    SceneObject& object = receiver.Owner();
    for (size_t i = 0; i < object.Components().size(); ++i) {
        if (!receiverRef || !otherRef || !CanHear(receiver) || !CanHear(other)) {
            return;
        }
        Component& component = *object.Components()[i];
        if (!component.IsDestroyRequested()) {
            component.OnTriggerEnter(other);
        }
    }
}

// ---- ray casts ----

// Keeps the closest accepted fixture: returning its fraction clips the ray there, so later reports are
// nearer still.
class PhysicsWorld::NearestHit final : public b2RayCastCallback {
public:
    NearestHit(const PhysicsWorld& world, LayerMask mask) : world(world), mask(mask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider* collider = world.ColliderOf(*fixture);
        if (collider == nullptr || !Accepts(*collider)) {
            return -1.0f; // ignore this fixture and go on
        }
        RaycastHit& best = hit.emplace();
        best.point = FromBox2D(point);
        best.normal = FromBox2D(normal);
        best.fraction = fraction;
        best.collider = collider;
        best.colliderRef = Ref<Collider>(collider);
        return fraction;
    }

    std::optional<RaycastHit> hit;

private:
    bool Accepts(const Collider& collider) const {
        return !collider.IsDestroyRequested() && !collider.Owner().IsDestroyRequested() &&
               mask.Contains(collider.Layer());
    }

    const PhysicsWorld& world;
    LayerMask mask;
};

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                                LayerMask mask) {
    const float directionLength = std::hypot(direction.x, direction.y);
    if (world == nullptr || !(distance > 0.0f) || !(directionLength > 0.0f) ||
        !std::isfinite(directionLength)) {
        return std::nullopt;
    }
    FollowTransforms(); // the ray sees objects where they are now, not where the last step left them
    const float length = std::min(distance, kLongestRay);
    const glm::vec2 end = origin + direction / directionLength * length;
    NearestHit nearest(*this, mask);
    world->RayCast(&nearest, ToBox2D(origin), ToBox2D(end));
    if (nearest.hit) {
        nearest.hit->distance = nearest.hit->fraction * length;
    }
    return nearest.hit;
}

} // namespace rimshot
