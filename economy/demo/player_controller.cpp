/*
 * Turns pointer events into steering: the handlers only record a direction and whether it counts,
 * and OnFrame moves the player, so a pointer held still after a drag keeps it driving.
 */
#include "economy/demo/player_controller.h"

#include <glm/geometric.hpp>

namespace Zephlark::Orlimo::UpgradeSystem::Demo {

void PlayerController::OnPointerDown(const Engine::PointerEventData&) {
  _input = false;
  _direction = glm::vec3(0.0f);
}

void PlayerController::OnDrag(const Engine::PointerEventData& eventData) {
  const glm::vec2 offset = eventData.position - eventData.pressPosition;
  const float distance = glm::length(offset);
  // Scaled to length one, so the drag's length does not matter: an offset of (30, 40) gives (0.6,
  // 0, 0.8). The distance check avoids dividing by zero.
  _direction = distance < 0.00001f ? glm::vec3(0.0f) : glm::vec3(offset.x, 0.0f, offset.y) / distance;
  _input = distance > axis;
}

void PlayerController::OnPointerUp(const Engine::PointerEventData&) { _input = false; }

void PlayerController::OnFrame() {
  if (!_input) return;
  if (Player* p = player.Get()) p->MoveInDirection(_direction);
}

}  // namespace Zephlark::Orlimo::UpgradeSystem::Demo
