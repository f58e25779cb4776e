#pragma once
// The base of everything drawn with a material. Renderers share a material until one asks for its
// own (material()), which copies the shared one once; from then on writes reach this renderer
// only. An enabled renderer on an active object is listed in the RendererRegistry for drawing.

#include <memory>

#include "engine/core/world.h"
#include "engine/standins/bounds.h"
#include "engine/standins/material.h"

namespace Engine {

class Renderer : public Behaviour {
 public:
  Renderer() { SetFrameMoments(FrameMoment::None); }

  // The material drawn with, possibly shared with other renderers; null draws plain white.
  const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
  // Gives the renderer a (shared) material; an own copy made earlier is dropped.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: on the first call a copy of the shared one (named "<name>
  // (Instance)") replaces it, so changing it leaves the other renderers alone.
  Material& material();
  bool hasOwnMaterial() const { return _ownsMaterial; }

  // The world-space box around what is drawn.
  Bounds bounds() const { return localBounds().Transformed(transform().localToWorldMatrix()); }
  // The box in the object's own space.
  virtual Bounds localBounds() const = 0;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class RendererRegistry;
  std::shared_ptr<Material> _material;
  bool _ownsMaterial = false;
  int32_t _registrySlot = -1;
};

}  // namespace Engine
