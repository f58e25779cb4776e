#include "engine/render/instanced_shaders.h"

namespace Engine {

// Lighting is per vertex: flat meshes take each face's colour from its own corner, round meshes
// are smooth enough at this size, and llvmpipe pays per fragment. The normal goes through the
// cofactor of the model's 3x3 (the inverse transpose up to scale), so stretched cubes stay lit
// right.
const char* const InstancedVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;  // towards the light, unit length
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uFog;  // start, 1 / (end - start); 0 for no fog
SHADING out vec3 vColor;
out float vFog;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  vec3 a = vec3(iRow0.x, iRow1.x, iRow2.x);
  vec3 b = vec3(iRow0.y, iRow1.y, iRow2.y);
  vec3 c = vec3(iRow0.z, iRow1.z, iRow2.z);
  vec3 n = normalize(cross(b, c) * aNormal.x + cross(c, a) * aNormal.y + cross(a, b) * aNormal.z);
  float diffuse = max(dot(n, uLightDirection), 0.0);
  // A touch more ambient from the sky than from the ground keeps side faces apart.
  vec3 ambient = uAmbient * (0.92 + 0.08 * n.y);
  vColor = iColor.rgb * (ambient + uLightColor * diffuse);
  vFog = clamp((length(world - uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const InstancedFragmentShader = R"(
precision highp float;
SHADING in vec3 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(vColor, uFogColor, vFog), 1.0);
}
)";

const char* const SmoothShadingDefine = "#define SHADING\n";
const char* const FlatShadingDefine = "#define SHADING flat\n";

}  // namespace Engine
