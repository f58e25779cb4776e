#pragma once
// Building the shooters in code. The level base (or the character's template) calls
// AddPlayerShooter to put the shooter on a built character, tuned by a "shooter" record; the
// simpler bullet shooter is a template of its own, and so is the bullet it fires by default.
//
//   "shooter": {"getFromStackTime": 0.3}
//   {"template": "ShootManager", "tuning": {"fireRate": 2, "shootDirection": [0, 0, 1]}}
//   {"template": "Bullet", "tuning": {"radius": 0.15, "color": "#FFF2A6"}}

#include <string>

#include <glm/vec3.hpp>

#include "economy/upgrade_resource.h"
#include "engine/assets/asset_reader.h"
#include "engine/assets/template_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/standins/color.h"
#include "game/runner/runner_templates.h"
#include "game/shooting/player_shooter_controller.h"
#include "game/shooting/shoot_manager.h"

namespace Zephlark::Game {

namespace ShootingTemplateNames {
inline constexpr const char* ShootManager = "ShootManager";
inline constexpr const char* Bullet = "Bullet";
}  // namespace ShootingTemplateNames

// Name of the child of the character where the rolling ball sits.
inline constexpr const char* BallSpawnPosName = "BallSpawnPos";

struct PlayerShooterTuning {
  // Seconds for a ball to travel from the queue to the spawn point.
  float getFromStackTime = 0.3f;
  // The spawn point, in the character's own axes, made only for a character without a
  // "BallSpawnPos" child (the runner's character has one).
  glm::vec3 ballSpawnOffset{0.0f, 0.0f, 0.9f};
};

// Reads "getFromStackTime" (0 or more) and "ballSpawnOffset" over the defaults.
void ReadPlayerShooterTuning(Engine::AssetReader& reader, PlayerShooterTuning& tuning);

// Adds the shooter to the character, paying from `mainResource` (the saved money, normally). The
// rolling ball sits at the character's "BallSpawnPos" child, made at the tuning's offset when
// missing. The shooter takes the character's ball queue when its created moment runs, so the
// queue must be on the object by then (adding both in one build scope is enough).
PlayerShooterController& AddPlayerShooter(Engine::World& world, Engine::GameObject& character,
                                          const PlayerShooterTuning& tuning,
                                          Orlimo::UpgradeSystem::UpgradeResource* mainResource,
                                          Orlimo::UpgradeSystem::UpgradeResource* levelResource = nullptr);
// The same for a character built by the runner's BuildCharacter.
PlayerShooterController& AddPlayerShooter(Engine::World& world, const CharacterObjects& character,
                                          const PlayerShooterTuning& tuning,
                                          Orlimo::UpgradeSystem::UpgradeResource* mainResource,
                                          Orlimo::UpgradeSystem::UpgradeResource* levelResource = nullptr);

struct ShootManagerTuning {
  std::string bulletPrefab = ShootingTemplateNames::Bullet;
  float fireRate = 1.0f;
  float bulletSpeed = 10.0f;
  float maxBulletDistance = 10.0f;
  glm::vec3 shootDirection{0.0f, 1.0f, 0.0f};
  // The fire point, in the shooter's own axes.
  glm::vec3 firePointOffset{0.0f};
};

// Reads the ShootManager template's fields over the defaults; "bulletPrefab" (the "Bullet"
// template when left out) must be a registered template.
void ReadShootManagerTuning(Engine::AssetReader& reader, ShootManagerTuning& tuning, const Engine::TemplateRegistry& templates);

struct BulletTuning {
  float radius = 0.15f;  // of its trigger and its ball, world units
  Engine::Color color{1.0f, 0.95f, 0.65f};
};

// Reads "radius" (above 0) and "color" over the defaults.
void ReadBulletTuning(Engine::AssetReader& reader, BulletTuning& tuning);
// A bullet: a ball with a sphere trigger on a kinematic body without gravity (it is moved by its
// shooter), and the Bullet component that makes it vanish on interactable props.
Engine::GameObject& BuildBullet(Engine::World& world, Engine::Transform* parent, const BulletTuning& tuning);

// Registers the "ShootManager" template (an object with the bullet shooter and its fire point) and
// the "Bullet" template it fires.
void RegisterShootingTemplates(Engine::TemplateRegistry& templates);

}  // namespace Zephlark::Game
