#pragma once
// Steers the demo player by dragging on a UI surface: the direction runs from the press to the
// pointer (screen x to world x, screen y to world z), and the player drives while the pointer is
// more than `axis` pixels from the press.

#include <glm/vec3.hpp>

#include "economy/demo/player.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_handlers.h"

namespace Zephlark::Orlimo::UpgradeSystem::Demo {

class PlayerController : public Engine::Behaviour,
                         public Engine::IPointerDownHandler,
                         public Engine::IDragHandler,
                         public Engine::IPointerUpHandler {
 public:
  Engine::Handle<Player> player;
  // Pixels the pointer must leave the press by before the player drives.
  float axis = 10.0f;

  PlayerController() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void OnPointerDown(const Engine::PointerEventData& eventData) override;
  void OnDrag(const Engine::PointerEventData& eventData) override;
  void OnPointerUp(const Engine::PointerEventData& eventData) override;
  void OnFrame() override;

  bool HasInput() const { return _input; }
  const glm::vec3& Direction() const { return _direction; }

 private:
  bool _input = false;
  glm::vec3 _direction{0.0f};
};

}  // namespace Zephlark::Orlimo::UpgradeSystem::Demo
