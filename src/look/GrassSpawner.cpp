/*
 * Grows grass ahead of a rising view and leaves the removal to the tufts themselves. nextVertical
 * carries the progress from frame to frame: OnUpdate compares it with the top border, and a
 * finished row pushes it up by at least one sprite height. A row first checks the authored lists,
 * then works out its candidate spots from the view's width and the first sprite, and lets the
 * noise decide which of them get a tuft.
 */
#include "look/GrassSpawner.h"

#include "flow/ScreenManager.h"
#include "look/OffscreenDestroy.h"
#include "platform/anim/SkeletonView.h"
#include "platform/core/Log.h"
#include "platform/core/Noise.h"
#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace rimshot {

namespace {

constexpr const char* kSwayAnimation = "animation";

} // namespace

void GrassSpawner::OnCreate() {
    // Starting at the bottom border makes the first frames fill the view already on screen.
    nextVertical = ScreenManager::BottomBorder(GetScene());
}

void GrassSpawner::OnUpdate() {
    if (nextVertical < ScreenManager::TopBorder(GetScene())) {
        SpawnGrassForVerticalValue();
    }
}

void GrassSpawner::SpawnGrassForVerticalValue() {
    if (!CheckAuthoredGrass()) {
        return;
    }
    Scene& scene = GetScene();
    Random& random = scene.random;
    const glm::vec2 size = grassSprites.front()->LocalBounds().Size();
    const float step = size.x * 0.5f;
    const float left = ScreenManager::LeftBorder(scene);
    const int candidates = CandidatesPerRow(step);
    for (int i = 0; i < candidates; ++i) {
        const float x = left + step * static_cast<float>(i) + random.Value();
        const float y = nextVertical + random.Value() * kRowJitter;
        // The noise is sampled at the world position, so spots close together get similar values
        // and tend to pass or fail together.
        if (PerlinNoise(x, y) > kNoiseThreshold) {
            SpawnGrass({x, y, 0.0f});
        }
    }
    // A sprite 0.8 high puts the next row 0.8 to 1.3 higher. CheckAuthoredGrass has ruled out a
    // height of 0.
    nextVertical += size.y + random.Value() * kRowGapJitter;
}

void GrassSpawner::SpawnGrass(glm::vec3 position) {
    if (grassAnimations.empty()) {
        return;
    }
    Scene& scene = GetScene();
    const int pick = scene.random.Range(0, static_cast<int>(grassAnimations.size()));
    SceneObject& tuft = scene.CreateObject("Grass");
    tuft.transform.SetPosition(position);
    auto& view = tuft.AddComponent<SkeletonView>(grassAnimations[static_cast<size_t>(pick)]);
    view.state.SetAnimation(0, kSwayAnimation, true);
    view.SetSortingLayer("Level Environment");
    tuft.AddComponent<OffscreenDestroy>();
}

// The sizes are tested as !(x > 0) so that NaN fails too. A width of 0 would make the step in
// CandidatesPerRow a zero divisor.
bool GrassSpawner::CheckAuthoredGrass() {
    const char* problem = nullptr;
    if (grassSprites.empty() || grassSprites.front() == nullptr) {
        problem = "no grass sprite to size the rows by";
    } else if (const glm::vec2 size = grassSprites.front()->LocalBounds().Size();
               !(size.x > 0.0f) || !(size.y > 0.0f)) {
        problem = "the grass sprite has no size";
    } else if (grassAnimations.empty() ||
               std::any_of(grassAnimations.begin(), grassAnimations.end(),
                           [](const std::shared_ptr<SkeletonData>& data) { return data == nullptr; })) {
        problem = "a grass animation is missing";
    }
    if (problem == nullptr) {
        return true;
    }
    Log::Error(std::string("GrassSpawner on \"") + Owner().name + "\": " + problem + "; no grass is grown");
    // Switching off stops further updates, so the message is not repeated every frame.
    SetEnabled(false);
    return false;
}

int GrassSpawner::CandidatesPerRow(float step) {
    const float width = ScreenManager::RightBorder(GetScene()) - ScreenManager::LeftBorder(GetScene());
    // A view 10 wide with a step of 0.3 gives 33.3, rounded up to 34 candidates.
    const double count = std::ceil(static_cast<double>(width) / static_cast<double>(step));
    if (!(count > 0.0)) {
        return 0;
    }
    // Compared while count is still a double, because converting a value beyond the range of int
    // is undefined.
    if (count > kMaxCandidatesPerRow) {
        if (!rowCutTold) {
            rowCutTold = true;
            Log::Error("GrassSpawner on \"" + Owner().name +
                       "\": the grass sprite is too small for the view; each row is cut to " +
                       std::to_string(kMaxCandidatesPerRow) + " places");
        }
        return kMaxCandidatesPerRow;
    }
    return static_cast<int>(count);
}

} // namespace rimshot
