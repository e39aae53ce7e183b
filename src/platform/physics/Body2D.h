#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class b2Body;

namespace rimshot {

class PhysicsWorld;

// A dynamic body for the colliders on the same object: with one, they see static colliders (which have
// none); bodies never sleep. The body follows the object's transform before every step (the transform
// leads, the simulation never moves it). One per object; removing it leaves the colliders in place, static.
class Body2D final : public Component {
public:
    Body2D() = default;
    ~Body2D() override;

    // Multiplies the world's gravity, which is zero.
    float gravityScale = 1.0f;

    // True while the body exists in a world (enabled, active, world alive).
    bool IsInWorld() const { return body != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider;
    friend class PhysicsWorld;

    bool AnotherBodyOnObject() const;
    void CreateBody();
    void DestroyBody();
    // Every collider on the object that is in the world moves onto `target` (null: static bodies).
    void MoveColliders(b2Body* from, b2Body* target);
    // Called before each step and each ray cast.
    void FollowTransform();
    void ForgetWorld();

    Ref<PhysicsWorld> world;
    b2Body* body = nullptr;
};

} // namespace rimshot
