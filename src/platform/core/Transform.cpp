/*
 * Keeps the placement of a node relative to its parent and derives world placement from the chain
 * of parents. World position goes through the cached matrix, while world rotation and scale are
 * multiplied up the chain on each call. The world setters convert into the parent's space and then
 * use the local setters. Changes of parent or order edit the parent's child list, or go to the
 * owner for root objects.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace rimshot {

namespace {

// Brings an angle into 0 up to 360. fmod keeps the sign, so -450 becomes -90 and then 270.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // Rounding can leave a value just under 360 that reads as a full turn.
    return wrapped >= 359.9999f ? 0.0f : wrapped;
}

} // namespace

// The rightmost factor acts first: a vector is turned about z, then x, then y. EulerFromQuat
// relies on this order.
glm::quat QuatFromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 EulerFromQuat(glm::quat rotation) {
    // For R = Ry * Rx * Rz: R[row 1][col 2] = -sin x, R[1][0] / R[1][1] give z, R[0][2] / R[2][2] give y.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm stores matrices by column, so the indices are swapped to read as row and column.
    auto at = [&m](int row, int col) { return m[col][row]; };
    // Rounding can push the value just past 1, where asin would give NaN.
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis and only their combination
        // is known. z is set to 0 and y takes the whole turn: (90, 50, 20) reads back as (90, 30,
        // 0).
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuat(localRotation);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

// A point is scaled first, then rotated, then moved.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

void Transform::MarkSubtreeMoved() {
    worldStale = true;
    for (Transform* child : children) {
        child->MarkMoved();
    }
}

void Transform::RefreshWorld() const {
    localToWorld = parent != nullptr ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
    worldStale = false;
}

// Inverted anew on each call. It needs a nonzero scale on each axis up the chain, as a flattened
// matrix has no inverse.
glm::mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

// Applies rotation only, so scale and position do not affect the result.
glm::vec3 Transform::TransformDirection(glm::vec3 local) const {
    return Rotation() * local;
}

glm::vec3 Transform::Position() const {
    return parent != nullptr ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(glm::vec3 position) {
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    return parent != nullptr ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(glm::quat rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent != nullptr ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuat(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(QuatFromEuler(degrees));
}

// Multiplied axis by axis, ignoring rotations; under a rotated parent with uneven scale it only
// approximates the true shape.
glm::vec3 Transform::LossyScale() const {
    return parent != nullptr ? parent->LossyScale() * localScale : localScale;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPlacement) {
    // Refusing this object and its descendants keeps the hierarchy free of loops, on which the
    // walks up and down would never end.
    if (newParent == parent || newParent == this || (newParent != nullptr && newParent->IsChildOf(*this))) {
        return;
    }
    // Read before Detach, because all three depend on the old parent.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();
    Detach();
    parent = newParent;
    if (parent != nullptr) {
        parent->children.push_back(this);
    }
    // Detach marks only when there was a parent, so a former root needs this.
    MarkMoved();
    owner.OnParentChanged();
    if (keepWorldPlacement) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.0f);
        // A world scale of 3 under a parent scale of 2 gives 1.5 locally; a zero parent scale
        // gives 0 instead of a division by zero.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
}

void Transform::Detach() {
    if (parent != nullptr) {
        std::erase(parent->children, this);
        parent = nullptr;
        MarkMoved();
    }
}

int Transform::SiblingIndex() const {
    if (parent == nullptr) {
        return owner.RootIndex();
    }
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

// The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C. A negative or
// too large index puts it last.
void Transform::SetSiblingIndex(int index) {
    if (parent == nullptr) {
        owner.SetRootIndex(index);
        return;
    }
    recycled::Vector<Transform*>& list = parent->children;
    std::erase(list, this);
    const int last = static_cast<int>(list.size());
    const int at = index < 0 || index > last ? last : index;
    list.insert(list.begin() + at, this);
}

// Looks at direct children only and returns the first with that exact name.
Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children) {
        if (child->owner.name == name) {
            return child;
        }
    }
    return nullptr;
}

// Also true for the transform itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace rimshot
