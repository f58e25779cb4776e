/*
 * Fires on a timer in game time once the level-start event has set isShooting. OnFrame decides
 * when, Shoot creates and places the bullet, and each bullet gets a MoveBullet routine of its own,
 * so several can fly at once.
 */
#include "game/shooting/shoot_manager.h"

#include <glm/geometric.hpp>

#include "engine/assets/template_registry.h"
#include "engine/core/world.h"
#include "framework/events/event_bus.h"

namespace Zephlark::Game {

using Orlimo::EventBus;
using Orlimo::EventListener;
using Orlimo::LevelStartEvent;

void ShootManager::OnEnabled() {
  EventBus<LevelStartEvent>::AddListener(EventListener<LevelStartEvent>::Of<&ShootManager::OnLevelStart>(this));
}

void ShootManager::OnDisabled() {
  EventBus<LevelStartEvent>::RemoveListener(EventListener<LevelStartEvent>::Of<&ShootManager::OnLevelStart>(this));
}

void ShootManager::OnFrame() {
  // Written as a negated comparison so that a not-a-number rate is refused too; it also keeps the
  // division below away from zero.
  if (!isShooting || !(fireRate > 0.0f)) return;
  const float now = world().time().time();
  if (now < nextFireTime) return;
  Shoot();
  // Counted from this frame, so a long frame is followed by one shot and not a burst. A rate of 4
  // waits 0.25 s.
  nextFireTime = now + 1.0f / fireRate;
}

void ShootManager::Shoot() {
  Engine::World& w = world();
  Engine::GameObject* bullet = w.Service<Engine::TemplateRegistry>().Instantiate(w, bulletPrefab, nullptr);
  if (bullet == nullptr) return;  // the registry has logged the unknown template
  if (const Engine::Transform* from = firePoint.Get()) {
    bullet->transform().SetPosition(from->position());
    bullet->transform().SetRotation(from->rotation());
  }
  StartRoutine(MoveBullet(bullet));
}

Engine::Routine ShootManager::MoveBullet(Engine::Handle<Engine::GameObject> bullet) {
  float travelled = 0.0f;
  const float length = glm::length(shootDirection);
  // A zero direction leaves the bullet in place, but its distance still counts up, so it is
  // destroyed on time.
  const glm::vec3 direction = length > 0.00001f ? shootDirection / length : glm::vec3(0.0f);
  while (true) {
    if (travelled >= maxBulletDistance) {
      if (Engine::GameObject* go = bullet.Get()) world().Destroy(go);
      co_return;
    }
    const float dt = world().time().deltaTime();
    // The bullet may be destroyed by something else in flight, so the handle is resolved again
    // every frame.
    if (Engine::GameObject* go = bullet.Get()) {
      Engine::Transform& t = go->transform();
      t.Translate(t.TransformDirection(direction) * bulletSpeed * dt);
    }
    travelled += bulletSpeed * dt;
    co_await Engine::NextFrame();
  }
}

}  // namespace Zephlark::Game
