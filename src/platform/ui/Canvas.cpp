/*
 * Lays out, draws and hit-tests interface trees, each rooted at one canvas. Layout and collection
 * both place the root on the screen first, then walk the tree depth first, so a parent's rect is
 * settled before its children are laid out against it. The touch lookup visits the tree front to
 * back instead and does no layout of its own. Both walks stop at a nested canvas, which takes its
 * own turn in the sorted list of the scene's active canvases.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/InterfaceDrawable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGraphic.h"

#include <algorithm>

namespace rimshot {

namespace {

bool IsLive(const SceneObject& object) {
    return object.ActiveInHierarchy() && !object.IsDestroyRequested();
}

const CanvasGroup* ActiveGroup(const SceneObject& object) {
    const CanvasGroup* group = object.GetComponent<CanvasGroup>();
    // A disabled group counts as no group, so neither its alpha nor its raycast blocking applies.
    return group != nullptr && group->IsActiveAndEnabled() ? group : nullptr;
}

// Images and texts (UiGraphic) first: that test needs no cross-cast.
const InterfaceDrawable* DrawableOf(Component& component) {
    if (const UiGraphic* graphic = ComponentCast<UiGraphic>(component)) {
        return graphic;
    }
    return ComponentCast<const InterfaceDrawable>(component);
}

// An object that holds a canvas of its own is that canvas's business, not its parent canvas's.
bool StartsAnotherCanvas(const SceneObject& object) {
    // Enabled or not: the subtree of a disabled nested canvas is skipped here and is not taken
    // over by the parent canvas.
    return object.GetComponent<Canvas>() != nullptr;
}

// One depth-first pass over a canvas's tree in sibling order: lays out each element against its parent's
// rect, arranges grids, moves world renderers into the canvas's pass and, when given a list, collects the
// drawables. Every drawable and renderer takes the next order in the canvas, so hierarchy order is kept
// (a layout-only pass hands out the same orders as the drawing pass).
class CanvasWalk {
public:
    CanvasWalk(const Canvas& canvas, DrawList* list) : canvas(canvas), list(list) {}

    // The root enters through Visit directly, because the nested-canvas test in VisitChildren
    // would reject it for holding this very canvas.
    void Run(SceneObject& root) { Visit(root, 1.0f); }

private:
    void Visit(SceneObject& object, float alpha) {
        if (const CanvasGroup* group = ActiveGroup(object)) {
            // Passed by value, so nested groups multiply (0.5 inside 0.5 gives 0.25) while
            // siblings keep the parent's alpha.
            alpha *= group->alpha;
        }
        VisitComponents(object, alpha);
        VisitChildren(object, alpha);
    }

    void VisitComponents(SceneObject& object, float alpha) {
        for (const auto& component : object.Components()) {
            if (!component->IsActiveAndEnabled()) {
                continue;
            }
            if (auto* renderer = ComponentCast<Renderer>(*component)) {
                Adopt(*renderer);
            } else if (const InterfaceDrawable* drawable = DrawableOf(*component)) {
                Draw(*drawable, alpha);
            }
        }
    }

    void VisitChildren(SceneObject& parent, float alpha) {
        if (GridLayout* grid = parent.GetComponent<GridLayout>();
            grid != nullptr && grid->IsActiveAndEnabled()) {
            // Runs before the loop so that ApplyLayout works on what the grid has arranged.
            grid->Arrange();
        }
        const RectTransform* parentRect = parent.GetComponent<RectTransform>();
        // This rect is already current: PlaceRoot sized the root, and any other parent had
        // ApplyLayout before its Visit. Without a RectTransform, children are laid out against
        // default bounds.
        const Bounds parentBounds = parentRect != nullptr ? parentRect->Rect() : Bounds{};
        for (Transform* child : parent.transform.Children()) {
            SceneObject& object = child->Owner();
            if (!IsLive(object) || StartsAnotherCanvas(object)) {
                continue;
            }
            if (RectTransform* rect = object.GetComponent<RectTransform>()) {
                rect->ApplyLayout(parentBounds);
            }
            Visit(object, alpha);
        }
    }

    void Adopt(Renderer& renderer) {
        renderer.pass = canvas.Pass();
        renderer.sortingLayer = canvas.sortOrder;
        renderer.sortingOrder = nextOrder++;
    }

    void Draw(const InterfaceDrawable& drawable, float alpha) {
        DrawKey key;
        key.pass = canvas.Pass();
        key.sortingLayer = canvas.sortOrder;
        // Taken before the list check: an image, a renderer and a text get 0, 1 and 2 with or
        // without a list, so the order stored in the renderer stays right.
        key.sortingOrder = nextOrder++;
        if (list != nullptr) {
            drawable.CollectInterface(*list, key, alpha);
        }
    }

    const Canvas& canvas;
    DrawList* list;
    int nextOrder = 0;
};

bool HasRaycastTarget(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        const InterfaceDrawable* drawable = DrawableOf(*component);
        if (drawable != nullptr && component->IsActiveAndEnabled() && drawable->IsRaycastTarget()) {
            return true;
        }
    }
    return false;
}

bool HasTargetAt(const SceneObject& object, glm::vec2 point) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return rect != nullptr && HasRaycastTarget(object) && rect->ContainsScreenPoint(point);
}

// Front to back: children after their parent draw over it, later siblings over earlier ones.
SceneObject* FindTargetBelow(SceneObject& object, glm::vec2 point) {
    // Cuts off the object and its whole subtree; a group further down cannot turn raycasts back
    // on.
    if (const CanvasGroup* group = ActiveGroup(object); group != nullptr && !group->blocksRaycasts) {
        return nullptr;
    }
    const auto& children = object.transform.Children();
    // Tests before decrementing, so the unsigned index never wraps: three children give 2, 1, 0
    // and none skips the loop.
    for (size_t i = children.size(); i-- > 0;) {
        SceneObject& child = children[i]->Owner();
        if (!IsLive(child) || StartsAnotherCanvas(child)) {
            continue;
        }
        if (SceneObject* found = FindTargetBelow(child, point)) {
            return found;
        }
    }
    // Tried last because the children draw over it. Its rect does not limit them: a child reaching
    // outside its parent can still be hit.
    return HasTargetAt(object, point) ? &object : nullptr;
}

bool DrawsBefore(const Canvas* a, const Canvas* b) {
    if (a->Pass() != b->Pass()) {
        return a->Pass() < b->Pass();
    }
    return a->sortOrder < b->sortOrder;
}

} // namespace

float Canvas::ScaleFactor(const Screen& screen) {
    // A screen without size would give a scale of 0, by which Size() would then divide.
    if (screen.width <= 0 || screen.height <= 0) {
        return 1.0f;
    }
    // The smaller ratio makes both sides fit: 540 × 1200 gives min(0.5, 0.625) = 0.5, so Size() is
    // 1080 × 2400.
    return std::min(static_cast<float>(screen.width) / kReferenceWidth,
                    static_cast<float>(screen.height) / kReferenceHeight);
}

float Canvas::ScaleFactor() const {
    return ScaleFactor(GetScene().screen);
}

glm::vec2 Canvas::Size() const {
    const Screen& screen = GetScene().screen;
    return glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) / ScaleFactor();
}

void Canvas::OnCreate() {
    if (GetComponent<RectTransform>() == nullptr) {
        Owner().AddComponent<RectTransform>();
    }
}

void Canvas::PlaceRoot() {
    const Screen& screen = GetScene().screen;
    const float scale = ScaleFactor();
    Transform& transform = GetTransform();
    transform.SetLocalPosition({screen.width * 0.5f, screen.height * 0.5f, 0.0f});
    // Descendants inherit this scale, which turns their reference units into screen pixels; the
    // root size set below is therefore in reference pixels.
    transform.SetLocalScale({scale, scale, 1.0f});
    if (RectTransform* rect = GetComponent<RectTransform>()) {
        rect->SetRootSize(Size());
    }
}

void Canvas::Layout() {
    PlaceRoot();
    CanvasWalk(*this, nullptr).Run(Owner());
}

void Canvas::Collect(DrawList& list) {
    PlaceRoot();
    CanvasWalk(*this, &list).Run(Owner());
}

SceneObject* Canvas::TopmostTargetAt(glm::vec2 screenPoint) const {
    // FindTargetBelow checks only children for being live, so the root is checked here.
    return IsLive(Owner()) ? FindTargetBelow(Owner(), screenPoint) : nullptr;
}

void Canvas::FindAll(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    scene.FindObjectsOfType(out);
    std::erase_if(out, [](const Canvas* canvas) { return !canvas->IsActiveAndEnabled(); });
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* moving = out[i];
        size_t j = i;
        // Strict comparison keeps equal canvases in the order found: sort orders 2, 0, 2 in one
        // pass become 0, 2, 2 with the first 2 still ahead.
        for (; j > 0 && DrawsBefore(moving, out[j - 1]); --j) {
            out[j] = out[j - 1];
        }
        out[j] = moving;
    }
}

void Canvas::LayoutAll(const Scene& scene) {
    // Static to keep its capacity between calls. Nothing run by Layout may call LayoutAll, which
    // would refill the list during the loop.
    static std::vector<Canvas*> canvases;
    FindAll(scene, canvases);
    for (Canvas* canvas : canvases) {
        canvas->Layout();
    }
}

void Canvas::CollectCanvases(const Scene& scene, DrawList& list) {
    static std::vector<Canvas*> canvases;
    FindAll(scene, canvases);
    for (Canvas* canvas : canvases) {
        // Collect does its own layout, so no LayoutAll is needed before it.
        canvas->Collect(list);
    }
}

} // namespace rimshot
