#pragma once

#include "platform/render/DrawList.h"

namespace rimshot {

// Anything drawn as part of an interface canvas (images, texts, skeleton pictures). The canvas visits
// its drawables in hierarchy order and hands each the key of its pass and place and the alpha inherited
// from canvas groups above it. Interface transforms place things in screen pixels, so a drawable draws
// with its transform's LocalToWorld() as it stands.
class InterfaceDrawable {
public:
    virtual ~InterfaceDrawable() = default;
    virtual void CollectInterface(DrawList& list, const DrawKey& key, float inheritedAlpha) const = 0;
    // Whether touches stop at this drawable's rect (the event system looks for the topmost such rect).
    virtual bool IsRaycastTarget() const { return false; }
};

} // namespace rimshot
