/*
 * Finds the visible edges by converting the view's corner pixels to world points through the main
 * camera, then derives width and centre from those edges. The overloads taking a scene do the
 * work; those without arguments look up the active scene and forward to them. Each call converts
 * afresh, so results taken before and after a camera move should not be mixed.
 */
#include "flow/ScreenManager.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace rimshot {

namespace {

// The world point under a screen pixel, at depth 0; the origin when there is no main camera.
glm::vec3 WorldUnderPixel(const Scene& scene, float pixelX, float pixelY) {
    const Camera* camera = Camera::Main(scene);
    if (camera == nullptr) {
        return {};
    }
    return camera->ScreenToWorldPoint({pixelX, pixelY, 0.0f});
}

float CameraPixelWidth(const Scene& scene) {
    const Camera* camera = Camera::Main(scene);
    return camera == nullptr ? 0.0f : static_cast<float>(camera->PixelWidth());
}

float CameraPixelHeight(const Scene& scene) {
    const Camera* camera = Camera::Main(scene);
    return camera == nullptr ? 0.0f : static_cast<float>(camera->PixelHeight());
}

} // namespace

float ScreenManager::LeftBorder(const Scene& scene) {
    // Pixel (0, 0) is the bottom left corner, so it serves both this border and the bottom one.
    // One corner can stand for a whole edge only while the camera is not rotated.
    return WorldUnderPixel(scene, 0.0f, 0.0f).x;
}

float ScreenManager::RightBorder(const Scene& scene) {
    return WorldUnderPixel(scene, CameraPixelWidth(scene), 0.0f).x;
}

float ScreenManager::BottomBorder(const Scene& scene) {
    return WorldUnderPixel(scene, 0.0f, 0.0f).y;
}

float ScreenManager::TopBorder(const Scene& scene) {
    return WorldUnderPixel(scene, 0.0f, CameraPixelHeight(scene)).y;
}

float ScreenManager::ScreenWidthInWorld(const Scene& scene) {
    // With borders at -2.5 and 2.5 this gives 5. Without a camera both are 0 and so is the width,
    // so check it before dividing by it.
    return RightBorder(scene) - LeftBorder(scene);
}

glm::vec3 ScreenManager::ScreenStartCenter(const Scene& scene) {
    // Midpoint of opposite borders: a bottom of 10 and a top of 20 give y = 15. The z is fixed at
    // 0, whatever the camera's depth.
    return {(RightBorder(scene) + LeftBorder(scene)) / 2.0f, (TopBorder(scene) + BottomBorder(scene)) / 2.0f,
            0.0f};
}

float ScreenManager::LeftBorder() {
    const Scene* scene = Scene::Active();
    return scene == nullptr ? 0.0f : LeftBorder(*scene);
}

float ScreenManager::RightBorder() {
    const Scene* scene = Scene::Active();
    return scene == nullptr ? 0.0f : RightBorder(*scene);
}

float ScreenManager::BottomBorder() {
    const Scene* scene = Scene::Active();
    return scene == nullptr ? 0.0f : BottomBorder(*scene);
}

float ScreenManager::TopBorder() {
    const Scene* scene = Scene::Active();
    return scene == nullptr ? 0.0f : TopBorder(*scene);
}

float ScreenManager::ScreenWidthInWorld() {
    const Scene* scene = Scene::Active();
    return scene == nullptr ? 0.0f : ScreenWidthInWorld(*scene);
}

glm::vec3 ScreenManager::ScreenStartCenter() {
    const Scene* scene = Scene::Active();
    return scene == nullptr ? glm::vec3{} : ScreenStartCenter(*scene);
}

} // namespace rimshot
