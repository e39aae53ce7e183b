#pragma once

#include "platform/core/Component.h"

namespace rimshot {

class Camera;
class Scene;

// The strength up to which an effect changes no pixel visibly, so it is not drawn: bloom adds less than
// half a level of 255, and the aberration shifts its colors less than a fifth of a pixel even in the
// corners of a phone's screen. A flash's fade spends a few frames down here.
inline constexpr float kFaintestEffect = 0.004f;

// The aberration shifts a color, in texture coordinates, by d · |d|² · strength · kAberrationScale at d
// from the screen's centre.
inline constexpr float kAberrationScale = 0.08f;

// How strong each post effect is in one frame; 0 turns an effect off.
struct PostEffectSettings {
    float bloomIntensity = 0.0f;
    float chromaticAberrationIntensity = 0.0f;

    bool BloomShows() const { return bloomIntensity > kFaintestEffect; }
    bool AberrationShows() const { return chromaticAberrationIntensity > kFaintestEffect; }
    bool Any() const { return BloomShows() || AberrationShows(); }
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
