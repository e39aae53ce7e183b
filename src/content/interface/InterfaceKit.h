#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace rimshot {

class Scene;
class SceneObject;
class Slider;
class UiImage;
class UiText;
struct Sprite;

// The shared makers and measures of the interface's builders. Everything is laid out in the canvas's
// 1080 × 1920 reference; a taller screen adds height and a wider one adds width, so elements hang from
// the anchor of the edge or the centre they belong to.
namespace kit {

inline constexpr glm::vec4 kInk{0.16f, 0.18f, 0.26f, 1.0f};
inline constexpr glm::vec4 kCream{0.98f, 0.95f, 0.88f, 1.0f};
inline constexpr glm::vec4 kAccent{1.0f, 0.78f, 0.3f, 1.0f};
inline constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
// The level bar, in play and its copy on the end screen.
inline constexpr glm::vec2 kLevelBarSize{620.0f, 36.0f};
inline constexpr glm::vec4 kPanel{0.2f, 0.22f, 0.32f, 0.96f};
// A popup's box over busy content (a grid, the end screen's numbers), which must not show through.
inline constexpr glm::vec4 kSolidPanel{0.2f, 0.22f, 0.32f, 1.0f};
inline constexpr glm::vec4 kCard{0.12f, 0.13f, 0.2f, 0.85f};
inline constexpr glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};

inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kMiddle{0.5f, 0.5f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

// The smallest side of anything a finger taps.
inline constexpr float kMinTouch = 120.0f;
// The strip along the bottom edge kept free for the banner.
inline constexpr float kBannerHeight = 150.0f;
inline constexpr float kButtonSize = 150.0f;
inline constexpr float kBigButtonSize = 240.0f;
inline constexpr float kLabelFont = 46.0f;

std::shared_ptr<Sprite> Art(std::string_view name);

SceneObject& MakeCanvas(Scene& scene, const char* name, int sortOrder, bool active);
// An element whose anchors meet at one point of its parent's rect.
SceneObject& MakeElement(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size);
// Fills its parent's whole rect.
SceneObject& MakeFill(Scene& scene, const char* name, SceneObject& parent);
UiText& MakeText(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size, float fontSize, const std::string& text, glm::vec4 color = kCream);
// A text with a dark outline, for words and numbers that stand over the field.
UiText& MakeOutlinedText(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size, float fontSize, const std::string& text,
                         glm::vec4 color = kCream);
UiImage& MakeImage(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, std::string_view sprite, glm::vec4 color);
// A rounded panel (a sliced bar sprite) that takes the touches on it.
UiImage& MakePanel(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, glm::vec4 color = kPanel);
// A whole-screen shade that dims what lies behind it; `blocks` says whether it takes the touches.
UiImage& MakeBackdrop(Scene& scene, const char* name, SceneObject& parent, glm::vec4 color, bool blocks);

struct IconButton {
    Button& button;
    UiImage& icon;
};

// A round button with an icon.
IconButton MakeIconButton(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor,
                          glm::vec2 position, std::string_view icon, float size = kButtonSize);
// A rounded button with a word on it.
Button& MakeWordButton(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, const std::string& word,
                       glm::vec4 color = kAccent);

// A bar: a dark track with a fill that follows the value and a dark rim that keeps the fill readable
// over a field of the fill's own color; returns the slider, the fill image through `fill`.
Slider& MakeBar(Scene& scene, const char* name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                glm::vec2 size, UiImage*& fill);

// Calls `action` on the target when the button is clicked, while the target lives.
template <class Target, class Action>
void OnClick(Button& button, Target& target, Action action) {
    button.OnClick.Add([ref = Ref<Target>(&target), action] {
        if (Target* live = ref.Get()) {
            action(*live);
        }
    });
}

} // namespace kit

} // namespace rimshot
