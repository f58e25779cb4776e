#include "engine/render/instanced_shaders.h"

namespace Engine {

// The sun's and the ambient's share are worked out per vertex (flat meshes take each face's from
// its own corner; llvmpipe pays per fragment); per fragment only the shadow map is read and the
// sum goes back to sRGB. Authored colours are sRGB: they are squared into linear light first, so
// a face half lit looks half as bright, not muddy. The normal goes through the cofactor of the
// model's 3x3 (the inverse transpose up to scale), so stretched cubes stay lit right.
const char* const InstancedVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec4 iColor;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;  // world to the shadow map's [0, 1] texture and depth
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;  // towards the light, unit length
uniform vec3 uLightColor;      // linear
uniform vec3 uSkyAmbient;      // linear, from above
uniform vec3 uGroundAmbient;   // linear, from below
uniform vec2 uFog;  // start, 1 / (end - start); 0 for no fog
SHADING out vec3 vAmbient;
SHADING out vec3 vSun;
out vec3 vShadow;
out float vFog;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  vec3 a = vec3(iRow0.x, iRow1.x, iRow2.x);
  vec3 b = vec3(iRow0.y, iRow1.y, iRow2.y);
  vec3 c = vec3(iRow0.z, iRow1.z, iRow2.z);
  vec3 n = normalize(cross(b, c) * aNormal.x + cross(c, a) * aNormal.y + cross(a, b) * aNormal.z);
  vec3 albedo = iColor.rgb * iColor.rgb;
  // Colour alpha below 1 makes a mesh glow: that share of its colour is its own light.
  float glow = 1.0 - iColor.a;
  float diffuse = max(dot(n, uLightDirection), 0.0);
  vAmbient = albedo * (mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y) * (1.0 - glow) + vec3(glow * 1.6));
  vSun = albedo * uLightColor * diffuse * (1.0 - glow);
  vShadow = (uShadowMatrix * vec4(world, 1.0)).xyz;
  vFog = clamp((length(world - uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// One tap of the comparing sampler, itself a 2 x 2 filtered comparison, softens the edge over a
// texel (more taps cost the software rasteriser too much). Outside the map (far from the camera)
// nothing is shadowed.
const char* const InstancedFragmentShader = R"(
precision highp float;
precision highp sampler2DShadow;
SHADING in vec3 vAmbient;
SHADING in vec3 vSun;
in vec3 vShadow;
in float vFog;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;  // one texel in texture units, 0 when there is no shadow map
uniform float uShadowStrength;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  float lit = 1.0;
  // Faces turned from the sun have no sunlight to lose: they skip the lookup.
  if (uShadowTexel.x > 0.0 && vSun != vec3(0.0) && all(greaterThan(vShadow, vec3(0.0))) &&
      all(lessThan(vShadow, vec3(1.0)))) {
    lit = 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, vShadow));
  }
  vec3 linear = vAmbient + vSun * lit;
  fragColor = vec4(mix(sqrt(linear), uFogColor, vFog), 1.0);
}
)";

const char* const SmoothShadingDefine = "#define SHADING\n";
const char* const FlatShadingDefine = "#define SHADING flat\n";

const char* const ShadowVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
uniform mat4 uLightViewProjection;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  gl_Position = uLightViewProjection * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

const char* const ShadowFragmentShader = R"(
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A phone holds the sky as a band behind the track: from the horizon's colour at the bottom of
// the screen to the zenith's at the top.
const char* const SkyVertexShader = R"(
precision highp float;
out float vHeight;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vHeight = corner.y * 0.5 + 0.5;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const SkyFragmentShader = R"(
precision highp float;
in float vHeight;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(uHorizon, uZenith, smoothstep(0.15, 1.0, vHeight)), 1.0);
}
)";

}  // namespace Engine
