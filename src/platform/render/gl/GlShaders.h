// GLSL 3.30 sources of the renderer's three programs. Private to the render back end.
#pragma once

namespace scurry::gl {

// Vertex attributes shared by the mesh programs; instance attributes follow the mesh ones.
enum MeshAttribute : unsigned {
    // These numbers repeat the layout locations written in the GLSL text below, and the two must
    // change together. The mesh store sets up its vertex arrays by these names, so a mismatch
    // would feed a shader the wrong data without any compile error.
    kPosition = 0,
    kNormal = 1,
    kColour = 2,
    kDeltaPosition = 3,
    kDeltaNormal = 4,
    kModel = 5,  // four columns: 5 to 8
    // A mat4 input takes one location per column, so the model matrix starting at 5 fills up to 8
    // and the next free location is 9.
    kInstanceColour = 9,
    kInstanceParams = 10,
};

// The instanced mesh vertex stage common to the shadow and the lit programs: applies the blend
// shape, then the model matrix. Normals use the cofactor matrix, which equals the inverse
// transpose up to a scale and so survives non-uniform node scales without a per-vertex inverse.
#define SCURRY_MESH_VERTEX_COMMON                                                    \
    "#version 330 core\n"                                                            \
    "layout(location = 0) in vec3 aPosition;\n"                                      \
    "layout(location = 1) in vec3 aNormal;\n"                                        \
    "layout(location = 2) in vec4 aColour;\n"                                        \
    "layout(location = 3) in vec3 aDeltaPosition;\n"                                 \
    "layout(location = 4) in vec3 aDeltaNormal;\n"                                   \
    "layout(location = 5) in mat4 iModel;\n"                                         \
    "layout(location = 9) in vec4 iColour;\n"                                        \
    "layout(location = 10) in vec4 iParams;\n"                                       \
    "vec3 WorldPosition() {\n"                                                       \
    "    return (iModel * vec4(aPosition + aDeltaPosition * iParams.x, 1.0)).xyz;\n" \
    "}\n"                                                                            \
    "vec3 WorldNormal() {\n"                                                         \
    "    mat3 m = mat3(iModel);\n"                                                   \
    "    vec3 n = aNormal + aDeltaNormal * iParams.x;\n"                             \
    "    vec3 c = cross(m[1], m[2]) * n.x + cross(m[2], m[0]) * n.y\n"               \
    "           + cross(m[0], m[1]) * n.z;\n"                                        \
    "    return c * sign(dot(m[0], cross(m[1], m[2])));\n"                           \
    "}\n"

// Shares the blend and model transform with the lit program, so a shadow follows the same pose as
// the mesh that casts it. The common text comes first because it carries the #version line, which
// has to precede the other GLSL statements.
inline constexpr const char* kShadowVertex = SCURRY_MESH_VERTEX_COMMON R"(
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * vec4(WorldPosition(), 1.0);
}
)";

// Writes no colour: the shadow framebuffer has only a depth attachment, and depth is stored
// without any help from the shader.
inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// The vertex alpha is a tint mask, not opacity: at 0 the vertex colour stays as it is, at 1 it is
// multiplied by the instance colour. A vertex channel of 0.8 with an instance channel of 0.5 gives
// 0.4 at alpha 1 and 0.6 at alpha 0.5. Opacity comes from the instance alone. The position used
// for the shadow lookup is pushed along the normal, which keeps a surface from shadowing itself;
// the drawn position is not moved.
inline constexpr const char* kLitVertex = SCURRY_MESH_VERTEX_COMMON R"(
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out float vUnlit;
out vec4 vLight;
void main() {
    vWorld = WorldPosition();
    vNormal = normalize(WorldNormal());
    vColour = vec4(mix(aColour.rgb, iColour.rgb * aColour.rgb, aColour.a), iColour.a);
    vUnlit = iParams.y;
    vLight = uLightViewProjection * vec4(vWorld + vNormal * uNormalOffset, 1.0);
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// Shadow dims only the sun's share, never the ambient one: at strength 0.6 a fully shadowed point
// keeps 0.4 of its sunlight. Faces turned from the sun skip the lookup, and back faces are lit
// with a flipped normal. Within 0.06 of the map's edge the shadow fades, so at 0.03 it has half
// its effect. Fog covers unlit surfaces too and grows linearly: from 10 to 50, a distance of 30
// gives 0.5. The floor of 1e-3 avoids a division by zero when start and end coincide.
inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in float vUnlit;
in vec4 vLight;
uniform vec3 uToSun;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform vec3 uFog;  // start, end, on
uniform sampler2DShadow uShadowMap;
uniform vec3 uShadow;  // strength, on, texel size
out vec4 fragColour;

// Four taps of the hardware-filtered comparison, each of which already blends 2x2 texels: a
// smooth three-texel penumbra at a quarter of the cost of sixteen plain taps.
float Sunlit() {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (uShadow.y < 0.5 || p.z >= 1.0) return 1.0;
    float d = uShadow.z;
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(d, -d), p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(-d, d), p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(d, d), p.z));
    // Fade out towards the edge of the shadowed square rather than stopping at a hard line.
    vec2 edge = smoothstep(vec2(0.0), vec2(0.06), p.xy) * smoothstep(vec2(0.0), vec2(0.06), 1.0 - p.xy);
    return mix(1.0, sum * 0.25, edge.x * edge.y);
}

void main() {
    vec3 colour = vColour.rgb;
    if (vUnlit < 0.5) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        float lambert = max(dot(n, uToSun), 0.0);
        float shade = lambert > 0.0 ? mix(1.0 - uShadow.x, 1.0, Sunlit()) : 1.0;
        colour *= uAmbient + uSunColour * lambert * shade;
    }
    if (uFog.z > 0.5) {
        float distance = length(vWorld - uCameraPosition);
        float fog = clamp((distance - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
        colour = mix(colour, uFogColour, fog);
    }
    fragColour = vec4(colour, vColour.a);
}
)";

// Uses its own attribute layout, so locations 1 to 4 mean something else here than in
// MeshAttribute. The parameters are interpolated like the other outputs, so the vertices of one
// triangle need equal values for the fragment stage to see a steady kind and outline edge.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aParams;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColour;
out vec4 vOutline;
out vec2 vParams;
void main() {
    vUv = aUv;
    vColour = aColour;
    vOutline = aOutline;
    vParams = aParams;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Text reads a distance field: the fill covers samples above uEdge and the outline those above its
// own edge, so a lower outline edge reaches further out. The ramp width follows the field's change
// per pixel, which keeps edges smooth at different sizes, and its floor keeps the two smoothstep
// limits apart. The fill is laid over the outline, then divided by the total alpha to give
// straight, not premultiplied, colour: fill alpha 0.5 over a solid outline gives alpha 1 and an
// even mix of both.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
in vec4 vOutline;
in vec2 vParams;  // kind (0 sprite, 1 text), outline edge
uniform sampler2D uSprites;
uniform sampler2D uFont;
uniform float uEdge;
out vec4 fragColour;
void main() {
    if (vParams.x < 0.5) {
        fragColour = texture(uSprites, vUv) * vColour;
        return;
    }
    float d = texture(uFont, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-3);
    vec4 fill = vec4(vColour.rgb, vColour.a * smoothstep(uEdge - w, uEdge + w, d));
    vec4 line = vec4(vOutline.rgb, vOutline.a * smoothstep(vParams.y - w, vParams.y + w, d));
    float alpha = fill.a + line.a * (1.0 - fill.a);
    vec3 rgb = (fill.rgb * fill.a + line.rgb * line.a * (1.0 - fill.a)) / max(alpha, 1e-4);
    fragColour = vec4(rgb, alpha);
}
)";

#undef SCURRY_MESH_VERTEX_COMMON

}  // namespace scurry::gl
