#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class b2Fixture;
class b2World;

namespace rimshot {

class Body2D;
class Collider;
class Scene;
class TriggerContacts;

// The physics of one scene: a Box2D world without gravity, in world units, stepped on every fixed step
// of the scene. Before a step every collider and body follows its transform; after it, each collider
// pair that began to overlap (at least one of the two on a Body2D) is told once to every component of
// both objects through OnTriggerEnter. The world is a component on a hidden object kept across loads, so
// it lives as long as its scene. Main thread only.
class PhysicsWorld final : public Component {
public:
    // Use Of(scene); the world subscribes to the scene's fixed steps.
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // The scene's world, made on first use. The reference stays valid as long as the scene.
    static PhysicsWorld& Of(Scene& scene);

    // The nearest collider along the ray whose object's layer is in the mask (triggers too). Colliders of
    // objects destroyed this frame are skipped. A ray that starts inside a circle or box does not hit that
    // shape; an edge is hit from either side. The direction need not be unit length; a zero direction or
    // distance hits nothing; longer distances than kLongestRay are cut to it.
    std::optional<RaycastHit> Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                      LayerMask mask = LayerMask::Everything());
    static constexpr float kLongestRay = 1.0e5f;

    // Box2D bodies alive: one per static collider and one per Body2D.
    int BodyCount() const;
    // Collider pairs overlapping after the last step.
    int TouchingPairCount() const;

    void OnDestroy() override;

private:
    friend class Body2D;
    friend class Collider;
    class NearestHit;

    b2World* Box2DWorld() const { return world.get(); }
    uint32_t AddCollider(Collider& collider);
    void RemoveCollider(uint32_t slot);
    void AddBody(Body2D& body);
    void RemoveBody(Body2D& body);
    Collider* ColliderInSlot(uint32_t slot) const;
    Collider* ColliderOf(b2Fixture& fixture) const;

    void Step(float deltaTime);
    void FollowTransforms();
    void Deliver(uint32_t slotA, uint32_t slotB);
    static bool CanHear(const Collider& collider);
    static void TellObject(Collider& receiver, Collider& other);
    void TearDown();

    Scene* subscribedScene = nullptr;
    std::unique_ptr<TriggerContacts> contacts;
    std::unique_ptr<b2World> world;
    std::vector<Ref<Collider>> colliderSlots; // a fixture's user data names its collider's slot
    std::vector<uint32_t> freeSlots;
    std::vector<Ref<Body2D>> bodies;
};

} // namespace rimshot
