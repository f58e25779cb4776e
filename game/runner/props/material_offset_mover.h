#pragma once
// Scrolls the "_BaseMap" texture of its renderer's own material by -offsetMoveSpeed x frame time
// in x every frame, as a conveyor belt does.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class MeshRenderer;
}

namespace Zephlark::Game {

class MaterialOffsetMover final : public Engine::Behaviour {
 public:
  float offsetMoveSpeed = 0.0f;  // texture units per second

  MaterialOffsetMover() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void OnCreated() override;
  void OnFrame() override;

 private:
  Engine::Handle<Engine::MeshRenderer> _renderer;  // its own, found when created
};

}  // namespace Zephlark::Game
