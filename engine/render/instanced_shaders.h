#pragma once
// The renderer's shader bodies: instanced unit meshes, per-vertex sun and ambient, distance fog.
// Written in the common subset of GLSL 3.30 and GLSL ES 3.00, so only the #version line differs.
// One of the two defines goes after the #version line: flat meshes take each triangle's colour
// from its last vertex, round meshes blend it.

namespace Engine {

extern const char* const InstancedVertexShader;
extern const char* const InstancedFragmentShader;
extern const char* const SmoothShadingDefine;
extern const char* const FlatShadingDefine;

}  // namespace Engine
