/*
 * Ties the life of a Box2D body to the component being enabled. Enabling creates the body and
 * moves the object's colliders onto it; disabling or destroying hands them back before the body
 * goes. A null body means the component takes no part in the physics, and the methods test for
 * that, so repeated teardown does no harm. FollowTransform carries the transform's placement into
 * Box2D.
 */
#include "platform/physics/Body2D.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BodyPlacement.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

namespace rimshot {

Body2D::~Body2D() {
    DestroyBody();
}

void Body2D::OnEnable() {
    if (body != nullptr) {
        return;
    }
    if (AnotherBodyOnObject()) {
        Log::Error("\"" + Owner().name + "\" already has a Body2D; this one stays out of the physics.");
        return;
    }
    CreateBody();
}

void Body2D::OnDisable() {
    DestroyBody();
}

void Body2D::OnDestroy() {
    DestroyBody();
}

// Counts only components that hold a body, so a disabled Body2D does not block this one.
bool Body2D::AnotherBodyOnObject() const {
    for (const auto& component : Owner().Components()) {
        if (auto* other = dynamic_cast<Body2D*>(component.get());
            other != nullptr && other != this && other->body != nullptr) {
            return true;
        }
    }
    return false;
}

void Body2D::CreateBody() {
    PhysicsWorld& physics = PhysicsWorld::Of(GetScene());
    if (physics.Box2DWorld() == nullptr) {
        return;
    }
    world = Ref<PhysicsWorld>(physics);
    const BodyPose pose = PlacementOf(GetTransform()).pose;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToBox2D(pose.position);
    def.angle = pose.angle;
    def.allowSleep = false; // an idle body must still see its first contact
    def.gravityScale = gravityScale;
    body = physics.Box2DWorld()->CreateBody(&def);
    physics.AddBody(*this);
    // Needs the new body in place, as the colliders are attached to it here.
    MoveColliders(nullptr, body);
}

void Body2D::DestroyBody() {
    PhysicsWorld* physics = world.Get();
    // Without a world there is nothing to destroy the body through, so the pointer is just
    // dropped.
    if (physics == nullptr || body == nullptr) {
        ForgetWorld();
        return;
    }
    MoveColliders(body, nullptr); // they stay where they are, static
    // Box2D destroys a body's fixtures along with it, so the colliders must have left by now.
    physics->Box2DWorld()->DestroyBody(body);
    body = nullptr;
    physics->RemoveBody(*this);
    world.Reset();
}

void Body2D::MoveColliders(b2Body* from, b2Body* target) {
    for (const auto& component : Owner().Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider == nullptr || !collider->IsInWorld()) {
            continue;
        }
        // On creation, take the colliders that have a body of their own; on teardown, only those
        // riding on the body that is going away.
        const bool ridesFrom = from == nullptr ? collider->ownBody != nullptr : collider->host == from;
        if (ridesFrom) {
            collider->RideOn(target);
        }
    }
}

void Body2D::FollowTransform() {
    if (body == nullptr) {
        return;
    }
    const BodyPose pose = PlacementOf(GetTransform()).pose;
    const BodyPose now{FromBox2D(body->GetPosition()), body->GetAngle()};
    // SetTransform also updates the broad phase, so it is skipped while the pose is unchanged.
    if (!(now == pose)) {
        body->SetTransform(ToBox2D(pose.position), pose.angle);
    }
    body->SetGravityScale(gravityScale);
}

void Body2D::ForgetWorld() {
    body = nullptr;
    world.Reset();
}

} // namespace rimshot
