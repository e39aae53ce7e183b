#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Bounds.h"

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class b2Body;
class b2Fixture;
class b2Shape;

namespace rimshot {

class Body2D;
class PhysicsWorld;

// The shape an object takes in the physics world: it follows the object's transform (moved before each
// step, reshaped when its scale changes), rides the object's Body2D when it has one and is static
// otherwise. Every contact is a trigger contact (nothing pushes anything); see PhysicsWorld. While
// disabled, or on an inactive object, a collider has no contacts and is not hit by rays.
class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    // For game code to read; every fixture is a sensor whatever this says.
    bool isTrigger = false;

    // The axis-aligned box around the shape, from the transform as it is now (no step needed).
    virtual Bounds WorldBounds() const = 0;

    // The object's tag and layer, read when asked (the tag stays valid until it changes or the object goes).
    const std::string& Tag() const;
    int Layer() const;
    bool CompareTag(std::string_view tag) const;

    // The body this collider rides, or null while it is static. Valid during the call.
    Body2D* AttachedBody() const;
    // True while the collider has fixtures in a world (enabled, active, world alive).
    bool IsInWorld() const { return host != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Adds the fixtures of the shape; toBody takes the object's local points into body space.
    virtual void AddShapes(const glm::mat2& toBody) = 0;
    // Adds one sensor fixture to the body this collider rides.
    void AddShape(const b2Shape& shape);
    // Room for this many shapes, so that rebuilding up to that many allocates nothing.
    void ReserveShapes(size_t count) { fixtures.reserve(count); }
    // Builds the fixtures again now, after a change of size, offset or points.
    void Reshape();

private:
    friend class Body2D;
    friend class PhysicsWorld;

    void EnterWorld();
    void LeaveWorld();
    // Drops every Box2D pointer without touching Box2D: the world is going away.
    void ForgetWorld();
    // Moves the fixtures onto a Body2D's body, or (null) onto a static body of its own.
    void RideOn(b2Body* dynamicBody);
    // Called before each step and each ray cast: follows the transform.
    void FollowTransform();
    void CreateOwnBody();
    void DestroyOwnBody();
    void DestroyFixtures();
    void BuildFixtures();
    b2Body* FindBodyToRide() const;

    Ref<PhysicsWorld> world;
    uint32_t slot = 0;
    b2Body* host = nullptr;    // the body carrying the fixtures: ownBody or a Body2D's body
    b2Body* ownBody = nullptr; // this collider's static body while it has no Body2D
    std::vector<b2Fixture*> fixtures;
    glm::mat2 shapeMap{1.0f}; // the map the fixtures were built with
};

} // namespace rimshot
