#pragma once

#include <glm/vec3.hpp>

namespace rimshot {

class Scene;

// The edges and centre of the visible area in world units, read from the main camera at every call
// (the view scrolls, so nothing is cached). Without an active scene or camera every value is 0.
class ScreenManager {
public:
    ScreenManager() = delete;

    static float LeftBorder();
    static float RightBorder();
    static float BottomBorder();
    static float TopBorder();
    static float ScreenWidthInWorld();
    static glm::vec3 ScreenStartCenter();

    // The same for a given scene's main camera.
    static float LeftBorder(const Scene& scene);
    static float RightBorder(const Scene& scene);
    static float BottomBorder(const Scene& scene);
    static float TopBorder(const Scene& scene);
    static float ScreenWidthInWorld(const Scene& scene);
    static glm::vec3 ScreenStartCenter(const Scene& scene);
};

} // namespace rimshot
