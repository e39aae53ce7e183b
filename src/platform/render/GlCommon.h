#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <string_view>

namespace rimshot {

// Attribute slots every program of ours binds its inputs to, so that one vertex layout serves all.
inline constexpr GLuint kAttributePosition = 0;
inline constexpr GLuint kAttributeUv = 1;
inline constexpr GLuint kAttributeColor = 2;

// Whether the current GL context lists the extension (the whole name, not a prefix of another).
bool HasGlExtension(std::string_view name);

} // namespace rimshot
