/*
 * Turns authored tuning into bullets, shoot managers and shooters. The Read functions start from
 * the values already in the tuning struct, replace those the asset gives and report bad ones
 * through the reader; the building code then uses the tuning without checking it again.
 * RegisterShootingTemplates ties reading and building together under a template name, while the
 * player's shooter gets no template here and is added to a character that already exists.
 */
#include "game/shooting/shooting_templates.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/standins/mesh_renderer.h"
#include "game/shooting/bullet.h"

namespace Zephlark::Game {

void ReadPlayerShooterTuning(Engine::AssetReader& reader, PlayerShooterTuning& tuning) {
  tuning.getFromStackTime = reader.Float("getFromStackTime", tuning.getFromStackTime);
  // The negated comparison also rejects not-a-number, which fails every comparison. 0 is allowed.
  if (!(tuning.getFromStackTime >= 0.0f)) reader.Fail("getFromStackTime", "must be 0 or more seconds");
  tuning.ballSpawnOffset = reader.Vec3("ballSpawnOffset", tuning.ballSpawnOffset);
}

PlayerShooterController& AddPlayerShooter(Engine::World& world, Engine::GameObject& character,
                                          const PlayerShooterTuning& tuning,
                                          Orlimo::UpgradeSystem::UpgradeResource* mainResource,
                                          Orlimo::UpgradeSystem::UpgradeResource* levelResource) {
  Engine::World::BuildScope scope(world);
  Engine::Transform* spawn = nullptr;
  // Looks among direct children only; if several have the name, the last one is used.
  for (Engine::Transform* child : character.transform().children()) {
    if (child->gameObject().name() == BallSpawnPosName) spawn = child;
  }
  if (spawn == nullptr) {
    spawn = &world.CreateGameObject(BallSpawnPosName, &character.transform()).transform();
    // The tuned offset applies only to a point created here; one found on the character keeps its
    // own position.
    spawn->SetLocalPosition(tuning.ballSpawnOffset);
  }
  auto& shooter = character.AddComponent<PlayerShooterController>();
  shooter.ballSpawnPos = spawn;
  shooter.getFromStackTime = tuning.getFromStackTime;
  // Either resource may be null at this point, but the shooter raises an error when its money is
  // read without a main resource.
  shooter.mainResource = mainResource;
  shooter.levelResource = levelResource;
  return shooter;
}

PlayerShooterController& AddPlayerShooter(Engine::World& world, const CharacterObjects& character,
                                          const PlayerShooterTuning& tuning,
                                          Orlimo::UpgradeSystem::UpgradeResource* mainResource,
                                          Orlimo::UpgradeSystem::UpgradeResource* levelResource) {
  // The root is dereferenced, so the character must have been built before this call.
  auto& shooter = AddPlayerShooter(world, *character.root, tuning, mainResource, levelResource);
  // A point named by the character itself wins over the one found by name.
  if (character.ballSpawnPos) shooter.ballSpawnPos = character.ballSpawnPos;
  return shooter;
}

void ReadShootManagerTuning(Engine::AssetReader& reader, ShootManagerTuning& tuning,
                            const Engine::TemplateRegistry& templates) {
  tuning.bulletPrefab = reader.String("bulletPrefab", tuning.bulletPrefab);
  // Checked after the fallback is applied, so a default name has to be registered as well. The
  // bullet's template must therefore be in the registry before a shoot manager's tuning is read.
  if (!templates.Contains(tuning.bulletPrefab)) reader.Fail("bulletPrefab", "names no registered template");
  tuning.fireRate = reader.Float("fireRate", tuning.fireRate);
  tuning.bulletSpeed = reader.Float("bulletSpeed", tuning.bulletSpeed);
  tuning.maxBulletDistance = reader.Float("maxBulletDistance", tuning.maxBulletDistance);
  tuning.shootDirection = reader.Vec3("shootDirection", tuning.shootDirection);
  tuning.firePointOffset = reader.Vec3("firePointOffset", tuning.firePointOffset);
  for (auto [field, value] : {std::pair{"fireRate", tuning.fireRate}, std::pair{"bulletSpeed", tuning.bulletSpeed},
                              std::pair{"maxBulletDistance", tuning.maxBulletDistance}}) {
    // 0 passes for all three; a rate of 0, for example, gives a manager that never fires. Infinity
    // and not-a-number are both caught by isfinite.
    if (!std::isfinite(value) || value < 0.0f) reader.Fail(field, "must be a number of 0 or more");
  }
}

void ReadBulletTuning(Engine::AssetReader& reader, BulletTuning& tuning) {
  tuning.radius = reader.Float("radius", tuning.radius);
  // Not-a-number already fails the first test; isfinite is there for infinity.
  if (!(tuning.radius > 0.0f) || !std::isfinite(tuning.radius)) reader.Fail("radius", "must be a number above 0");
  const glm::vec4 c = reader.Color("color", tuning.color.ToVec4());
  tuning.color = Engine::Color(c.x, c.y, c.z, c.w);
}

Engine::GameObject& BuildBullet(Engine::World& world, Engine::Transform* parent, const BulletTuning& tuning) {
  Engine::World::BuildScope scope(world);
  Engine::GameObject& bullet = world.CreateGameObject(ShootingTemplateNames::Bullet, parent);
  bullet.AddComponent<Engine::SphereCollider>(tuning.radius).SetIsTrigger(true);
  // Kinematic, so its trigger meets static triggers and solids alike and nothing pushes it.
  auto& body = bullet.AddComponent<Engine::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  bullet.AddComponent<Bullet>();
  Engine::GameObject& ball = world.CreateGameObject("Mesh", &bullet.transform());
  // The scale is a diameter, so a radius of 0.25 gives 0.5. It sits on a child object, so the
  // collider on the root, which already has the radius, is not scaled a second time.
  ball.transform().SetLocalScale(glm::vec3(2.0f * tuning.radius));
  ball.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Sphere,
                                          std::make_shared<Engine::Material>(ShootingTemplateNames::Bullet, tuning.color));
  return bullet;
}

void RegisterShootingTemplates(Engine::TemplateRegistry& templates) {
  templates.Register<BulletTuning>(ShootingTemplateNames::Bullet, &ReadBulletTuning, &BuildBullet);
  // The reading function below keeps this pointer and runs later, whenever a tuning is read, so
  // the registry must stay at the same address for as long as its templates are in use.
  Engine::TemplateRegistry* registry = &templates;
  templates.Register<ShootManagerTuning>(
      ShootingTemplateNames::ShootManager,
      [registry](Engine::AssetReader& r, ShootManagerTuning& t) { ReadShootManagerTuning(r, t, *registry); },
      [](Engine::World& world, Engine::Transform* parent, const ShootManagerTuning& t) -> Engine::GameObject& {
        Engine::GameObject& go = world.CreateGameObject(ShootingTemplateNames::ShootManager, parent);
        // A child of the manager, so the offset is local and the muzzle moves and turns with it;
        // bullets copy its world position and rotation when fired.
        Engine::GameObject& point = world.CreateGameObject("FirePoint", &go.transform());
        point.transform().SetLocalPosition(t.firePointOffset);
        // isShooting keeps its default of false, so a manager created after the level-start event
        // stays silent until the next one.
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
