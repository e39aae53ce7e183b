#pragma once

#include "platform/core/RecycledMemory.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

namespace rimshot {

class SceneObject;

// Where a scene object stands: local position, rotation and scale under an optional parent. Angles are
// degrees; Euler angles turn about z, then x, then y. Pointers it returns live as long as the objects.
// The local-to-world matrix is kept until this transform or one above it changes (or moves to another
// parent), and worked out again by the same product when next asked for.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return owner; }

    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(glm::vec3 position) {
        localPosition = position;
        MarkMoved();
    }
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(glm::quat rotation) {
        localRotation = rotation;
        MarkMoved();
    }
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(glm::vec3 scale) {
        localScale = scale;
        MarkMoved();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const {
        if (worldStale) {
            RefreshWorld();
        }
        return localToWorld;
    }
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;
    glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
    glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }

    Transform* Parent() const { return parent; }
    // Moves under a new parent (null: the scene root). Keeping the world placement adjusts the local one.
    void SetParent(Transform* newParent, bool keepWorldPlacement = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* Child(int index) const { return children[static_cast<size_t>(index)]; }
    const recycled::Vector<Transform*>& Children() const { return children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // The direct child of that name, or null.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class Scene;
    void Detach();
    // This transform and everything below it must work out their world matrices again. A stale
    // transform's children are stale too, so marking stops where it finds one.
    void MarkMoved() {
        if (!worldStale) {
            MarkSubtreeMoved();
        }
    }
    void MarkSubtreeMoved();
    void RefreshWorld() const;

    SceneObject& owner;
    Transform* parent = nullptr;
    recycled::Vector<Transform*> children;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    mutable glm::mat4 localToWorld{1.0f};
    mutable bool worldStale = true;
};

// Euler angles (degrees, z then x then y) to a rotation and back; angles come back in [0, 360).
glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(glm::quat rotation);

} // namespace rimshot
