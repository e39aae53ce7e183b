/*
 * Shared helpers for the physics tests: placing objects in the z = 0 plane, running frames of
 * fixed length and recording trigger contacts. A test builds its scene, runs frames so that
 * physics can step, and then reads the ContactLog of the objects involved.
 */
#pragma once

#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PhysicsWorld.h"

#include <functional>
#include <string>
#include <vector>

namespace rimshot::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

inline void RunFrames(Scene& scene, int frames) {
    for (int i = 0; i < frames; ++i) {
        RunFrame(scene, kFrame);
    }
}

// Writes down every trigger contact its object hears: the other object's name and the frame. With a
// journal it also writes "hearer<-other" there, readable after the object is gone.
class ContactLog final : public Component {
public:
    // The name is copied, so an entry stays readable after the other object has been destroyed.
    struct Heard {
        std::string other;
        long frame;
    };

    std::vector<Heard> heard;
    std::vector<std::string>* journal = nullptr;
    // Optional, like the journal; an empty function is skipped.
    std::function<void(ContactLog&, Collider&)> onContact;

    void OnTriggerEnter(Collider& other) override {
        heard.push_back({other.Owner().name, GetScene().time.frameCount});
        if (journal != nullptr) {
            journal->push_back(Owner().name + "<-" + other.Owner().name);
        }
        // Runs last, so the contact is already recorded when the callback destroys one of the two
        // objects.
        if (onContact) {
            onContact(*this, other);
        }
    }

    int Count() const { return static_cast<int>(heard.size()); }
};

inline SceneObject& MakeObject(Scene& scene, const std::string& name, glm::vec2 position) {
    SceneObject& object = scene.CreateObject(name);
    object.transform.SetPosition(glm::vec3(position, 0.0f));
    return object;
}

inline void MoveTo(SceneObject& object, glm::vec2 position) {
    object.transform.SetPosition(glm::vec3(position, 0.0f));
}

} // namespace rimshot::testing
