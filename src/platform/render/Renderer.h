#pragma once

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/SortingLayers.h"

#include <memory>
#include <string_view>
#include <vector>

namespace rimshot {

class Scene;

// Base of everything that draws in the world (sprites, lines, particles, text, skeleton views). It knows
// its material, its place in the draw order and whether the main camera saw it at the last check.
class Renderer : public Component {
public:
    std::shared_ptr<Material> sharedMaterial; // null draws with the default sprite material
    // Index into SortingLayers; a new renderer draws on "Default", wherever that stands in the list.
    int sortingLayer = SortingLayers::Index("Default");
    int sortingOrder = 0; // order within the layer
    MaskMode maskInteraction = MaskMode::None;
    // The pass it draws in. Renderers under an interface canvas are moved to the canvas's pass by the
    // interface layer, which then uses sortingLayer for the canvas's order.
    DrawPass pass = DrawPass::World;

    void SetSortingLayer(std::string_view name) { sortingLayer = SortingLayers::Index(name); }
    std::string_view SortingLayerName() const { return SortingLayers::Name(sortingLayer); }

    // The material it draws with: its own copy if it made one, else the shared one.
    Material* ActiveMaterial() const { return ownMaterial ? ownMaterial.get() : sharedMaterial.get(); }
    // Makes (once) and returns this renderer's own copy of its material, as setting a renderer's
    // material property does; later changes of the shared material no longer reach it.
    Material& OwnMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // Inside the main camera's view at the last visibility check.
    bool IsVisible() const { return visible; }
    // Whether its bounds lie wholly outside the main camera's view now.
    bool IsOutsideView() const;

    virtual Bounds WorldBounds() const = 0;
    // Appends its geometry to the frame's draw list.
    virtual void Collect(DrawList& list) const = 0;

    // The key for a run of this renderer's triangles with the given texture.
    DrawKey KeyFor(const Texture* texture) const;

    // Every enabled renderer of the scene on an active object, in creation order. The list is reused.
    static void FindAll(const Scene& scene, std::vector<Renderer*>& out);
    // Collects every world renderer of the scene (those in the World pass and, when asked, the rest).
    static void CollectAll(const Scene& scene, DrawList& list, std::vector<Renderer*>& scratch);

private:
    friend class Camera;
    std::shared_ptr<Material> ownMaterial;
    bool visible = false;
};

} // namespace rimshot
