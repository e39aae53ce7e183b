/*
 * Turns anchors, pivot, anchored position and size delta into an element's size and its
 * Transform's local position. The setters store their values and lay out at once against the
 * parent's current rect. Children are not laid out from here, so they follow a resized parent only
 * when their own layout runs. Corners and hit tests use the size from the last layout.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"

#include <cmath>

namespace rimshot {

namespace {

// The smallest scale an element may have and still be hit (a tween from zero starts below it).
constexpr float kMinHitScale = 1e-6f;

} // namespace

void RectTransform::SetAnchorMin(glm::vec2 value) {
    anchorMin = value;
    UpdateLayout();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    anchorMax = value;
    UpdateLayout();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
    UpdateLayout();
}

void RectTransform::SetPivot(glm::vec2 value) {
    pivot = value;
    UpdateLayout();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    anchoredPosition = value;
    UpdateLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    sizeDelta = value;
    UpdateLayout();
}

void RectTransform::SetPlacement(glm::vec2 min, glm::vec2 max, glm::vec2 position, glm::vec2 sizeDeltaValue) {
    anchorMin = min;
    anchorMax = max;
    anchoredPosition = position;
    sizeDelta = sizeDeltaValue;
    UpdateLayout();
}

// The inverse of OffsetMin and OffsetMax. With a pivot of 0.5, offsets (56, 210) and (-56, -160)
// give a sizeDelta of (-112, -370) and an anchoredPosition of (0, 25). sizeDelta comes first
// because the position is worked out from it.
void RectTransform::SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = offsetMin + sizeDelta * pivot;
    UpdateLayout();
}

void RectTransform::ApplyLayout(const Bounds& parentRect) {
    // A root takes its size from SetRootSize, so a setter called on it stores the value without
    // moving or resizing it.
    if (isRoot) {
        return;
    }
    const glm::vec2 parentSize = parentRect.Size();
    const glm::vec2 anchorLow = parentRect.min + parentSize * anchorMin;
    const glm::vec2 anchorHigh = parentRect.min + parentSize * anchorMax;
    // In a parent 920 wide, anchors 0 and 1 with a sizeDelta of -96 give 824; equal anchors have
    // no span, which leaves sizeDelta itself.
    size = anchorHigh - anchorLow + sizeDelta;
    // The anchors' span grows by sizeDelta around the pivot, so the pivot keeps its share of the span.
    const glm::vec2 pivotAtRest = anchorLow + (anchorHigh - anchorLow) * pivot;
    const glm::vec2 position = pivotAtRest + anchoredPosition;
    Transform& transform = GetTransform();
    // Layout works in x and y only, so z keeps what was set on the Transform.
    transform.SetLocalPosition({position.x, position.y, transform.LocalPosition().z});
}

void RectTransform::UpdateLayout() {
    const Transform* parent = GetTransform().Parent();
    const RectTransform* parentRect =
        parent != nullptr ? parent->Owner().GetComponent<RectTransform>() : nullptr;
    ApplyLayout(parentRect != nullptr ? parentRect->Rect() : Bounds{});
}

void RectTransform::SetRootSize(glm::vec2 rootSize) {
    isRoot = true;
    pivot = glm::vec2(0.5f);
    size = rootSize;
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    const Bounds rect = Rect();
    const Transform& transform = GetTransform();
    return {transform.TransformPoint({rect.min.x, rect.min.y, 0.0f}),
            transform.TransformPoint({rect.max.x, rect.min.y, 0.0f}),
            transform.TransformPoint({rect.max.x, rect.max.y, 0.0f}),
            transform.TransformPoint({rect.min.x, rect.max.y, 0.0f})};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 point) const {
    const Transform& transform = GetTransform();
    const glm::vec3 scale = transform.LossyScale();
    // A scale near zero can't be inverted to bring the point into local space, so such an element
    // is never hit.
    if (std::abs(scale.x) < kMinHitScale || std::abs(scale.y) < kMinHitScale) {
        return false;
    }
    const glm::vec3 local = transform.InverseTransformPoint({point.x, point.y, 0.0f});
    return Rect().Contains({local.x, local.y});
}

} // namespace rimshot
