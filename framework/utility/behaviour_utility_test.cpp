/*
 * Builds a small world by hand and checks which object a component lookup ends on when it starts
 * from a collider or from a ray-cast hit. Both checks share one test, so the second reuses the
 * loose collider.
 */
#include "framework/utility/behaviour_utility.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "framework/utility/scene_object_queries.h"

namespace Zephlark::Orlimo {
namespace {

struct Marker : Engine::Behaviour {};

TEST(BehaviourUtility, PrefersTheAttachedBodysObjectOverTheColliders) {
  Engine::World world;
  Engine::GameObject& body = world.CreateGameObject("body");
  body.AddComponent<Engine::Rigidbody>();
  Marker& onBody = body.AddComponent<Marker>();
  Engine::GameObject& child = world.CreateGameObject("child", &body.transform());
  auto& childCollider = child.AddComponent<Engine::BoxCollider>();
  child.AddComponent<Marker>();

  Engine::GameObject& loose = world.CreateGameObject("loose");
  auto& looseCollider = loose.AddComponent<Engine::BoxCollider>();
  Marker* found = nullptr;
  EXPECT_TRUE(BehaviourUtility::GenericTryGetFromCollider(childCollider, found));
  EXPECT_EQ(found, &onBody);
  // `found` still points at onBody here, so the null check below proves that a failed lookup
  // overwrites it.
  EXPECT_FALSE(BehaviourUtility::GenericTryGetFromCollider(looseCollider, found));
  EXPECT_EQ(found, nullptr);

  // The ray starts at z = 5 and runs towards +z, so the box has to be moved ahead of it.
  loose.transform().SetPosition({0, 0, 10});
  auto hit = world.Service<Engine::PhysicsWorld>().Raycast({0, 0, 5}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(hit.has_value());
  std::vector<Engine::RaycastHit> hits{*hit};
  EXPECT_EQ(SceneQueries::SelectComponent<Engine::BoxCollider>(hits).front(), &looseCollider);
}

}  // namespace
}  // namespace Zephlark::Orlimo
