#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <memory>

namespace rimshot {

class Life;
class Scene;
class SceneObject;
struct Sprite;

// One heart of the lives row: up to two halves (lives), emptied from the last to the first.
class Heart : public Component {
public:
    static constexpr int MaxLivesInHeart = 2;

    // The heart's two halves, first to last; a new heart starts with both slots empty.
    std::array<Ref<Life>, MaxLivesInHeart> lives;

    // Activates the first min(count, MaxLivesInHeart) halves; the others keep their state.
    void SetLivesActive(int count);
    // The last active full half becomes empty.
    void TakeDamage();
    // Some active half is full.
    bool HasLife() const;
    // No half is empty, active or not.
    bool IsFull() const;
    // The first active empty half, before any inactive one, becomes full.
    void RestoreLife();
};

// The heart object template: an interface element carrying a Heart with two half-heart children
// ("Left Life", "Right Life"), each an image with a Life, both inactive and full, so that
// SetLivesActive alone decides how many halves show.
struct HeartTemplate {
    std::shared_ptr<Sprite> leftHalfSprite;
    std::shared_ptr<Sprite> rightHalfSprite;
    float size = 100.0f; // reference pixels, square

    // Builds one heart as a new root object; call inside a scene build (or use Instantiate).
    SceneObject& Build(Scene& scene) const;
};

} // namespace rimshot
