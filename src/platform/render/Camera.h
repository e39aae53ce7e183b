#pragma once

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace rimshot {

class Scene;

// An orthographic camera on its scene object (it looks down −z at the plane z = 0; its object's
// rotation is ignored). Its aspect follows the screen. Screen points are pixels from the bottom left,
// viewport points 0..1; conversions to the world take depth 0 as z = 0.
class Camera : public Component {
public:
    float orthographicSize = 5.0f; // half the view's height in world units
    glm::vec4 backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};

    // The scene's main camera: the first active one tagged "MainCamera", else the first active one.
    static Camera* Main(const Scene& scene);

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    float HalfWidth() const { return orthographicSize * Aspect(); }

    glm::mat4 View() const;
    glm::mat4 Projection() const;
    glm::mat4 ViewProjection() const { return Projection() * View(); }

    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;

    // The part of the plane z = 0 the camera sees.
    Bounds ViewBounds() const;
    // True when the box lies wholly outside the view (touching the edge counts as inside).
    bool IsOutsideView(const Bounds& world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Tells the components of every renderer that has left the view (once per leaving).
    void CheckVisibility();
};

} // namespace rimshot
