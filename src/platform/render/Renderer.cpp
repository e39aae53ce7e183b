/*
 * Settles which material a renderer draws with, packs that and its ordering fields into draw keys,
 * and gathers a scene's enabled renderers into a draw list. CollectAll filters through FindAll
 * first, then lets each renderer append its own geometry. The caller's scratch vector carries the
 * renderers between the two steps.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace rimshot {

Material& Renderer::OwnMaterial() {
    if (!ownMaterial) {
        // The copy is taken on first use, so edits made through the returned reference leave other
        // users of the shared material alone.
        ownMaterial = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    }
    return *ownMaterial;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial = std::move(material);
    // Without this, ActiveMaterial would keep preferring the old copy over the new material. Don't
    // use a reference from OwnMaterial past this point.
    ownMaterial.reset();
}

bool Renderer::IsOutsideView() const {
    const Camera* camera = Camera::Main(GetScene());
    // With no main camera nothing counts as outside.
    return camera != nullptr && camera->IsOutsideView(WorldBounds());
}

DrawKey Renderer::KeyFor(const Texture* texture) const {
    DrawKey key;
    key.material = ActiveMaterial();
    key.texture = texture;
    key.pass = pass;
    key.mask = maskInteraction;
    key.sortingLayer = sortingLayer;
    key.sortingOrder = sortingOrder;
    return key;
}

void Renderer::FindAll(const Scene& scene, std::vector<Renderer*>& out) {
    out.clear();
    scene.FindObjectsOfType(out);
    std::erase_if(out, [](const Renderer* r) { return !r->IsActiveAndEnabled(); });
}

void Renderer::CollectAll(const Scene& scene, DrawList& list, std::vector<Renderer*>& scratch) {
    FindAll(scene, scratch);
    for (const Renderer* renderer : scratch) {
        renderer->Collect(list);
    }
}

} // namespace rimshot
