/*
 * Decides how strong the post effects are for the current frame by following a chain: the camera,
 * its layer, then the first active volume in the scene. A break at any link gives settings of
 * zero, so the scene is searched only when the camera carries an enabled layer. Nothing is
 * blended: one volume supplies both strengths.
 */
#include "platform/render/PostEffects.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

#include <vector>

namespace rimshot {

namespace {

const PostProcessVolume* FindEnabledVolume(const Scene& scene) {
    // Kept between calls so that its storage is reused, one list per thread; the pointers are
    // refreshed on each call.
    static thread_local std::vector<PostProcessVolume*> volumes;
    volumes.clear();
    scene.FindObjectsOfType(volumes);
    for (const PostProcessVolume* volume : volumes) {
        if (volume->IsActiveAndEnabled()) {
            return volume;
        }
    }
    return nullptr;
}

} // namespace

PostEffectSettings FindPostEffects(const Scene& scene, const Camera* camera) {
    if (camera == nullptr) {
        return {};
    }
    const auto* layer = camera->GetComponent<PostProcessLayer>();
    if (layer == nullptr || !layer->IsActiveAndEnabled()) {
        return {};
    }
    const PostProcessVolume* volume = FindEnabledVolume(scene);
    if (volume == nullptr) {
        return {};
    }
    return {volume->bloomIntensity, volume->chromaticAberrationIntensity};
}

} // namespace rimshot
