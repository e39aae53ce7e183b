/*
 * Ties a collider's Box2D fixtures to its component lifetime and its object's transform. Enabling
 * takes a slot in the scene's physics world, picks a body to carry the fixtures and has the
 * subclass build them through AddShapes; disabling, destroying or freeing undoes this. A non-null
 * host marks the collider as being in a world, and the other steps test it first. A Body2D can
 * move the fixtures to another body while the slot stays the same.
 */
#include "platform/physics/Collider.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/BodyPlacement.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerContacts.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace rimshot {

Collider::~Collider() {
    LeaveWorld(); // a collider freed without its hooks (never created) still lets go of Box2D
}

const std::string& Collider::Tag() const {
    return Owner().tag;
}

int Collider::Layer() const {
    return Owner().layer;
}

bool Collider::CompareTag(std::string_view tag) const {
    return Owner().CompareTag(tag);
}

Body2D* Collider::AttachedBody() const {
    // Riding its own static body means there is no Body2D to report.
    if (host == nullptr || host == ownBody) {
        return nullptr;
    }
    for (const auto& component : Owner().Components()) {
        if (auto* body = dynamic_cast<Body2D*>(component.get()); body != nullptr && body->body == host) {
            return body;
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    EnterWorld();
}

void Collider::OnDisable() {
    LeaveWorld();
}

void Collider::OnDestroy() {
    LeaveWorld();
}

// ---- joining and leaving ----

void Collider::EnterWorld() {
    // Entering twice would take a second slot and leave the first one occupied.
    if (host != nullptr) {
        return;
    }
    PhysicsWorld& physics = PhysicsWorld::Of(GetScene());
    // The physics component can outlast its Box2D world, which its teardown resets.
    if (physics.Box2DWorld() == nullptr) {
        return;
    }
    world = Ref<PhysicsWorld>(physics);
    // The slot must be known before BuildFixtures, because AddShape writes it into each fixture's
    // user data.
    slot = physics.AddCollider(*this);
    if (b2Body* dynamicBody = FindBodyToRide()) {
        host = dynamicBody;
    } else {
        CreateOwnBody();
    }
    BuildFixtures();
}

void Collider::LeaveWorld() {
    PhysicsWorld* physics = world.Get();
    if (physics == nullptr || host == nullptr) {
        ForgetWorld();
        return;
    }
    // Order matters: the fixtures are removed through host, which may be a Body2D's body that
    // lives on, and the own body through world. The slot is given back last, so no fixture still
    // names it when another collider can receive it.
    DestroyFixtures();
    DestroyOwnBody();
    host = nullptr;
    physics->RemoveCollider(slot);
    world.Reset();
}

void Collider::ForgetWorld() {
    fixtures.clear();
    host = nullptr;
    ownBody = nullptr;
    world.Reset();
}

b2Body* Collider::FindBodyToRide() const {
    for (const auto& component : Owner().Components()) {
        if (auto* body = dynamic_cast<Body2D*>(component.get()); body != nullptr && body->body != nullptr) {
            return body->body;
        }
    }
    return nullptr;
}

void Collider::RideOn(b2Body* dynamicBody) {
    // A collider outside the world needs no move; EnterWorld looks for a body when it joins.
    if (host == nullptr) {
        return;
    }
    DestroyFixtures();
    DestroyOwnBody();
    if (dynamicBody != nullptr) {
        host = dynamicBody;
    } else {
        CreateOwnBody();
    }
    BuildFixtures();
}

// ---- Box2D objects ----

void Collider::CreateOwnBody() {
    const BodyPose pose = PlacementOf(GetTransform()).pose;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToBox2D(pose.position);
    def.angle = pose.angle;
    ownBody = world->Box2DWorld()->CreateBody(&def);
    host = ownBody;
}

void Collider::DestroyOwnBody() {
    if (ownBody != nullptr) {
        world->Box2DWorld()->DestroyBody(ownBody);
        ownBody = nullptr;
    }
}

void Collider::BuildFixtures() {
    // Remembered so that FollowTransform can tell when the fixtures no longer fit.
    shapeMap = PlacementOf(GetTransform()).toBody;
    AddShapes(shapeMap);
}

void Collider::DestroyFixtures() {
    // Newest first: Box2D keeps them newest first in its list, so each one is found at once.
    for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) {
        host->DestroyFixture(*it);
    }
    fixtures.clear(); // keeps its capacity for the next build
}

void Collider::AddShape(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = true;
    def.userData.pointer = TriggerContacts::UserDataFor(slot);
    fixtures.push_back(host->CreateFixture(&def));
}

void Collider::Reshape() {
    if (host == nullptr) {
        return;
    }
    DestroyFixtures();
    BuildFixtures();
}

void Collider::FollowTransform() {
    if (host == nullptr) {
        return;
    }
    const BodyPlacement placement = PlacementOf(GetTransform());
    // Compared with the map the fixtures were built from, not with the previous step's, so slow
    // growth adds up. From scale 1, growing by 4e-6 a step, the third step differs by 1.2e-5,
    // passes the 1e-5 tolerance and rebuilds.
    if (ShapeMapChanged(placement.toBody, shapeMap)) {
        DestroyFixtures();
        shapeMap = placement.toBody;
        AddShapes(shapeMap);
    }
    // Only the static body is moved here; a Body2D places its own.
    if (ownBody != nullptr) {
        const BodyPose now{FromBox2D(ownBody->GetPosition()), ownBody->GetAngle()};
        // Exact comparison is enough: an untouched transform yields the same floats, and
        // SetTransform with its broad-phase update is skipped.
        if (!(now == placement.pose)) {
            ownBody->SetTransform(ToBox2D(placement.pose.position), placement.pose.angle);
        }
    }
}

} // namespace rimshot
