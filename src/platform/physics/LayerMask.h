#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace rimshot {

// A set of named layers for physics queries: bit n stands for layer n (see Scene::LayerFromName).
struct LayerMask {
    uint32_t bits = 0;

    // Names not seen before are registered as new layers, as Scene::LayerFromName does.
    static LayerMask FromNames(std::initializer_list<std::string_view> names);
    static LayerMask Single(int layer);
    static LayerMask Everything() { return {~0u}; }

    bool Contains(int layer) const;
    LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    friend bool operator==(LayerMask a, LayerMask b) = default;
};

} // namespace rimshot
