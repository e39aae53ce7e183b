/*
 * Changes a node's own state and leaves the consequences to its Scene, which runs the hooks and
 * holds the list of roots. A change of the active flag or of the parent ends in
 * Scene::RefreshActive, so both follow the same path down the tree.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Scene.h"

#include <algorithm>

namespace rimshot {

SceneObject::SceneObject(Scene& scene, std::string name)
    : name(std::move(name)), transform(*this), scene(scene) {}

SceneObject::~SceneObject() {
    // Components go first: their destructors may still look at the object.
    while (!components.empty()) {
        components.pop_back();
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    // Under an inactive parent only this flag changes; no hooks run until the parent is active
    // too.
    activeSelf = active;
    const Transform* parent = transform.Parent();
    scene.RefreshActive(*this, parent == nullptr || parent->Owner().ActiveInHierarchy());
}

void SceneObject::SetLayer(std::string_view layerName) {
    layer = Scene::LayerFromName(layerName);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    scene.AttachComponent(*this, std::move(component));
}

int SceneObject::RootIndex() const {
    const auto& roots = scene.roots;
    auto it = std::find(roots.begin(), roots.end(), this);
    return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

void SceneObject::SetRootIndex(int index) {
    auto& roots = scene.roots;
    // Taken out first, so the index counts the other roots: moving A to 1 in A, B, C gives B, A,
    // C. A negative or too large index means the end.
    std::erase(roots, this);
    const int last = static_cast<int>(roots.size());
    const int at = index < 0 || index > last ? last : index;
    roots.insert(roots.begin() + at, this);
}

void SceneObject::OnParentChanged() {
    auto& roots = scene.roots;
    const Transform* parent = transform.Parent();
    if (parent == nullptr) {
        if (std::find(roots.begin(), roots.end(), this) == roots.end()) {
            roots.push_back(this);
        }
    } else {
        std::erase(roots, this);
    }
    scene.RefreshActive(*this, parent == nullptr || parent->Owner().ActiveInHierarchy());
}

} // namespace rimshot
