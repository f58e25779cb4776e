#include "game/shooting/shooting_templates.h"

#include <cmath>
#include <utility>

namespace Zephlark::Game {

void ReadPlayerShooterTuning(Engine::AssetReader& reader, PlayerShooterTuning& tuning) {
  tuning.getFromStackTime = reader.Float("getFromStackTime", tuning.getFromStackTime);
  if (!(tuning.getFromStackTime >= 0.0f)) reader.Fail("getFromStackTime", "must be 0 or more seconds");
  tuning.ballSpawnOffset = reader.Vec3("ballSpawnOffset", tuning.ballSpawnOffset);
}

PlayerShooterController& AddPlayerShooter(Engine::World& world, Engine::GameObject& character,
                                          const PlayerShooterTuning& tuning,
                                          Orlimo::UpgradeSystem::UpgradeResource* mainResource,
                                          Orlimo::UpgradeSystem::UpgradeResource* levelResource) {
  Engine::World::BuildScope scope(world);
  Engine::Transform* spawn = nullptr;
  for (Engine::Transform* child : character.transform().children()) {
    if (child->gameObject().name() == BallSpawnPosName) spawn = child;
  }
  if (spawn == nullptr) {
    spawn = &world.CreateGameObject(BallSpawnPosName, &character.transform()).transform();
    spawn->SetLocalPosition(tuning.ballSpawnOffset);
  }
  auto& shooter = character.AddComponent<PlayerShooterController>();
  shooter.ballSpawnPos = spawn;
  shooter.getFromStackTime = tuning.getFromStackTime;
  shooter.mainResource = mainResource;
  shooter.levelResource = levelResource;
  return shooter;
}

PlayerShooterController& AddPlayerShooter(Engine::World& world, const CharacterObjects& character,
                                          const PlayerShooterTuning& tuning,
                                          Orlimo::UpgradeSystem::UpgradeResource* mainResource,
                                          Orlimo::UpgradeSystem::UpgradeResource* levelResource) {
  auto& shooter = AddPlayerShooter(world, *character.root, tuning, mainResource, levelResource);
  if (character.ballSpawnPos) shooter.ballSpawnPos = character.ballSpawnPos;
  return shooter;
}

void ReadShootManagerTuning(Engine::AssetReader& reader, ShootManagerTuning& tuning,
                            const Engine::TemplateRegistry& templates) {
  tuning.bulletPrefab = reader.String("bulletPrefab");
  if (!templates.Contains(tuning.bulletPrefab)) reader.Fail("bulletPrefab", "names no registered template");
  tuning.fireRate = reader.Float("fireRate", tuning.fireRate);
  tuning.bulletSpeed = reader.Float("bulletSpeed", tuning.bulletSpeed);
  tuning.maxBulletDistance = reader.Float("maxBulletDistance", tuning.maxBulletDistance);
  tuning.shootDirection = reader.Vec3("shootDirection", tuning.shootDirection);
  tuning.firePointOffset = reader.Vec3("firePointOffset", tuning.firePointOffset);
  for (auto [field, value] : {std::pair{"fireRate", tuning.fireRate}, std::pair{"bulletSpeed", tuning.bulletSpeed},
                              std::pair{"maxBulletDistance", tuning.maxBulletDistance}}) {
    if (!std::isfinite(value) || value < 0.0f) reader.Fail(field, "must be a number of 0 or more");
  }
}

void RegisterShootingTemplates(Engine::TemplateRegistry& templates) {
  Engine::TemplateRegistry* registry = &templates;
  templates.Register<ShootManagerTuning>(
      ShootingTemplateNames::ShootManager,
      [registry](Engine::AssetReader& r, ShootManagerTuning& t) { ReadShootManagerTuning(r, t, *registry); },
      [](Engine::World& world, Engine::Transform* parent, const ShootManagerTuning& t) -> Engine::GameObject& {
        Engine::GameObject& go = world.CreateGameObject(ShootingTemplateNames::ShootManager, parent);
        Engine::GameObject& point = world.CreateGameObject("FirePoint", &go.transform());
        point.transform().SetLocalPosition(t.firePointOffset);
        auto& manager = go.AddComponent<ShootManager>();
        manager.bulletPrefab = t.bulletPrefab;
        manager.firePoint = &point.transform();
        manager.fireRate = t.fireRate;
        manager.bulletSpeed = t.bulletSpeed;
        manager.maxBulletDistance = t.maxBulletDistance;
        manager.shootDirection = t.shootDirection;
        return go;
      });
}

}  // namespace Zephlark::Game
