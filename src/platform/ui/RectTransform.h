#pragma once

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace rimshot {

// Places an interface element in its parent's rect: anchors (fractions of the parent rect), a pivot
// (fraction of its own rect, where its Transform stands) and offsets in the parent's units. Setting a
// value moves the Transform at once; the canvas's layout pass recomputes every element each frame, so a
// change of a parent reaches its children by the next pass.
//
// For point anchors (anchorMin == anchorMax) the pivot stands at the anchor point + anchoredPosition and
// the size is sizeDelta. For stretched anchors the size is the anchors' span + sizeDelta, and
// anchoredPosition moves the pivot from its place between the anchors.
class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    glm::vec2 Pivot() const { return pivot; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }
    glm::vec2 SizeDelta() const { return sizeDelta; }

    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    // Sets anchors, position and size together (one recomputation).
    void SetPlacement(glm::vec2 min, glm::vec2 max, glm::vec2 position, glm::vec2 size);
    // The rect's corners as offsets: bottom left from the low anchor, top right from the high anchor. A
    // stretched element with insets l, b, r, t has offsets (l, b) and (−r, −t).
    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);

    // The size worked out at the last layout, in the parent's units.
    glm::vec2 Size() const { return size; }
    // The element's rect in its own space: the pivot is the origin.
    Bounds Rect() const { return {-pivot * size, (glm::vec2(1.0f) - pivot) * size}; }
    // The rect's corners in world terms (screen pixels): bottom left, bottom right, top right, top left.
    std::array<glm::vec3, 4> WorldCorners() const;
    // Whether a screen point (pixels, origin bottom left) lies in the rect, rotation and scale included.
    bool ContainsScreenPoint(glm::vec2 point) const;

    // Works out size and local position within the parent's rect (in the parent's space); the canvas's
    // layout pass calls it for every element, top down.
    void ApplyLayout(const Bounds& parentRect);

    void OnCreate() override { UpdateLayout(); }

private:
    friend class Canvas;

    // Lays out against the parent's current rect (an empty one when the parent has no RectTransform).
    void UpdateLayout();
    // A canvas root: its rect is the canvas's, centred on its Transform.
    void SetRootSize(glm::vec2 rootSize);

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 size{100.0f};
    bool isRoot = false;
};

} // namespace rimshot
