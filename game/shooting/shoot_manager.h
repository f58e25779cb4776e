#pragma once
// A simpler shooter for levels that want one: from the level start on it fires bullet objects
// from a fire point at a fixed rate; each bullet flies along a direction in its own axes and is
// destroyed once it has flown its maximum distance.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "framework/events/level_flow_events.h"

namespace Zephlark::Game {

class ShootManager : public Engine::Behaviour {
 public:
  // The bullet's object template (a name in the world's TemplateRegistry).
  std::string bulletPrefab;
  Engine::Handle<Engine::Transform> firePoint;
  // Bullets per second; 0 or less fires none.
  float fireRate = 1.0f;
  // World units per second.
  float bulletSpeed = 10.0f;
  float maxBulletDistance = 10.0f;
  // Flight direction in the bullet's own axes.
  glm::vec3 shootDirection{0.0f, 1.0f, 0.0f};
  // Game time of the next shot.
  float nextFireTime = 0.0f;
  bool isShooting = false;

  ShootManager() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void OnEnabled() override;
  void OnDisabled() override;
  // Fires when the game time has reached nextFireTime, while shooting.
  void OnFrame() override;

  // Creates a bullet at the fire point's position and rotation and starts its flight.
  void Shoot();
  // A bullet's flight: moves it every frame until it has flown maxBulletDistance, then destroys it.
  Engine::Routine MoveBullet(Engine::Handle<Engine::GameObject> bullet);

  void OnLevelStart(const Orlimo::LevelStartEvent&) { isShooting = true; }
};

}  // namespace Zephlark::Game
