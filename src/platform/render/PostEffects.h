#pragma once

#include "platform/core/Component.h"

namespace rimshot {

class Camera;
class Scene;

// How strong each post effect is in one frame; 0 turns an effect off.
struct PostEffectSettings {
    float bloomIntensity = 0.0f;
    float chromaticAberrationIntensity = 0.0f;

    bool Any() const { return bloomIntensity > 0.0f || chromaticAberrationIntensity > 0.0f; }
};

// Placed in the scene: the strengths of bloom and chromatic aberration (0 = off). The first active one
// counts.
class PostProcessVolume : public Component {
public:
    float bloomIntensity = 0.0f;
    float chromaticAberrationIntensity = 0.0f;
};

// Placed on the camera's object: while it is enabled, the camera's picture goes through the post effects.
class PostProcessLayer : public Component {};

// What the scene asks for now: all zero unless the camera carries an enabled layer and an enabled volume
// exists. Cheap enough to call every frame.
PostEffectSettings FindPostEffects(const Scene& scene, const Camera* camera);

} // namespace rimshot
