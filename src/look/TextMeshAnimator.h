#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rimshot {

class TextRenderer;

// The floating combo label: drifts sideways for its particles' duration, then fades out and goes.
class TextMeshAnimator : public Component {
public:
    static constexpr float kDriftDistance = 3.0f;
    static constexpr float kFadeSeconds = 1.0f;

    // Seconds left before the fade; taken from the particle system on the same object.
    float duration = 0.0f;
    // +1 drifts to the left, −1 to the right.
    float direction = 1.0f;
    Ref<TextRenderer> textMesh;

    void OnCreate() override;
    void OnUpdate() override;

    // Starts the drift away from the given side.
    void SetupDirection(float sign);

private:
    void StartFade();
};

} // namespace rimshot
