#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Input.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Storage.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rimshot {

// Owns every scene object and the services the game runs on (time, input, routines, tweens, random,
// storage, preferences). Objects are built by a builder function and rebuilt by a reload; the Scene
// itself lives as long as the program. Main thread only.
class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the program runs (the last one constructed and still alive).
    static Scene* Active();

    Time time;
    Screen screen;
    Input input;
    Routines routines{time};
    Tweens tweens;
    Random random;
    Storage storage;
    Prefs prefs;

    // Raised first in every frame, after the backend recorded the input: the interface sees touches first.
    Event<> OnInputStep;
    // Raised once per physics step with the step's game seconds (the physics layer listens).
    Event<float> OnFixedStep;
    // Raised after the frame's tweens, before removals: renderers check whether they left the view.
    Event<> OnVisibilityCheck;
    // Raised after a build or reload has created every object and before any OnStart.
    Event<> OnSceneLoaded;

    // Creating objects. Inside a build (Build, Instantiate, a reload) hooks wait until the whole tree
    // exists: then OnCreate runs for every new component in build order, then OnEnable for the active ones.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    template <class F>
    SceneObject& Instantiate(F&& build) {
        BeginBuild();
        SceneObject& made = build(*this);
        EndBuild();
        return made;
    }
    void BeginBuild();
    void EndBuild();

    // Destruction is carried out at the end of the frame (or after the given game seconds), children first.
    void Destroy(SceneObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);
    // A root object that survives scene reloads (a child's root is kept instead).
    void KeepAcrossLoads(SceneObject& object);

    // Sets the builder and builds the scene; RequestReload rebuilds it after the current frame.
    void Load(Builder builder);
    void RequestReload() { reloadRequested = true; }
    bool IsReloadRequested() const { return reloadRequested; }
    int LoadCount() const { return loadCount; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* component : components) {
            if (component != nullptr && !component->destroyRequested &&
                (includeInactive || component->owner->ActiveInHierarchy())) {
                if (auto* found = ComponentCast<T>(*component)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // Appends every component of type T (active ones unless asked), in creation order. The scene keeps
    // a list of each asked-for type's components up to date as components come and go, so that asking
    // every frame tests no component's type.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const TypeMatch& match : MatchesOf<T>()) {
            const Component* component = match.component;
            if (!component->destroyRequested && (includeInactive || component->owner->ActiveInHierarchy())) {
                out.push_back(static_cast<T*>(match.typed));
            }
        }
    }
    // The first active object of that name or tag, or null.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    const std::vector<SceneObject*>& Roots() const { return roots; }
    int ObjectCount() const { return static_cast<int>(objects.size()); }
    // Scene objects and components made or freed since the scene was constructed.
    uint64_t ObjectChanges() const { return objectChanges; }

    // Named layers: one list for the whole program, "Default" is layer 0.
    static int LayerFromName(std::string_view name);
    static std::string_view LayerName(int layer);

    // The parts of one frame, in the order the frame loop calls them.
    void StartPendingComponents();
    void UpdateComponents();
    void RemoveDestroyed();
    // Carries out a requested reload; true when one happened.
    bool CarryOutReload();

private:
    friend class SceneObject;
    friend class Component;

    // A component of the scene and the same pointer as the type a list was made for.
    struct TypeMatch {
        Component* component;
        void* typed;
    };
    // The scene's components of one type, in the order of `components`; kept up to date from the
    // first request on.
    struct TypeList {
        void* (*cast)(Component&) = nullptr; // the component as the list's type, or null
        std::vector<TypeMatch> matches;
    };

    template <class T>
    static size_t TypeSlot() {
        static const size_t slot = NextTypeSlot();
        return slot;
    }
    static size_t NextTypeSlot();
    TypeList& TypeListAt(size_t slot) const;
    template <class T>
    const std::vector<TypeMatch>& MatchesOf() const {
        TypeList& list = TypeListAt(TypeSlot<T>());
        if (list.cast == nullptr) {
            list.cast = [](Component& component) -> void* { return ComponentCast<T>(component); };
            FillTypeList(list);
        }
        return list.matches;
    }
    void FillTypeList(TypeList& list) const;
    // Keep the made type lists in step with `components`.
    void AddToTypeLists(Component& component);
    void RemoveFromTypeLists(Component& component);

    void AttachComponent(SceneObject& object, std::unique_ptr<Component> component);
    void CreateComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void RefreshActive(SceneObject& object, bool parentActive);
    void MarkDestroyed(SceneObject& object);
    void RemoveNow(SceneObject& object);
    void RemoveComponentNow(Component& component);
    // Takes a removed component out of `components` (compacted later) and out of the type lists.
    void LeaveComponents(Component& component);
    void FreeObject(SceneObject& object);
    void ProcessDelayedDestroys();
    void UnloadAll(bool keepSurvivors);
    void Build();
    void QueueStart(Component& component);
    void CompactComponents();

    struct DelayedDestroy {
        Ref<Object> target;
        double atTime;
    };

    Builder builder;
    std::vector<std::unique_ptr<SceneObject>> objects;
    uint64_t objectChanges = 0;
    std::vector<SceneObject*> roots;
    std::vector<Component*> components;
    std::vector<Component*> buildQueue;
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<SceneObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    int buildDepth = 0;
    int loadCount = 0;
    bool reloadRequested = false;
    bool componentsRemoved = false;
    mutable std::vector<std::unique_ptr<TypeList>> typeLists;
    Scene* previousActive = nullptr;
};

} // namespace rimshot
