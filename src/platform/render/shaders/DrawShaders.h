#pragma once

#include "platform/render/shaders/Precision.h"

// GLSL ES 1.00 sources of the programs that draw the frame's geometry. Each source is a body without its
// "#version 100" line: the program builder puts that line first and may add defines after it. Colors
// leave the fragment shaders premultiplied by alpha, as the blend modes expect; textures are uploaded
// premultiplied.

namespace rimshot::shaders {

// Positions go through u_toClip; every program shares this vertex layout.
inline constexpr const char* kDrawVertex = R"(
attribute vec3 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform mat4 u_toClip;
varying vec2 v_uv;
varying vec4 v_color;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_toClip * vec4(a_position, 1.0);
}
)";

// Also passes each vertex's offset from the spread's origin in world units. The offset is taken here, at
// full precision, so that fragments far from the world's origin stay exact at medium precision.
inline constexpr const char* kSpreadVertex = R"(
attribute vec3 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform mat4 u_toClip;
uniform mat4 u_toWorld;
uniform vec2 u_expandFrom;
varying vec2 v_uv;
varying vec4 v_color;
varying vec2 v_fromOrigin;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_fromOrigin = (u_toWorld * vec4(a_position, 1.0)).xy - u_expandFrom;
    gl_Position = u_toClip * vec4(a_position, 1.0);
}
)";

// Texture × vertex color × _Color. Built a second time with RIMSHOT_UNTEXTURED for draws without a
// texture: white texels change nothing, and sampling them is most of a software renderer's work.
inline constexpr const char* kSpriteFragment = RIMSHOT_FRAGMENT_PRECISION R"(
uniform sampler2D u_texture;
uniform vec4 u_color;
varying vec2 v_uv;
varying vec4 v_color;

void main() {
    vec4 tint = v_color * u_color;
#ifdef RIMSHOT_UNTEXTURED
    gl_FragColor = vec4(tint.rgb * tint.a, tint.a);
#else
    gl_FragColor = texture2D(u_texture, v_uv) * vec4(tint.rgb * tint.a, tint.a);
#endif
}
)";

// Like the sprite, but _ColorExpand replaces _Color within the spread's radius, with a soft edge.
// A negative radius means no spread is running. Also built with RIMSHOT_UNTEXTURED, like the sprite.
inline constexpr const char* kSpreadFragment = RIMSHOT_FRAGMENT_PRECISION R"(
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec4 u_colorExpand;
uniform float u_spreadRadius;
uniform float u_spreadEdge;
varying vec2 v_uv;
varying vec4 v_color;
varying vec2 v_fromOrigin;

void main() {
    float inside = 0.0;
    if (u_spreadRadius >= 0.0) {
        inside = 1.0 - smoothstep(u_spreadRadius - u_spreadEdge, u_spreadRadius + u_spreadEdge, length(v_fromOrigin));
    }
    vec4 tint = v_color * mix(u_color, u_colorExpand, inside);
#ifdef RIMSHOT_UNTEXTURED
    gl_FragColor = vec4(tint.rgb * tint.a, tint.a);
#else
    gl_FragColor = texture2D(u_texture, v_uv) * vec4(tint.rgb * tint.a, tint.a);
#endif
}
)";

// Signed-distance glyphs: the atlas keeps the distance in alpha, 0.5 on the glyph's edge. The edge is as
// soft as one screen pixel when derivatives are available, else as u_smoothing (in distance units). The
// outline lies outside the edge: its width is the share (0..1) of the field's reach beyond the glyph. Built
// a second time with RIMSHOT_NO_OUTLINE for text without one, which then skips the outline's edge.
inline constexpr const char* kTextFragment = R"(
#if defined(GL_OES_standard_derivatives) && !defined(RIMSHOT_NO_DERIVATIVES)
#extension GL_OES_standard_derivatives : enable
#define RIMSHOT_DERIVATIVES 1
#endif
)" RIMSHOT_FRAGMENT_PRECISION R"(
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec4 u_outlineColor;
uniform float u_outlineWidth;
uniform float u_smoothing;
varying vec2 v_uv;
varying vec4 v_color;

void main() {
    float dist = texture2D(u_texture, v_uv).a;
#ifdef RIMSHOT_DERIVATIVES
    float w = max(fwidth(dist) * 0.75, 0.001);
#else
    float w = u_smoothing;
#endif
    vec4 fill = v_color * u_color;
    float fillAlpha = smoothstep(0.5 - w, 0.5 + w, dist);
#ifdef RIMSHOT_NO_OUTLINE
    float alpha = fill.a * fillAlpha;
    gl_FragColor = vec4(fill.rgb * alpha, alpha);
#else
    vec4 outline = fill;
    if (u_outlineWidth > 0.0) {
        outline = vec4(u_outlineColor.rgb, u_outlineColor.a * v_color.a);
    }
    float outer = 0.5 - 0.5 * clamp(u_outlineWidth, 0.0, 1.0);
    float outerAlpha = smoothstep(outer - w, outer + w, dist);
    vec4 color = mix(outline, fill, fillAlpha);
    float alpha = color.a * outerAlpha;
    gl_FragColor = vec4(color.rgb * alpha, alpha);
#endif
}
)";

// Writes the sprite mask: keeps only fragments at least half opaque, so a circle's texture gives a
// circular mask. The color it writes is masked off.
inline constexpr const char* kMaskFragment = RIMSHOT_FRAGMENT_PRECISION R"(
uniform sampler2D u_texture;
uniform vec4 u_color;
varying vec2 v_uv;
varying vec4 v_color;

void main() {
    float alpha = texture2D(u_texture, v_uv).a * v_color.a * u_color.a;
    if (alpha < 0.5) {
        discard;
    }
    gl_FragColor = vec4(1.0);
}
)";

} // namespace rimshot::shaders
