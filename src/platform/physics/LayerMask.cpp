/*
 * Builds and tests layer sets as 32-bit masks.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/Scene.h"

namespace rimshot {

namespace {

constexpr int kLayerCount = 32;

} // namespace

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        mask = mask | Single(Scene::LayerFromName(name));
    }
    return mask;
}

LayerMask LayerMask::Single(int layer) {
    // A layer outside 0 to 31 gives the empty mask, which avoids an undefined shift and makes
    // Contains false even for Everything.
    return layer >= 0 && layer < kLayerCount ? LayerMask{1u << layer} : LayerMask{};
}

bool LayerMask::Contains(int layer) const {
    return (bits & Single(layer).bits) != 0;
}

} // namespace rimshot
