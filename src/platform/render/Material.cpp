/*
 * Keeps material properties and program-wide shader values in vectors searched by name. Setters
 * add a name that is missing, while getters answer with zeros or a null texture and add nothing.
 * Material setters also bump the version; the shared values have none.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace rimshot {

// Setting the color here means a new material already has "_Color" and starts at version 2.
Material::Material(std::string shader, std::string name) : shader(std::move(shader)), name(std::move(name)) {
    SetColor("_Color", {1, 1, 1, 1});
}

Material::Property* Material::Find(std::string_view property) {
    auto it = std::find_if(properties.begin(), properties.end(),
                           [&](const Property& p) { return p.name == property; });
    return it == properties.end() ? nullptr : &*it;
}

const Material::Property* Material::Find(std::string_view property) const {
    return const_cast<Material*>(this)->Find(property);
}

// The reference holds only until the next property is added, which may move the vector's storage.
// A property first added by SetTexture has the value (1, 1, 1, 1), not the zeros of a missing one.
Material::Property& Material::FindOrAdd(std::string_view property) {
    if (Property* found = Find(property)) {
        return *found;
    }
    properties.push_back({std::string(property), glm::vec4(1.0f), nullptr});
    return properties.back();
}

glm::vec4 Material::GetColor(std::string_view property) const {
    return GetVector(property);
}

void Material::SetVector(std::string_view property, glm::vec4 value) {
    FindOrAdd(property).value = value;
    // Moves even when the new value equals the old one.
    ++version;
}

glm::vec4 Material::GetVector(std::string_view property) const {
    const Property* found = Find(property);
    return found != nullptr ? found->value : glm::vec4(0.0f);
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    FindOrAdd(property).texture = std::move(texture);
    ++version;
}

const std::shared_ptr<Texture>& Material::GetTexture(std::string_view property) const {
    // The result is a reference, so a missing property needs a null pointer that outlives the
    // call.
    static const std::shared_ptr<Texture> none;
    const Property* found = Find(property);
    return found != nullptr ? found->texture : none;
}

bool Material::HasProperty(std::string_view property) const {
    return Find(property) != nullptr;
}

namespace {

struct GlobalValue {
    std::string name;
    glm::vec4 value;
};

std::vector<GlobalValue>& Globals() {
    static std::vector<GlobalValue> globals{{"_StartTime", {-1, 0, 0, 0}}, {"_ExpandFromPos", {0, 0, 0, 0}}};
    return globals;
}

} // namespace

void ShaderGlobals::SetVector(std::string_view name, glm::vec4 value) {
    auto& globals = Globals();
    auto it =
        std::find_if(globals.begin(), globals.end(), [&](const GlobalValue& g) { return g.name == name; });
    if (it == globals.end()) {
        globals.push_back({std::string(name), value});
    } else {
        it->value = value;
    }
}

glm::vec4 ShaderGlobals::GetVector(std::string_view name) {
    const auto& globals = Globals();
    auto it =
        std::find_if(globals.begin(), globals.end(), [&](const GlobalValue& g) { return g.name == name; });
    return it == globals.end() ? glm::vec4(0.0f) : it->value;
}

// Replaces the whole list, so names added since start-up are gone and read as zeros again.
void ShaderGlobals::Reset() {
    Globals() = {{"_StartTime", {-1, 0, 0, 0}}, {"_ExpandFromPos", {0, 0, 0, 0}}};
}

} // namespace rimshot
