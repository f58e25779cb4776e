/*
 * Exercises the Maybe accessors through one object's whole life: live, queued for destruction,
 * then gone with a new object in the world. Component handles and object handles go through the
 * same checks, with callables and member pointers as getters. A second test covers a live object
 * that simply lacks the requested component.
 */
#include "framework/utility/maybe_extensions.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace Zephlark::Orlimo {
namespace {

using namespace Extensions;

class Health : public Engine::Behaviour {
 public:
  Health() { SetFrameMoments(Engine::FrameMoment::None); }
  int points = 3;
};
class Armour : public Engine::Behaviour {
 public:
  Armour() { SetFrameMoments(Engine::FrameMoment::None); }
};

// The accessors answer while the object is live, and give the default or nothing once it is gone:
// a handle that never named anything, and one whose object was destroyed (its slot then reused).
TEST(MaybeExtensions, AccessorsAnswerOnlyWhileTheObjectIsLive) {
  Engine::World world;
  Engine::GameObject& go = world.CreateGameObject("hero");
  Health& health = go.AddComponent<Health>();
  go.AddComponent<Armour>();
  const Engine::Handle<Health> liveHealth(&health);
  const Engine::Handle<Engine::GameObject> liveObject(&go);

  EXPECT_EQ(Maybe(liveHealth, [](Health& h) { return h.points; }, -1), 3);
  EXPECT_EQ(Maybe(liveHealth, &Health::points, -1), 3) << "a member pointer serves as the getter";
  EXPECT_EQ(Maybe(liveObject, [](Engine::GameObject& g) { return g.name(); }), "hero");
  // A Handle<Health> is passed where a Handle<Component> is expected, so these calls also check
  // that handle conversion keeps the target.
  EXPECT_EQ(MaybeSceneObject(liveHealth), &go);
  EXPECT_EQ(MaybeSceneObject(liveObject), &go);
  EXPECT_EQ(MaybeTransform(liveHealth), &go.transform());
  EXPECT_EQ(MaybeTransform(liveObject), &go.transform());
  EXPECT_EQ(MaybeGetComponent<Armour>(liveHealth), go.GetComponent<Armour>());
  EXPECT_EQ(MaybeGetComponent<Health>(liveObject), &health);
  EXPECT_EQ(MaybeGetComponent<Engine::Transform>(liveObject), &go.transform());

  world.Destroy(&go);
  EXPECT_EQ(Maybe(liveHealth, &Health::points, -1), 3) << "queued for destruction is still live this frame";
  // Finishes the queued destruction. From here on go and health refer to a destroyed object, so
  // the checks below use only the handles.
  world.Step();
  // A new object may take the freed slot; the old handles must not reach it.
  Engine::GameObject& newcomer = world.CreateGameObject("newcomer");
  // 8 differs from the old 3, the fallback -1 and the default 0, so a stale handle that reached
  // the newcomer would show up.
  newcomer.AddComponent<Health>().points = 8;

  for (const Engine::Handle<Health>& gone : {liveHealth, Engine::Handle<Health>()}) {
    EXPECT_EQ(Maybe(gone, &Health::points, -1), -1);
    // With no default passed, R{} for int is 0; the initial 3 of Health::points plays no part.
    EXPECT_EQ(Maybe(gone, [](Health& h) { return h.points; }), 0) << "the value type's default";
    EXPECT_EQ(MaybeSceneObject(gone), nullptr);
    EXPECT_EQ(MaybeTransform(gone), nullptr);
    EXPECT_EQ(MaybeGetComponent<Armour>(gone), nullptr);
  }
  EXPECT_EQ(MaybeSceneObject(liveObject), nullptr);
  EXPECT_EQ(MaybeTransform(liveObject), nullptr);
  EXPECT_EQ(MaybeGetComponent<Health>(liveObject), nullptr);
  // The getter's result type alone fixes R as std::string; the default argument is not used for
  // deduction.
  EXPECT_EQ(Maybe(liveObject, [](Engine::GameObject& g) { return g.name(); }, std::string("none")), "none");
}

TEST(MaybeExtensions, AMissingComponentIsNothingToo) {
  Engine::World world;
  Engine::GameObject& go = world.CreateGameObject("bare");
  // The source is live here, so nullptr can come only from the component lookup, not from the
  // liveness check.
  EXPECT_EQ(MaybeGetComponent<Health>(Engine::Handle<Engine::GameObject>(&go)), nullptr);
  EXPECT_EQ(MaybeGetComponent<Health>(Engine::Handle<Engine::Transform>(&go.transform())), nullptr);
}

}  // namespace
}  // namespace Zephlark::Orlimo
