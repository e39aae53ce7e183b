#pragma once

#include "platform/render/Texture.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rimshot {

enum class BlendMode { Alpha, Additive };

// How a material is drawn: a shader by name and its properties by name ("_Color", "_ColorExpand",
// "_MainTex", ...). Materials are shared through shared_ptr: a change shows on every renderer that
// uses it; a renderer that needs its own copies it (Clone).
//
// Shaders the renderer knows: "Sprite" (texture × vertex color × "_Color"), "Spread" (like Sprite, but
// "_ColorExpand" takes over from "_ExpandFromPos" outward while "_StartTime" ≥ 0), "Text" (signed-distance
// glyphs in vertex color, "_OutlineColor" / "_OutlineWidth"). An unknown name draws as "Sprite".
class Material {
public:
    explicit Material(std::string shader = "Sprite", std::string name = {});

    std::string shader;
    std::string name;
    BlendMode blend = BlendMode::Alpha;

    glm::vec4 Color() const { return GetColor("_Color"); }
    void SetColor(glm::vec4 color) { SetColor("_Color", color); }

    void SetColor(std::string_view property, glm::vec4 color) { SetVector(property, color); }
    glm::vec4 GetColor(std::string_view property) const;
    void SetVector(std::string_view property, glm::vec4 value);
    glm::vec4 GetVector(std::string_view property) const;
    void SetFloat(std::string_view property, float value) { SetVector(property, {value, 0, 0, 0}); }
    float GetFloat(std::string_view property) const { return GetVector(property).x; }
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    // A new material with the same shader and properties.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // Bumped by every change; the backend re-reads properties only when it moved.
    uint64_t Version() const { return version; }

private:
    struct Property {
        std::string name;
        glm::vec4 value{1.0f};
        std::shared_ptr<Texture> texture;
    };
    Property* Find(std::string_view property);
    const Property* Find(std::string_view property) const;
    Property& FindOrAdd(std::string_view property);

    std::vector<Property> properties;
    uint64_t version = 1;
};

// Shader values shared by every material ("_ExpandFromPos", "_StartTime"): one set for the program.
class ShaderGlobals {
public:
    static void SetVector(std::string_view name, glm::vec4 value);
    static glm::vec4 GetVector(std::string_view name);
    static void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
    static float GetFloat(std::string_view name) { return GetVector(name).x; }
    // Back to the start-up values: "_StartTime" −1, "_ExpandFromPos" at the origin.
    static void Reset();
};

} // namespace rimshot
