#pragma once

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <ostream>

namespace rimshot::testing {

// A control's rect in reference units of its canvas (origin bottom left).
struct ReferenceRect {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 Size() const { return max - min; }
    bool Contains(const ReferenceRect& inner, float slack = 0.5f) const {
        return inner.min.x >= min.x - slack && inner.min.y >= min.y - slack && inner.max.x <= max.x + slack &&
               inner.max.y <= max.y + slack;
    }
    bool Overlaps(const ReferenceRect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

inline ReferenceRect ReferenceRectOf(const Scene& scene, const RectTransform& rect) {
    const float scale = Canvas::ScaleFactor(scene.screen);
    const auto corners = rect.WorldCorners();
    glm::vec2 low(corners[0]);
    glm::vec2 high(corners[0]);
    for (const glm::vec3& corner : corners) {
        low = glm::min(low, glm::vec2(corner));
        high = glm::max(high, glm::vec2(corner));
    }
    return {low / scale, high / scale};
}

// The screen shapes the interface is laid out for: a phone, a tall phone and a tablet.
struct Aspect {
    const char* name;
    int width;
    int height;
};
// Test names and failures show the shape by its name.
inline void PrintTo(const Aspect& aspect, std::ostream* out) {
    *out << aspect.name;
}
inline constexpr Aspect kScreenShapes[] = {
    {"Phone9x16", 1080, 1920}, {"Phone9x21", 1080, 2520}, {"Tablet3x4", 1440, 1920}};

// The whole screen in reference units.
inline glm::vec2 ReferenceScreen(const Scene& scene) {
    return glm::vec2(scene.screen.width, scene.screen.height) / Canvas::ScaleFactor(scene.screen);
}

} // namespace rimshot::testing
