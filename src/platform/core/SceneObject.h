/*
 * Holds one node of the scene and answers typed queries over its components. Components are
 * created in place, handed to Attach and owned in one list that the lookups scan. The searches
 * through children and parents follow the links of Transform and return from each to its owner, so
 * the hierarchy itself is not stored here. Components whose destruction was requested stay in the
 * list but are passed over by the lookups.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rimshot {

class Scene;

// A node of the scene: a name, a tag, a layer, an active flag, a Transform and components. Owned by its
// Scene; lives until the end of the frame in which it is destroyed.
class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform;

    Scene& GetScene() const { return scene; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }
    void SetLayer(std::string_view layerName);
    bool IsDestroyRequested() const { return destroyRequested; }

    // The reference is taken before the pointer is moved into Attach, since the local unique_ptr
    // is empty afterwards; the component itself stays where it is on the heap.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // Returns the first match in list order, or null. The pointer does not own the component.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* found = ComponentCast<T>(*component);
                found != nullptr && !component->destroyRequested) {
                return found;
            }
        }
        return nullptr;
    }

    // Appends to out without clearing it, which lets GetComponentsInChildren gather a whole
    // subtree into one vector.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components) {
            if (auto* found = ComponentCast<T>(*component);
                found != nullptr && !component->destroyRequested) {
                out.push_back(found);
            }
        }
    }

    // Depth first, this object first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search of its whole branch, not just of itself.
        if (!includeInactive && !activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : transform.Children()) {
            if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) {
            return;
        }
        GetComponents(out);
        for (Transform* child : transform.Children()) {
            child->Owner().GetComponentsInChildren(out, includeInactive);
        }
    }

    // Starts at this object, then climbs to the root. Unlike the searches through children, it
    // does not look at the active flags.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t != nullptr; t = t->Parent()) {
            if (T* found = t->Owner().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // The raw list, including components already marked for destruction.
    const recycled::Vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Used by Transform for the order of root objects and for a change of parent.
    int RootIndex() const;
    void SetRootIndex(int index);
    void OnParentChanged();

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);

    Scene& scene;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyRequested = false;
    bool survivesLoad = false;
    size_t sceneIndex = 0;
    recycled::Vector<std::unique_ptr<Component>> components;
};

// Defined here because the body needs the complete SceneObject.
template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

} // namespace rimshot
