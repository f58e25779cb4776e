#pragma once
// A line of text placed in the world (a ball's level, a door's value, a sack's multiplier). It
// faces along its transform's forward axis; `fontSize` is the height of a line in world units.

#include <string>

#include "engine/core/world.h"
#include "engine/standins/color.h"

namespace Engine {

class TextLabel3D final : public Behaviour {
 public:
  TextLabel3D() { SetFrameMoments(FrameMoment::None); }
  explicit TextLabel3D(std::string initialText) : TextLabel3D() { text = std::move(initialText); }

  std::string text;
  Color color = Color::White();
  float fontSize = 1.0f;
  // A name that must stay readable from afar (a door's): it is drawn at least this share of the
  // screen's height, but never wider than maxWidth world units (what carries it), which also
  // holds close up. 0: no limit.
  float minScreenShare = 0.0f;
  float maxWidth = 0.0f;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class RendererRegistry;
  int32_t _registrySlot = -1;
};

}  // namespace Engine
