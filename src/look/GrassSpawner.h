#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace rimshot {

class SkeletonData;
struct Sprite;

// Scatters animated grass tufts over the background as the view rises: one row per frame while the next
// row lies below the top of the view, each candidate spot kept only where the noise is high, so the
// grass grows in patches. Every tuft removes itself once it has left the view.
class GrassSpawner : public Component {
public:
    static constexpr float kNoiseThreshold = 0.7f;
    // The row's random rise above nextVertical, and the extra gap to the next row, at most.
    static constexpr float kRowJitter = 0.25f;
    static constexpr float kRowGapJitter = 0.5f;
    // More candidates than this in one row means a grass sprite far too small: the row is cut short.
    static constexpr int kMaxCandidatesPerRow = 1024;

    // Only the first is read, for the size of a tuft.
    std::vector<std::shared_ptr<Sprite>> grassSprites;
    // World y of the next row; the bottom of the view at creation.
    float nextVertical = 0.0f;
    // The tufts to pick from, each with an animation named "animation".
    std::vector<std::shared_ptr<SkeletonData>> grassAnimations;

    void OnCreate() override;
    void OnUpdate() override;

    // One row at nextVertical, then moves nextVertical up past it.
    void SpawnGrassForVerticalValue();
    // One tuft of a randomly picked kind at the position, swaying, on the environment layer.
    void SpawnGrass(glm::vec3 position);

private:
    // Whether the authored grass can make rows; logs what is missing and switches the spawner off if not.
    bool CheckAuthoredGrass();
    int CandidatesPerRow(float step);

    bool rowCutTold = false; // the message about a cut row is given once
};

} // namespace rimshot
