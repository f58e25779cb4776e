#pragma once
// Building the shooters in code. The character's template (the runner's) calls AddPlayerShooter
// to put the shooter on the character, tuned by the "shooter" record of its own tuning; the
// simpler bullet shooter is a template of its own.
//
//   "shooter": {"getFromStackTime": 0.3, "ballSpawnOffset": [0, 0, 0.8]}

#include <string>

#include <glm/vec3.hpp>

#include "economy/upgrade_resource.h"
#include "engine/assets/asset_reader.h"
#include "engine/assets/template_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/shooting/player_shooter_controller.h"
#include "game/shooting/shoot_manager.h"

namespace Zephlark::Game {

namespace ShootingTemplateNames {
inline constexpr const char* ShootManager = "ShootManager";
}  // namespace ShootingTemplateNames

// Name of the child of the character where the rolling ball sits.
inline constexpr const char* BallSpawnPosName = "BallSpawnPos";

struct PlayerShooterTuning {
  // Seconds for a ball to travel from the queue to the spawn point.
  float getFromStackTime = 0.3f;
  // The spawn point, in the character's own axes: in front of it, on the ground.
  glm::vec3 ballSpawnOffset{0.0f, 0.0f, 0.8f};
};

// Reads "getFromStackTime" (0 or more) and "ballSpawnOffset" over the defaults.
void ReadPlayerShooterTuning(Engine::AssetReader& reader, PlayerShooterTuning& tuning);

// Adds the shooter to the character, with a "BallSpawnPos" child at the offset, paying from
// `mainResource` (the saved money, normally). The character's ball queue, when it has one, must
// be added before the shooter's created moment runs (in the same build scope is enough).
PlayerShooterController& AddPlayerShooter(Engine::World& world, Engine::GameObject& character,
                                          const PlayerShooterTuning& tuning,
                                          Orlimo::UpgradeSystem::UpgradeResource* mainResource,
                                          Orlimo::UpgradeSystem::UpgradeResource* levelResource = nullptr);

struct ShootManagerTuning {
  std::string bulletPrefab;
  float fireRate = 1.0f;
  float bulletSpeed = 10.0f;
  float maxBulletDistance = 10.0f;
  glm::vec3 shootDirection{0.0f, 1.0f, 0.0f};
  // The fire point, in the shooter's own axes.
  glm::vec3 firePointOffset{0.0f};
};

// Reads the ShootManager template's fields over the defaults; "bulletPrefab" must be a registered
// template.
void ReadShootManagerTuning(Engine::AssetReader& reader, ShootManagerTuning& tuning, const Engine::TemplateRegistry& templates);

// Registers the "ShootManager" template: an object with the bullet shooter and its fire point.
void RegisterShootingTemplates(Engine::TemplateRegistry& templates);

}  // namespace Zephlark::Game
