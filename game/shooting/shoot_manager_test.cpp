/*
 * Builds a shoot manager from its registered template, points it down the track and follows its
 * bullets by object name. The bullets are bare objects without components of their own, so any
 * movement or removal seen here comes from the manager's routine. The default tuning is expected
 * to give one shot a second, a speed of 10 and a range of 10.
 */
#include "game/shooting/shoot_manager.h"

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/assets/template_registry.h"
#include "framework/events/event_bus.h"
#include "game/shooting/shooting_templates.h"
#include "game/shooting/shooting_test_support.h"

namespace Zephlark::Game {
namespace {

struct BulletRange {
  ShootingTest::Launch launch;
  Engine::TemplateRegistry& templates = launch.world.Service<Engine::TemplateRegistry>();
  ShootManager* manager = nullptr;

  BulletRange() {
    // The object's name is what Bullets searches for; the template's name is only what the manager
    // instantiates.
    templates.Register("TestBullet", [](Engine::World& w, Engine::Transform* parent) -> Engine::GameObject& {
      return w.CreateGameObject("Bullet", parent);
    });
    RegisterShootingTemplates(templates);
    Engine::GameObject* go = templates.Instantiate(launch.world, ShootingTemplateNames::ShootManager, nullptr);
    manager = go->GetComponent<ShootManager>();
    manager->bulletPrefab = "TestBullet";
    // Pointing the fire point's y axis along the world's z: bullets fly down the track.
    manager->firePoint->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    manager->firePoint->SetPosition({1.0f, 0.5f, 0.0f});
  }
  std::vector<Engine::GameObject*> Bullets() const {
    std::vector<Engine::GameObject*> out;
    for (auto* t : launch.world.FindObjectsOfType<Engine::Transform>()) {
      if (t->gameObject().name() == "Bullet") out.push_back(&t->gameObject());
    }
    return out;
  }
};

TEST(ShootManagerTest, FiresFromTheLevelStartAtItsRateAndEachBulletLivesItsDistance) {
  BulletRange range;
  range.launch.world.StepSeconds(2.0f);
  EXPECT_TRUE(range.Bullets().empty()) << "nothing before the level starts";

  Orlimo::EventBus<Orlimo::LevelStartEvent>::Emit(nullptr, Orlimo::LevelStartEvent(0, 0));
  range.launch.world.Step();
  ASSERT_EQ(range.Bullets().size(), 1u);
  Engine::GameObject* first = range.Bullets().front();
  // The raw pointer is used only while the bullet is alive; its end can be checked only through
  // the handle.
  Engine::Handle<Engine::GameObject> firstHandle(first);
  range.launch.world.StepSeconds(0.5f);
  const glm::vec3 p = first->transform().position();
  EXPECT_NEAR(p.x, 1.0f, 1e-4f);
  // The tolerance is a little over one frame of flight, 10 / 60 = 0.17 units at 60 frames a
  // second.
  EXPECT_NEAR(std::abs(p.z), 5.0f, 0.2f) << "10 units a second along the fire point's own y axis";
  EXPECT_NEAR(p.y, 0.5f, 1e-3f);

  // Brings the flight to 0.98 s, just short of its end; the next 0.1 s passes both the first
  // bullet's end and the second shot.
  range.launch.world.StepSeconds(0.48f);
  EXPECT_TRUE(firstHandle.IsAlive());
  range.launch.world.StepSeconds(0.1f);
  EXPECT_FALSE(firstHandle.IsAlive()) << "gone after about one second (10 units at 10 a second)";
  EXPECT_EQ(range.Bullets().size(), 1u) << "the second bullet, fired one second after the first";
  range.launch.world.StepSeconds(3.0f);
  EXPECT_EQ(range.Bullets().size(), 1u) << "one in the air at a time at rate 1 and range 1 s";

  range.manager->fireRate = 0.0f;
  // Two seconds outlast the one-second flight of a bullet already in the air when the rate drops
  // to 0.
  range.launch.world.StepSeconds(2.0f);
  EXPECT_TRUE(range.Bullets().empty()) << "a rate of 0 fires nothing";
}

}  // namespace
}  // namespace Zephlark::Game
