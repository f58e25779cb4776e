/*
 * Checks what ends a bullet, how its template is built, and which tuning values content may give
 * it. The flight cases go through Range, which builds a shooter from its template, lets the case
 * make a target and fires by emitting the level start event. The counters on the target and on the
 * event bus then tell a touch from an interaction, since a bullet may cause the first but not the
 * second. The content cases write a small placement file, load it, and build the object only when
 * the load was accepted.
 */
#include "game/shooting/bullet.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/asset_reader.h"
#include "engine/assets/placement_test_support.h"
#include "engine/assets/template_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "framework/events/event_bus.h"
#include "framework/events/runner_events.h"
#include "game/runner/props/i_interactable.h"
#include "game/runner/props/prop_templates.h"
#include "game/shooting/shoot_manager.h"
#include "game/shooting/shooting_templates.h"
#include "game/shooting/shooting_test_support.h"

namespace Zephlark::Game {
namespace {

// Counts what touches its object and, as an interactable, the interactions it receives.
class TouchCounter final : public Engine::Behaviour {
 public:
  int bulletTouches = 0;
  TouchCounter() { SetFrameMoments(Engine::FrameMoment::None); }
  void OnTriggerEntered(Engine::Collider& other) override {
    // Checks for a Bullet on the other object, so contacts with anything else do not count.
    if (other.gameObject().GetComponent<Bullet>()) ++bulletTouches;
  }
};

// Counts the pickups that announce themselves collected.
struct CollectedCounter {
  int count = 0;
  void OnCollected(Orlimo::EventSender, const Orlimo::CollectibleCollectedEvent&) { ++count; }
  auto Listener() { return Orlimo::EventListener<Orlimo::CollectibleCollectedEvent>::Of<&CollectedCounter::OnCollected>(this); }
};

// Serves as an interactable with no behaviour beyond counting, so any count above 0 means
// something called OnInteract.
class CountingInteractable final : public Engine::Behaviour, public IInteractable {
 public:
  int interactions = 0;
  CountingInteractable() { SetFrameMoments(Engine::FrameMoment::None); }
  void OnInteract() override { ++interactions; }
};

// The bullet shooter from its template, firing its default bullet down the track (+z) from
// (0, 0.5, 0) at 10 units a second over 10 units, with one target standing in the way at z = 4.
struct Range {
  // Members are initialised in the order they are declared, and world and templates both refer
  // into launch, so launch has to stay first and world before templates.
  ShootingTest::Launch launch;
  Engine::World& world = launch.world;
  Engine::TemplateRegistry& templates = world.Service<Engine::TemplateRegistry>();
  ShootManager* manager = nullptr;
  TouchCounter* touches = nullptr;

  // The templates are registered before makeTarget runs, because the pickup case instantiates its
  // target from them. The target is placed afterwards, so a case need not care about position.
  explicit Range(const std::function<Engine::GameObject&(Range&)>& makeTarget) {
    RegisterShootingTemplates(templates);
    RegisterPropTemplates(templates);
    manager = templates.Instantiate(world, ShootingTemplateNames::ShootManager, nullptr)->GetComponent<ShootManager>();
    manager->shootDirection = {0.0f, 0.0f, 1.0f};
    manager->firePoint->SetPosition({0.0f, 0.5f, 0.0f});
    Engine::GameObject& target = makeTarget(*this);
    target.transform().SetPosition({0.0f, 0.0f, 4.0f});
    // The counter goes on the returned object itself. In the parent case that is the child with
    // the collider, where the contact arrives.
    touches = &target.AddComponent<TouchCounter>();
  }

  // A box of 1 x 1 x 1 standing on the track; a trigger or solid.
  Engine::GameObject& Box(const char* name, bool trigger) {
    Engine::GameObject& go = world.CreateGameObject(name);
    // With its centre raised by 0.5 the box spans y = 0 to 1, so a bullet flying at y = 0.5 goes
    // through its middle.
    go.AddComponent<Engine::BoxCollider>(glm::vec3(1.0f), glm::vec3(0.0f, 0.5f, 0.0f)).SetIsTrigger(trigger);
    return go;
  }

  // Starts the level and gives back the first bullet, fired on the next frame.
  Engine::Handle<Engine::GameObject> Fire() {
    Orlimo::EventBus<Orlimo::LevelStartEvent>::Emit(nullptr, Orlimo::LevelStartEvent(0, 0));
    world.Step();
    Engine::GameObject* bullet = world.FindGameObject(ShootingTemplateNames::Bullet);
    // A handle, because the bullet may be destroyed while the test still wants to ask whether it
    // is alive. If no bullet was found, the caller's IsAlive assertion reports it.
    return Engine::Handle<Engine::GameObject>(bullet);
  }
};

// Each case gets its own world and one target. Touches prove that the bullet arrived, so a
// survivor did not just miss, and the remaining checks show that the target did not react.
TEST(BulletTest, TheDefaultBulletVanishesOnInteractablePropsAndFliesThroughEverythingElse) {
  struct Case {
    const char* what;
    std::function<Engine::GameObject&(Range&)> makeTarget;
    bool vanishes;
  };
  const Case cases[] = {
      {"the track's pickup",
       [](Range& r) -> Engine::GameObject& {
         return *r.templates.Instantiate(r.world, PropTemplateNames::Collectible, nullptr);
       },
       true},
      {"an interactable solid box",
       [](Range& r) -> Engine::GameObject& {
         Engine::GameObject& go = r.Box("Interactable", false);
         go.AddComponent<CountingInteractable>();
         return go;
       },
       true},
      {"a plain trigger", [](Range& r) -> Engine::GameObject& { return r.Box("Trigger", true); }, false},
      {"a plain solid box", [](Range& r) -> Engine::GameObject& { return r.Box("Wall", false); }, false},
      {"an interactable on the parent of the collider's object",
       [](Range& r) -> Engine::GameObject& {
         Engine::GameObject& parent = r.world.CreateGameObject("Holder");
         parent.AddComponent<CountingInteractable>();
         Engine::GameObject& child = r.Box("Part", true);
         // The bullet looks only at the object owning the collider it met, so an interactable one
         // level up does not stop it.
         child.transform().SetParent(&parent.transform(), false);
         return child;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Range range(c.makeTarget);
    // Listens for the pickup's own announcement, which covers the one target that has no
    // CountingInteractable to ask.
    CollectedCounter collected;
    Orlimo::EventBus<Orlimo::CollectibleCollectedEvent>::AddListener(collected.Listener());
    Engine::Handle<Engine::GameObject> bullet = range.Fire();
    ASSERT_TRUE(bullet.IsAlive());
    EXPECT_NE(bullet->GetComponent<Bullet>(), nullptr);

    // It reaches the target's face (z = 3.5) after about a third of a second.
    range.world.StepSeconds(0.6f);
    // At least one rather than exactly one, because the shooter may have fired again within this
    // time.
    EXPECT_GE(range.touches->bulletTouches, 1) << "the bullet met the target";
    EXPECT_EQ(bullet.IsAlive(), !c.vanishes);
    // The liveness test is repeated since a failed EXPECT does not end the test, and the position
    // of a destroyed bullet cannot be read.
    if (!c.vanishes && bullet.IsAlive()) {
      // 10 units a second for 0.6 seconds gives z = 6, well past the box's far face at 4.5. The
      // tolerance leaves room for a few frames of difference.
      EXPECT_NEAR(bullet->transform().position().z, 6.0f, 0.3f) << "straight through";
    }

    // The target is left as it was: nobody interacted with it.
    Engine::GameObject& target = range.touches->gameObject();
    const Engine::Handle<Engine::GameObject> targetHandle(&target);
    if (auto* interactable = target.GetComponent<CountingInteractable>()) {
      EXPECT_EQ(interactable->interactions, 0);
    }
    // Applies to the child target, whose interactable sits on the parent.
    if (Engine::Transform* parent = target.transform().parent()) {
      EXPECT_EQ(parent->gameObject().GetComponent<CountingInteractable>()->interactions, 0);
    }
    EXPECT_EQ(collected.count, 0);
    range.world.StepSeconds(3.5f);  // past a collected pickup's removal
    ASSERT_TRUE(targetHandle.IsAlive());
    // Targets without a child named Mesh skip this check.
    if (Engine::Transform* mesh = targetHandle->transform().Find("Mesh")) {
      EXPECT_TRUE(mesh->gameObject().activeSelf());
    }
    // A range of 10 units at 10 units a second is one second of flight, and about 4.1 seconds have
    // passed by now.
    EXPECT_FALSE(bullet.IsAlive()) << "every bullet ends within its range";
    EXPECT_EQ(range.world.log().Count(Engine::LogSeverity::Error), 0u);
    Orlimo::EventBus<Orlimo::CollectibleCollectedEvent>::RemoveListener(collected.Listener());
  }
}

// Looks at the template alone, without a shooter, so nothing else can move the bullet or set its
// values.
TEST(BulletTest, TheBulletTemplateIsATriggerOnAKinematicBodyWithoutGravity) {
  ShootingTest::Launch launch;
  auto& templates = launch.world.Service<Engine::TemplateRegistry>();
  RegisterShootingTemplates(templates);
  Engine::GameObject* bullet = templates.Instantiate(launch.world, ShootingTemplateNames::Bullet, nullptr);
  ASSERT_NE(bullet, nullptr);
  EXPECT_NE(bullet->GetComponent<Bullet>(), nullptr);
  auto* sphere = bullet->GetComponent<Engine::SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->isTrigger());
  // Compared with the default tuning instead of a literal, so the test follows a changed default.
  EXPECT_FLOAT_EQ(sphere->radius(), BulletTuning{}.radius);
  auto* body = bullet->GetComponent<Engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(body->useGravity);
  // Left alone it stays where it was put.
  bullet->transform().SetPosition({0.0f, 2.0f, 0.0f});
  // A full second of simulation gives gravity or a stray velocity time to show. The comparison
  // after it can be exact because nothing should write the position at all.
  launch.world.StepSeconds(1.0f);
  EXPECT_EQ(bullet->transform().position(), glm::vec3(0.0f, 2.0f, 0.0f));
}

using Engine::PlacementProbe;  // a content file that places one template, as a level file does

TEST(BulletTest, ContentTunesTheBulletAndTheShooterFiresItUnlessToldOtherwise) {
  ShootingTest::Launch launch;
  auto& templates = launch.world.Service<Engine::TemplateRegistry>();
  RegisterShootingTemplates(templates);
  launch.assets->Types().Register<PlacementProbe>();
  struct Case {
    const char* placement;
    const char* failingField;  // nullptr: accepted
  };
  // The first two placements must load and carry their values into the built object. The last two
  // must be refused with the full path of the field, one for a radius of 0 and one for a bullet
  // template that is not registered.
  const Case cases[] = {
      {R"("template": "ShootManager", "tuning": {"fireRate": 2})", nullptr},
      {R"("template": "Bullet", "tuning": {"radius": 0.3, "color": "#FF0000"})", nullptr},
      {R"("template": "Bullet", "tuning": {"radius": 0})", "tuning.radius"},
      {R"("template": "ShootManager", "tuning": {"bulletPrefab": "NoSuchBullet"})", "tuning.bulletPrefab"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    // The cases share one asset database, so each writes to its own path, from levels/probe0 to
    // levels/probe3.
    const std::string path = "levels/probe" + std::to_string(n++);
    launch.Write(path, std::string(R"({"type": "PlacementProbe", )") + c.placement + "}");
    std::string error;
    PlacementProbe* probe = nullptr;
    try {
      probe = launch.assets->Load<PlacementProbe>(path);
    } catch (const std::exception& e) {
      error = e.what();
    }
    if (c.failingField) {
      // The refusal has to come from Load. A fault that showed only on Instantiate would leave
      // error empty, and the search would fail.
      EXPECT_NE(error.find(c.failingField), std::string::npos) << error;
      continue;
    }
    ASSERT_NE(probe, nullptr) << error;
    Engine::GameObject* built = probe->placement.Instantiate(launch.world, templates, nullptr);
    ASSERT_NE(built, nullptr);
    // The component found tells which template was placed. The shooter's placement names no
    // bullet, so bulletPrefab must still hold the default.
    if (auto* manager = built->GetComponent<ShootManager>()) {
      EXPECT_EQ(manager->bulletPrefab, ShootingTemplateNames::Bullet);
      EXPECT_FLOAT_EQ(manager->fireRate, 2.0f);
    } else {
      ASSERT_NE(built->GetComponent<Bullet>(), nullptr);
      EXPECT_FLOAT_EQ(built->GetComponent<Engine::SphereCollider>()->radius(), 0.3f);
    }
  }
}

}  // namespace
}  // namespace Zephlark::Game
