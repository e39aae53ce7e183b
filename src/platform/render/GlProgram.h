#pragma once

#include "platform/render/GlCommon.h"

#include <cstdint>
#include <string_view>

namespace rimshot {

// The uniforms our programs may declare, by location; -1 where a program lacks one (GL ignores those).
struct GlUniforms {
    GLint toClip = -1;
    GLint toWorld = -1;
    GLint texture = -1;
    GLint color = -1;
    GLint colorExpand = -1;
    GLint expandFrom = -1;
    GLint spreadRadius = -1;
    GLint spreadEdge = -1;
    GLint outlineColor = -1;
    GLint outlineWidth = -1;
    GLint smoothing = -1;
    GLint bloomTexture = -1;
    GLint bloomIntensity = -1;
    GLint aberration = -1;
    GLint texel = -1;
    GLint threshold = -1;
    GLint step = -1;
};

// A linked GL program and where its uniforms are. Owns the GL name, so it must be destroyed while the
// context it was built in is current.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links the two bodies under "#version 100" and the given define lines; on failure logs
    // the compiler's message under the program's name and returns false.
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
               std::string_view defines = {});

    bool IsBuilt() const { return program != 0; }
    GLuint Name() const { return program; }
    const GlUniforms& Uniforms() const { return uniforms; }

    // The renderer's mark of the pass whose shared uniforms this program last received.
    uint64_t passStamp = 0;

private:
    void FindUniforms();

    GLuint program = 0;
    GlUniforms uniforms;
};

} // namespace rimshot
