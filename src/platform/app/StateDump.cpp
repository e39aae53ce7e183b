/*
 * Reports a finished run as JSON, with a hash that lets two runs be compared. HashSceneState feeds
 * one hasher with every object, depth first from the roots, then the clock and the random source.
 * The order of feeding is part of the result, so reordering the calls changes every hash.
 */
#include "platform/app/StateDump.h"

#include <string_view>

namespace rimshot {

namespace {

// FNV-1a over the bytes it is fed.
class StateHasher {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    }
    void Add(std::string_view text) { Add(text.data(), text.size()); }
    // Hashes the raw bytes, so T should have no padding and hold no pointers; 0.0f and -0.0f count
    // as different.
    template <class T>
    void AddValue(const T& value) {
        Add(&value, sizeof value);
    }
    uint64_t Value() const { return hash; }

private:
    uint64_t hash = 1469598103934665603ull;
};

// Inactive objects are hashed along with their children.
void HashObject(StateHasher& hasher, const SceneObject& object) {
    hasher.Add(object.name);
    hasher.AddValue(object.ActiveSelf());
    const glm::vec3 position = object.transform.LocalPosition();
    const glm::quat rotation = object.transform.LocalRotation();
    const glm::vec3 scale = object.transform.LocalScale();
    hasher.AddValue(position);
    hasher.AddValue(rotation);
    hasher.AddValue(scale);
    // The child count separates tree shapes: B under A hashes differently from A and B side by
    // side.
    hasher.AddValue(object.transform.ChildCount());
    for (const Transform* child : object.transform.Children()) {
        HashObject(hasher, child->Owner());
    }
}

} // namespace

uint64_t HashSceneState(const Scene& scene) {
    StateHasher hasher;
    for (const SceneObject* root : scene.Roots()) {
        HashObject(hasher, *root);
    }
    hasher.AddValue(scene.time.frameCount);
    hasher.AddValue(scene.time.time);
    Random copy = scene.random; // peek at the source's position without moving it
    hasher.AddValue(copy.NextBits());
    return hasher.Value();
}

nlohmann::ordered_json DumpState(const Scene& scene, const GameDefinition& game) {
    nlohmann::ordered_json state;
    state["frames"] = scene.time.frameCount;
    state["stateHash"] = HashSceneState(scene);
    // Runs after the first two keys and before prefs, which fixes the order of the printed keys.
    if (game.report) {
        game.report(scene, state);
    }
    // Starts as an object so that empty preferences print as {} and not as null.
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (const auto& [key, value] : scene.prefs.All()) {
        prefs[key] = value;
    }
    state["prefs"] = prefs;
    return state;
}

} // namespace rimshot
