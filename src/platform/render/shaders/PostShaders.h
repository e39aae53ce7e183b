#pragma once

#include "platform/render/shaders/Precision.h"

// GLSL ES 1.00 sources of the post-effect passes (bodies without their "#version 100" line, like the
// drawing programs). All of them draw one full-screen quad given in clip space.

namespace rimshot::shaders {

inline constexpr const char* kFullScreenVertex = R"(
attribute vec2 a_position;
varying vec2 v_uv;

void main() {
    v_uv = a_position * 0.5 + 0.5;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// Downsamples the scene (four bilinear taps cover four by four texels) and keeps what is brighter than
// the threshold.
inline constexpr const char* kBrightPassFragment = RIMSHOT_FRAGMENT_PRECISION R"(
uniform sampler2D u_texture;
uniform vec2 u_texel;
uniform float u_threshold;
varying vec2 v_uv;

void main() {
    vec3 c = texture2D(u_texture, v_uv + u_texel * vec2(-1.0, -1.0)).rgb;
    c += texture2D(u_texture, v_uv + u_texel * vec2(1.0, -1.0)).rgb;
    c += texture2D(u_texture, v_uv + u_texel * vec2(-1.0, 1.0)).rgb;
    c += texture2D(u_texture, v_uv + u_texel * vec2(1.0, 1.0)).rgb;
    c *= 0.25;
    float brightness = max(max(c.r, c.g), c.b);
    float keep = max(brightness - u_threshold, 0.0) / max(brightness, 0.0001);
    gl_FragColor = vec4(c * keep, 1.0);
}
)";

// One direction of a nine-texel Gaussian, in five bilinear taps.
inline constexpr const char* kBlurFragment = RIMSHOT_FRAGMENT_PRECISION R"(
uniform sampler2D u_texture;
uniform vec2 u_step;
varying vec2 v_uv;

void main() {
    vec3 c = texture2D(u_texture, v_uv).rgb * 0.2270270270;
    c += (texture2D(u_texture, v_uv + u_step * 1.3846153846).rgb +
          texture2D(u_texture, v_uv - u_step * 1.3846153846).rgb) * 0.3162162162;
    c += (texture2D(u_texture, v_uv + u_step * 3.2307692308).rgb +
          texture2D(u_texture, v_uv - u_step * 3.2307692308).rgb) * 0.0702702703;
    gl_FragColor = vec4(c, 1.0);
}
)";

// The scene with red pushed outward and blue inward (more toward the edges; u_aberration is the strength
// times kAberrationScale), plus the blurred bloom. Also built with RIMSHOT_NO_ABERRATION (one tap of the
// scene) and with RIMSHOT_NO_BLOOM, for frames where only one of the effects shows: a software renderer
// pays for every tap of every pixel. At medium (16-bit) precision the shifted taps would land up to half a
// texel off.
inline constexpr const char* kCompositeFragment = RIMSHOT_FRAGMENT_PRECISION R"(
uniform sampler2D u_texture;
uniform sampler2D u_bloomTexture;
uniform float u_bloomIntensity;
uniform float u_aberration;
varying vec2 v_uv;

void main() {
#ifdef RIMSHOT_NO_ABERRATION
    vec3 c = texture2D(u_texture, v_uv).rgb;
#else
    vec2 fromCenter = v_uv - 0.5;
    vec2 shift = fromCenter * dot(fromCenter, fromCenter) * u_aberration;
    vec3 c;
    c.r = texture2D(u_texture, v_uv - shift).r;
    c.g = texture2D(u_texture, v_uv).g;
    c.b = texture2D(u_texture, v_uv + shift).b;
#endif
#ifndef RIMSHOT_NO_BLOOM
    c += texture2D(u_bloomTexture, v_uv).rgb * u_bloomIntensity;
#endif
    gl_FragColor = vec4(c, 1.0);
}
)";

} // namespace rimshot::shaders
