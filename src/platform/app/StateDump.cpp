/*
 * Reduces a scene to one hash and reports it as ordered JSON with the frame count, the game's own
 * keys and the preferences. The hash visits each root and its descendants depth first, parents
 * before children, then takes in the clock and the random source. Order matters: adding, dropping
 * or moving a hashed value breaks the match with recorded hashes.
 */
#include "platform/app/StateDump.h"

#include "platform/core/Fnv1a.h"

#include <string_view>

namespace rimshot {

namespace {

using StateHasher = Fnv1a;
// The state hash's start value since its first version: recorded hashes (replays, tests) were made from it.
constexpr uint64_t kStateHashStart = 1469598103934665603ull;

void HashObject(StateHasher& hasher, const SceneObject& object) {
    hasher.Add(object.name);
    hasher.AddValue(object.ActiveSelf());
    const glm::vec3 position = object.transform.LocalPosition();
    const glm::quat rotation = object.transform.LocalRotation();
    const glm::vec3 scale = object.transform.LocalScale();
    hasher.AddValue(position);
    hasher.AddValue(rotation);
    hasher.AddValue(scale);
    // The count keeps the tree's shape in the hash: A with children B and C gives counts 2, 0, 0,
    // while A over B over C gives 1, 1, 0.
    hasher.AddValue(object.transform.ChildCount());
    for (const Transform* child : object.transform.Children()) {
        HashObject(hasher, child->Owner());
    }
}

} // namespace

uint64_t HashSceneState(const Scene& scene) {
    StateHasher hasher(kStateHashStart);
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
    // The game's report is optional and runs before "prefs" is set, so its new keys come ahead of
    // that one.
    if (game.report) {
        game.report(scene, state);
    }
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (const auto& [key, value] : scene.prefs.All()) {
        prefs[key] = value;
    }
    state["prefs"] = prefs;
    return state;
}

} // namespace rimshot
