#pragma once
// A belt whose texture scrolls: every frame the "_BaseMap" offset of its renderer's own material
// moves by -speed x frame time in x. Listed on the interface bus under ConveyorBelt while enabled.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class MeshRenderer;
}

namespace Zephlark::Game {

class ConveyorBelt final : public Engine::Behaviour {
 public:
  float speed = 5.0f;  // texture units per second

  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  Engine::Handle<Engine::MeshRenderer> _meshRenderer;  // its own, found on the first frame
};

// Moves the "_BaseMap" offset of the renderer's own material by -speed x deltaTime in x; the
// texture repeats, so the offset is never wrapped.
void ScrollBaseMap(Engine::MeshRenderer& renderer, float speed, float deltaTime);

}  // namespace Zephlark::Game
