/*
 * Carries objects and components through their life: attaching, the create, enable and start
 * hooks, updates, and removal. Inside a build the hooks are held back in a queue that the
 * outermost EndBuild works off; otherwise AttachComponent calls them directly. Destroy only marks
 * and queues, and RemoveDestroyed later runs the last hooks and frees the memory, so hooks can
 * destroy things while loops are under way. Removed components leave null entries in the shared
 * component list until CompactComponents closes the gaps. Type look-ups read lists that are filled
 * on first request and then updated with each component added or removed.
 */
#include "platform/core/Scene.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace rimshot {

namespace {

Scene* activeScene = nullptr;

// A name's position is its layer number. Names are only appended, so a number once given out stays
// valid.
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}

constexpr size_t kMaxLayers = 32; // layer masks are 32-bit

} // namespace

Scene::Scene() : previousActive(activeScene) {
    activeScene = this;
}

Scene::~Scene() {
    // Runs before activeScene changes, so OnDisable and OnDestroy hooks still get this scene from
    // Active(). StopEverything then also ends the routines that have no owner.
    UnloadAll(false);
    routines.StopEverything();
    if (activeScene == this) {
        activeScene = previousActive;
    }
}

Scene* Scene::Active() {
    return activeScene;
}

int Scene::LayerFromName(std::string_view name) {
    auto& names = LayerNames();
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) {
        return static_cast<int>(it - names.begin());
    }
    // A new name takes the next number: the first one after "Default" gets 1, the last that fits
    // gets 31. With 32 names in the list, known names still resolve and a new one gives 0.
    if (names.size() >= kMaxLayers) {
        Log::Error("Too many layers; \"" + std::string(name) + "\" falls back to Default.");
        return 0;
    }
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

std::string_view Scene::LayerName(int layer) {
    const auto& names = LayerNames();
    return layer >= 0 && static_cast<size_t>(layer) < names.size() ? std::string_view(names[layer])
                                                                   : std::string_view();
}

// ---- creation ----

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto made = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& object = *made;
    object.sceneIndex = objects.size();
    objects.push_back(std::move(made));
    ++objectChanges;
    roots.push_back(&object);
    if (parent != nullptr) {
        object.transform.SetParent(parent, false);
    }
    return object;
}

void Scene::BeginBuild() {
    ++buildDepth;
}

void Scene::EndBuild() {
    // An inner build only lowers the depth; its components stay queued for the outermost one.
    if (--buildDepth > 0) {
        return;
    }
    std::vector<Component*> built;
    // The queue is taken over first, because a hook may run a build of its own, which fills and
    // empties buildQueue again.
    built.swap(buildQueue);
    for (Component* component : built) {
        // All flags are cleared before the first hook, so a hook that activates an object can
        // already create and enable the components on it.
        component->awaitingBuild = false;
    }
    for (Component* component : built) {
        CreateComponent(*component);
    }
    for (Component* component : built) {
        EnableComponent(*component);
    }
}

void Scene::AttachComponent(SceneObject& object, std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.owner = &object;
    attached.sceneIndex = components.size();
    object.components.push_back(std::move(component));
    components.push_back(&attached);
    ++objectChanges;
    // Listed before the hooks run, so a look-up by type from OnCreate already finds the component.
    AddToTypeLists(attached);
    if (buildDepth > 0) {
        attached.awaitingBuild = true;
        buildQueue.push_back(&attached);
        return;
    }
    CreateComponent(attached);
    EnableComponent(attached);
}

void Scene::CreateComponent(Component& component) {
    // On an inactive object nothing happens yet; RefreshActive calls again once the object becomes
    // active. The enabled flag is not tested here: a disabled component still gets OnCreate, but
    // no OnEnable.
    if (component.created || component.awaitingBuild || !component.owner->ActiveInHierarchy()) {
        return;
    }
    // Set before the hook, so that a call coming back here from OnCreate does not run it twice.
    component.created = true;
    component.OnCreate();
}

void Scene::EnableComponent(Component& component) {
    if (component.isOn || !component.created || component.awaitingBuild || !component.enabled ||
        component.destroyRequested || !component.owner->ActiveInHierarchy()) {
        return;
    }
    component.isOn = true;
    component.OnEnable();
    QueueStart(component);
}

void Scene::DisableComponent(Component& component) {
    if (!component.isOn) {
        return;
    }
    // isOn is set only on the way to OnEnable and cleared here, so OnDisable runs once for each
    // OnEnable.
    component.isOn = false;
    component.OnDisable();
}

void Scene::QueueStart(Component& component) {
    // started is never reset, so switching a component off and on again does not bring a second
    // OnStart.
    if (component.started || component.queuedForStart) {
        return;
    }
    component.queuedForStart = true;
    startQueue.emplace_back(&component);
}

void Scene::RefreshActive(SceneObject& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf;
    // Descendants depend on this object's state, so if it stays the same the whole subtree can be
    // skipped. An object that is itself switched off stays inactive when its parent is activated,
    // and nothing below it changes.
    if (active == object.activeInHierarchy) {
        return;
    }
    object.activeInHierarchy = active;
    // Index loops: a hook may add components to the object it is called on.
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        if (active) {
            CreateComponent(component);
            EnableComponent(component);
        } else {
            DisableComponent(component);
            routines.StopAll(&component); // routines end when their object goes inactive
        }
    }
    for (size_t i = 0; i < object.transform.children.size(); ++i) {
        RefreshActive(object.transform.children[i]->owner, active);
    }
}

// ---- destruction ----

void Scene::Destroy(SceneObject& object, float delay) {
    if (delay > 0.0f) {
        // At game time 12.0 a delay of 1.5 gives 13.5. The target is not marked until then, so it
        // keeps running and may also be destroyed sooner.
        delayedDestroys.push_back({Ref<Object>(&object), time.time + delay});
        return;
    }
    if (object.destroyRequested) {
        return;
    }
    // Marks the whole subtree at once but queues only its top; RemoveNow takes the children along.
    MarkDestroyed(object);
    destroyQueue.emplace_back(&object);
}

void Scene::Destroy(Component& component, float delay) {
    if (delay > 0.0f) {
        delayedDestroys.push_back({Ref<Object>(&component), time.time + delay});
        return;
    }
    if (component.destroyRequested) {
        return;
    }
    // From here on the component is neither updated, started nor enabled, but OnDisable and
    // OnDestroy wait for RemoveDestroyed.
    component.destroyRequested = true;
    routines.StopAll(&component);
    componentDestroyQueue.emplace_back(&component);
}

void Scene::MarkDestroyed(SceneObject& object) {
    object.destroyRequested = true;
    for (auto& component : object.components) {
        component->destroyRequested = true;
        routines.StopAll(component.get());
    }
    for (Transform* child : object.transform.children) {
        MarkDestroyed(child->owner);
    }
}

void Scene::KeepAcrossLoads(SceneObject& object) {
    Transform* root = &object.transform;
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    // The flag goes on the root because UnloadAll looks at roots only.
    root->owner.survivesLoad = true;
}

void Scene::ProcessDelayedDestroys() {
    for (size_t i = 0; i < delayedDestroys.size();) {
        DelayedDestroy& entry = delayedDestroys[i];
        Object* target = entry.target.Get();
        // An entry whose target is already gone falls through, matches neither cast and is dropped
        // without waiting for its time.
        if (target != nullptr && time.time < entry.atTime) {
            ++i;
            continue;
        }
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            Destroy(*object);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            Destroy(*component);
        }
        // The last entry fills the gap and i stays, so the moved entry is tested next. The order
        // of entries is not kept.
        delayedDestroys[i] = delayedDestroys.back();
        delayedDestroys.pop_back();
    }
}

void Scene::RemoveDestroyed() {
    ProcessDelayedDestroys();
    // OnDestroy may destroy more; those go in this same step.
    while (!componentDestroyQueue.empty() || !destroyQueue.empty()) {
        // The size is read anew in each round, so components that a hook queues here are still
        // handled before the clear. References to anything already freed give null and are
        // skipped.
        for (size_t i = 0; i < componentDestroyQueue.size(); ++i) {
            if (Component* component = componentDestroyQueue[i].Get()) {
                RemoveComponentNow(*component);
            }
        }
        componentDestroyQueue.clear();
        for (size_t i = 0; i < destroyQueue.size(); ++i) {
            if (SceneObject* object = destroyQueue[i].Get()) {
                RemoveNow(*object);
            }
        }
        destroyQueue.clear();
    }
    CompactComponents();
}

void Scene::RemoveComponentNow(Component& component) {
    DisableComponent(component);
    if (component.created) {
        component.created = false;
        component.OnDestroy();
    }
    // Stops routines once more, since OnDisable or OnDestroy may have started some after Destroy
    // stopped the earlier ones.
    routines.StopAll(&component);
    LeaveComponents(component);
    auto& owned = component.owner->components;
    // Frees the component, so everything that needs it must come before: its hooks, its place in
    // the list and its type look-ups.
    std::erase_if(owned, [&component](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    ++objectChanges;
}

void Scene::RemoveNow(SceneObject& object) {
    object.destroyRequested = true;
    auto& children = object.transform.children;
    // Each removed child leaves this list through its own Detach, which is what ends the loop.
    while (!children.empty()) {
        RemoveNow(children.back()->owner);
    }
    // Index loops: a hook may add components to the object it is called on.
    for (size_t i = 0; i < object.components.size(); ++i) {
        DisableComponent(*object.components[i]);
    }
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        if (component.created) {
            component.created = false;
            component.OnDestroy();
        }
        routines.StopAll(&component);
        LeaveComponents(component);
    }
    // OnDestroy may have given this object new children; they go with it.
    while (!children.empty()) {
        RemoveNow(children.back()->owner);
    }
    object.transform.Detach();
    std::erase(roots, &object);
    FreeObject(object);
}

void Scene::LeaveComponents(Component& component) {
    // Set to null rather than erased: UpdateComponents may be walking the list by index, and the
    // sceneIndex of the others must stay right.
    components[component.sceneIndex] = nullptr;
    componentsRemoved = true;
    RemoveFromTypeLists(component);
}

void Scene::FreeObject(SceneObject& object) {
    const size_t index = object.sceneIndex;
    // Holds the object until the function returns, so its destructor runs when the list is whole
    // again. With five objects, freeing index 1 moves the one at 4 into its place and gives it
    // sceneIndex 1.
    std::unique_ptr<SceneObject> freed = std::move(objects[index]);
    ++objectChanges;
    if (index + 1 != objects.size()) {
        objects[index] = std::move(objects.back());
        objects[index]->sceneIndex = index;
    }
    objects.pop_back();
}

void Scene::CompactComponents() {
    if (!componentsRemoved) {
        return;
    }
    componentsRemoved = false;
    // Keeps the relative order, so look-ups still go by creation order and the type lists need no
    // change.
    std::erase(components, nullptr);
    for (size_t i = 0; i < components.size(); ++i) {
        components[i]->sceneIndex = i;
    }
}

// ---- frame parts ----

void Scene::StartPendingComponents() {
    // OnStart may add components; those that get enabled join this queue and start in the same
    // pass.
    for (size_t i = 0; i < startQueue.size(); ++i) {
        Component* component = startQueue[i].Get();
        if (component == nullptr) {
            continue;
        }
        // Cleared even if the component is off by now, so that its next enabling can queue it
        // again.
        component->queuedForStart = false;
        if (component->isOn && !component->started && !component->destroyRequested) {
            component->started = true;
            component->OnStart();
        }
    }
    startQueue.clear();
}

void Scene::UpdateComponents() {
    const size_t count = components.size(); // components added during the step start first
    for (size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (component != nullptr && component->isOn && component->started && !component->destroyRequested) {
            component->OnUpdate();
        }
    }
}

// ---- loading ----

void Scene::Load(Builder sceneBuilder) {
    // Kept for later reloads. Load itself removes nothing that is already in the scene.
    builder = std::move(sceneBuilder);
    Build();
}

void Scene::Build() {
    BeginBuild();
    if (builder) {
        builder(*this);
    }
    EndBuild();
    // Raised before the event, so listeners read the number of the load just made, 1 for the
    // first.
    ++loadCount;
    OnSceneLoaded.Invoke();
}

bool Scene::CarryOutReload() {
    if (!reloadRequested) {
        return false;
    }
    // Cleared first, so a reload requested by a hook or the builder during this one stands for the
    // next call.
    reloadRequested = false;
    // UnloadAll empties both destroy queues, so removals still pending below a surviving root have
    // to be carried out before it.
    RemoveDestroyed();
    UnloadAll(true);
    Build();
    return true;
}

void Scene::UnloadAll(bool keepSurvivors) {
    for (size_t i = roots.size(); i-- > 0;) {
        // Hooks of a removed root may shrink the list further, hence the new check of i.
        if (i < roots.size() && !(keepSurvivors && roots[i]->survivesLoad)) {
            RemoveNow(*roots[i]);
        }
    }
    destroyQueue.clear();
    componentDestroyQueue.clear();
    // Entries whose target survived stay, so its delayed destruction and pending start still
    // happen after the reload.
    std::erase_if(delayedDestroys, [](const DelayedDestroy& entry) { return !entry.target; });
    std::erase_if(startQueue, [](const Ref<Component>& entry) { return !entry; });
    CompactComponents();
}

// ---- look-ups ----

namespace {

// Depth first through active objects, in sibling order.
template <class Match>
SceneObject* FindActiveBelow(SceneObject& object, const Match& match) {
    if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) {
        return nullptr;
    }
    if (match(object)) {
        return &object;
    }
    for (Transform* child : object.transform.Children()) {
        if (SceneObject* found = FindActiveBelow(child->Owner(), match)) {
            return found;
        }
    }
    return nullptr;
}

template <class Match>
SceneObject* FindActive(const std::vector<SceneObject*>& roots, const Match& match) {
    for (SceneObject* root : roots) {
        if (SceneObject* found = FindActiveBelow(*root, match)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

size_t Scene::NextTypeSlot() {
    // Shared by all scenes: each type asked for gets one number for the whole program, used as its
    // index in every scene's typeLists.
    static std::atomic<size_t> next{0};
    return next++;
}

Scene::TypeList& Scene::TypeListAt(size_t slot) const {
    if (slot >= typeLists.size()) {
        // Asking for slot 5 with two entries grows the vector to six and leaves slots 2 to 4 null,
        // so loops over typeLists test for null. Lists are held by pointer, so growing does not
        // move them.
        typeLists.resize(slot + 1);
    }
    if (!typeLists[slot]) {
        typeLists[slot] = std::make_unique<TypeList>();
    }
    return *typeLists[slot];
}

void Scene::FillTypeList(TypeList& list) const {
    list.matches.clear();
    for (Component* component : components) {
        if (component == nullptr) {
            continue;
        }
        if (void* typed = list.cast(*component)) {
            list.matches.push_back({component, typed});
        }
    }
}

// A new component stands last in `components`, so it goes last in every list it belongs to.
void Scene::AddToTypeLists(Component& component) {
    for (const std::unique_ptr<TypeList>& list : typeLists) {
        if (list && list->cast != nullptr) {
            if (void* typed = list->cast(component)) {
                // Keeps the converted pointer too, because a void pointer may only be cast back to
                // the exact type it came from.
                list->matches.push_back({&component, typed});
            }
        }
    }
}

void Scene::RemoveFromTypeLists(Component& component) {
    for (const std::unique_ptr<TypeList>& list : typeLists) {
        // The cast needs a live component, so this has to run before the component is freed.
        if (list && list->cast != nullptr && list->cast(component) != nullptr) {
            std::erase_if(list->matches,
                          [&component](const TypeMatch& match) { return match.component == &component; });
        }
    }
}

SceneObject* Scene::Find(std::string_view name) const {
    return FindActive(roots, [name](const SceneObject& object) { return object.name == name; });
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    return FindActive(roots, [tag](const SceneObject& object) { return object.tag == tag; });
}

} // namespace rimshot
