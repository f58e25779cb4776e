#pragma once
// The renderer's shader bodies: instanced unit meshes lit by the sun (with its shadow map) and a
// sky/ground ambient, in linear light and written back in sRGB, with distance fog; the shadow
// map's depth-only pass; the sky's gradient behind everything. Written in the common subset of
// GLSL 3.30 and GLSL ES 3.00, so only the #version line differs. One of the two shading defines
// goes after the #version line of the mesh program: flat meshes take each triangle's colour from
// its last vertex, round meshes blend it.

namespace Engine {

extern const char* const InstancedVertexShader;
extern const char* const InstancedFragmentShader;
extern const char* const SmoothShadingDefine;
extern const char* const FlatShadingDefine;

// Depth only, from the sun: the same instance layout as the mesh program.
extern const char* const ShadowVertexShader;
extern const char* const ShadowFragmentShader;

// One triangle over the whole screen at the far plane: the horizon's colour low, the zenith's high.
extern const char* const SkyVertexShader;
extern const char* const SkyFragmentShader;

}  // namespace Engine
