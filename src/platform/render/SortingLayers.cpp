/*
 * Holds the process-wide list of layer names and translates between a name and its position, which
 * serves as the draw order. Set replaces the whole list, while Index and Name only read it.
 * Positions handed out earlier are not adjusted by Set, so the list should be in place before
 * renderers store them.
 */
#include "platform/render/SortingLayers.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace rimshot {

namespace {

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}

} // namespace

void SortingLayers::Set(std::vector<std::string> backToFront) {
    // A list without "Default" gets it at the back, at index 0, which moves the given layers up by
    // one.
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end()) {
        backToFront.insert(backToFront.begin(), "Default");
    }
    Layers() = std::move(backToFront);
}

int SortingLayers::Index(std::string_view name) {
    const auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end()) {
        Log::Error("Unknown sorting layer \"" + std::string(name) + "\"; drawing on Default.");
        // This recursion ends after one step because Set keeps "Default" in the list.
        return Index("Default");
    }
    return static_cast<int>(it - layers.begin());
}

// An index out of range gives an empty view; otherwise the view points into the list and must not
// be kept across a Set.
std::string_view SortingLayers::Name(int index) {
    const auto& layers = Layers();
    return index >= 0 && static_cast<size_t>(index) < layers.size() ? std::string_view(layers[index])
                                                                    : std::string_view();
}

const std::vector<std::string>& SortingLayers::All() {
    return Layers();
}

} // namespace rimshot
