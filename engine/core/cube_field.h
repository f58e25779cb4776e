#pragma once
// Cubes that are only looked at. A track paved with tens of thousands of plain cubes that nothing
// moves, touches or asks about would cost an object, a transform and a renderer each as scene
// objects; a CubeField keeps them in its own compact form and hands them to the drawing as plain
// boxes. Fields register with the world's CubeFieldRegistry while they exist; whatever draws the
// scene asks each of them for its cubes every frame, beside the scene's own renderers. Headless
// worlds never ask, so a field costs nothing per frame there.

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/world.h"

namespace Engine {

// Takes a field's cubes as they are drawn: axis-aligned, centred on `centre`, `edge` across, in
// `colour` (sRGB, alpha as for a renderer's base colour).
class CubeSink {
 public:
  virtual void Add(const glm::vec3& centre, float edge, const glm::vec4& colour) = 0;

 protected:
  ~CubeSink() = default;
};

class CubeField {
 public:
  // Hands every cube to be seen now to `sink`; nothing when the field's owner is hidden.
  virtual void DrawCubes(CubeSink& sink) const = 0;

 protected:
  ~CubeField() = default;
};

class CubeFieldRegistry final : public WorldService {
 public:
  explicit CubeFieldRegistry(World&) {}

  // In the order they were added; adding one already listed does nothing.
  void Add(const CubeField& field);
  void Remove(const CubeField& field);
  const std::vector<const CubeField*>& fields() const { return _fields; }

  void DrawAll(CubeSink& sink) const {
    for (const CubeField* field : _fields) field->DrawCubes(sink);
  }

 private:
  std::vector<const CubeField*> _fields;
};

}  // namespace Engine
