/*
 * Turns a pair of shader bodies into a linked program with its attribute slots fixed and its
 * uniform locations looked up. Build compiles both stages, links them, and replaces the program it
 * held only after the link succeeds, so a failed rebuild leaves the earlier one usable.
 * FindUniforms then refreshes the locations and leaves the new program current, which matters to
 * code that tracks the current program.
 */
#include "platform/render/GlProgram.h"

#include "platform/core/Log.h"

#include <string>

namespace rimshot {

namespace {

// GL has separate queries for shaders and programs, so the flag must match the kind of object. The
// reported length counts the ending zero: 12 means 11 characters. Returning through c_str() cuts
// the string at that zero, and an empty log still gets a one-byte buffer.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return log.c_str();
}

GLuint Compile(std::string_view name, GLenum type, std::string_view defines, std::string_view body) {
    // The version line has to come first in GLSL, and the defines must precede the body whose
    // conditionals test them. Joining them also gives the zero-terminated text that glShaderSource
    // expects when no lengths are passed.
    const std::string source = "#version 100\n" + std::string(defines) + std::string(body);
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        Log::Error(std::string("Shader \"") + std::string(name) + "\" (" +
                   (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (program != 0) {
        glDeleteProgram(program);
    }
}

bool GlProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                      std::string_view defines) {
    // Both stages are compiled before either is checked, so errors in both reach the log in one
    // run. Deleting the one that failed is harmless, as its name is 0.
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, defines, vertexBody);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, defines, fragmentBody);
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    // Attribute locations take effect at link time, so they are bound before it. Sharing the same
    // slots lets one vertex layout serve different programs.
    glBindAttribLocation(linked, kAttributePosition, "a_position");
    glBindAttribLocation(linked, kAttributeUv, "a_uv");
    glBindAttribLocation(linked, kAttributeColor, "a_color");
    glLinkProgram(linked);
    // A shader still attached is only marked for deletion, and goes away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error(std::string("Shader \"") + std::string(name) +
                   "\" does not link: " + InfoLog(linked, true));
        glDeleteProgram(linked);
        return false;
    }
    if (program != 0) {
        glDeleteProgram(program);
    }
    program = linked;
    FindUniforms();
    return true;
}

// Needs the program member set already. A name the program does not use gives -1, and setting a
// uniform at -1 does nothing, so one list serves all programs.
void GlProgram::FindUniforms() {
    const auto at = [this](const char* uniform) { return glGetUniformLocation(program, uniform); };
    uniforms.toClip = at("u_toClip");
    uniforms.toWorld = at("u_toWorld");
    uniforms.texture = at("u_texture");
    uniforms.color = at("u_color");
    uniforms.colorExpand = at("u_colorExpand");
    uniforms.expandFrom = at("u_expandFrom");
    uniforms.spreadRadius = at("u_spreadRadius");
    uniforms.spreadEdge = at("u_spreadEdge");
    uniforms.outlineColor = at("u_outlineColor");
    uniforms.outlineWidth = at("u_outlineWidth");
    uniforms.smoothing = at("u_smoothing");
    uniforms.bloomTexture = at("u_bloomTexture");
    uniforms.bloomIntensity = at("u_bloomIntensity");
    uniforms.aberration = at("u_aberration");
    uniforms.texel = at("u_texel");
    uniforms.threshold = at("u_threshold");
    uniforms.step = at("u_step");
    // Samplers are fixed to their units once: the drawn texture on 0, the bloom on 1.
    glUseProgram(program);
    glUniform1i(uniforms.texture, 0);
    glUniform1i(uniforms.bloomTexture, 1);
}

} // namespace rimshot
