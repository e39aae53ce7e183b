/*
 * Converts points between world, viewport and screen space for an orthographic camera, and tells
 * components when their renderer drops out of view. World conversions rest on the half extents,
 * orthographicSize and HalfWidth(), which are worked out from the scene's current screen size on
 * each call. While enabled, the camera is subscribed to the scene's OnVisibilityCheck, which runs
 * CheckVisibility.
 */
#include "platform/render/Camera.h"

#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace rimshot {

Camera* Camera::Main(const Scene& scene) {
    // A tagged object without an active camera does not end the search; it falls through to the
    // lookup by type.
    if (SceneObject* tagged = scene.FindWithTag("MainCamera")) {
        if (Camera* camera = tagged->GetComponent<Camera>();
            camera != nullptr && camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    return scene.FindObjectOfType<Camera>();
}

int Camera::PixelWidth() const {
    return GetScene().screen.width;
}

int Camera::PixelHeight() const {
    return GetScene().screen.height;
}

float Camera::Aspect() const {
    const int height = PixelHeight();
    // A screen without height gives 1 instead of a division by zero.
    return height > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(height) : 1.0f;
}

glm::mat4 Camera::View() const {
    const glm::vec3 p = GetTransform().Position();
    // The camera's own z is dropped, so it cannot push the plane z = 0 out of the depth range set
    // in Projection().
    return glm::translate(glm::mat4(1.0f), glm::vec3(-p.x, -p.y, 0.0f));
}

glm::mat4 Camera::Projection() const {
    const float h = orthographicSize;
    const float w = HalfWidth();
    return glm::ortho(-w, w, -h, h, -1000.0f, 1000.0f);
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const glm::vec3 p = GetTransform().Position();
    // Maps 0..1 to -1..1, then scales by the half extent: with size 5 and aspect 2, viewport x
    // 0.75 lands 0.5 * 10 = 5 units right of the camera.
    return {p.x + (viewport.x * 2.0f - 1.0f) * HalfWidth(),
            p.y + (viewport.y * 2.0f - 1.0f) * orthographicSize, viewport.z};
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec3 p = GetTransform().Position();
    const float w = HalfWidth();
    const float h = orthographicSize;
    // With no extent to divide by, the point falls back to the middle of the view.
    return {w > 0 ? ((world.x - p.x) / w + 1.0f) * 0.5f : 0.5f,
            h > 0 ? ((world.y - p.y) / h + 1.0f) * 0.5f : 0.5f, world.z};
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    const float w = static_cast<float>(PixelWidth());
    const float h = static_cast<float>(PixelHeight());
    return {w > 0 ? screen.x / w : 0.0f, h > 0 ? screen.y / h : 0.0f, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()),
            viewport.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Bounds Camera::ViewBounds() const {
    const glm::vec3 p = GetTransform().Position();
    const glm::vec2 half{HalfWidth(), orthographicSize};
    return {glm::vec2(p) - half, glm::vec2(p) + half};
}

bool Camera::IsOutsideView(const Bounds& world) const {
    return !ViewBounds().Intersects(world);
}

void Camera::OnEnable() {
    GetScene().OnVisibilityCheck.Add(this, &Camera::CheckVisibility);
}

void Camera::OnDisable() {
    GetScene().OnVisibilityCheck.Remove(this, &Camera::CheckVisibility);
}

void Camera::CheckVisibility() {
    Scene& scene = GetScene();
    // Only the main camera decides; otherwise several enabled cameras would overwrite each other's
    // result in renderer->visible.
    if (Main(scene) != this) {
        return;
    }
    static thread_local std::vector<Renderer*> renderers;
    Renderer::FindAll(scene, renderers);
    for (Renderer* renderer : renderers) {
        if (renderer->pass != DrawPass::World) {
            continue;
        }
        const bool nowVisible = !IsOutsideView(renderer->WorldBounds());
        // Needs the previous check's result, so it must come before visible is overwritten. A
        // renderer that stays outside is not reported again.
        const bool left = renderer->visible && !nowVisible;
        renderer->visible = nowVisible;
        if (!left) {
            continue;
        }
        // Index loop: a component may add components while it is told.
        auto& components = renderer->Owner().Components();
        for (size_t i = 0; i < components.size(); ++i) {
            components[i]->OnBecameInvisible();
        }
    }
}

} // namespace rimshot
