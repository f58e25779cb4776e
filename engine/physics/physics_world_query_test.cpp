// Ray casts and overlap tests: exact distances and normals, masks, triggers, what moved this frame.

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_test_support.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks ray casts and overlap tests against small scenes whose answers can be worked out by hand.
// The tests place colliders, query through physics() and compare the names of the colliders found,
// or the distance, point and normal of a hit. Most of them call no step themselves, so what they
// placed must reach the physics world through the sync that a query does first. The tests that do
// step use it to have a pose already taken over, or a body set in motion, before they query.
class Queries : public PhysicsFixture {
 protected:
  // Names of the colliders' objects.
  static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (const Collider* c : colliders) out.push_back(c->name());
    return out;
  }
  // Folds a miss into the string "nothing", so a single EXPECT_EQ covers both outcomes; no object
  // in these scenes may carry that name.
  std::string FirstHit(const glm::vec3& origin, const glm::vec3& dir, float maxDistance = PhysicsWorld::Infinity,
                       LayerMask mask = LayerMask::DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    auto hit = physics().Raycast(origin, dir, maxDistance, mask, triggers);
    return hit ? hit->collider->name() : "nothing";
  }
};

TEST_F(Queries, ARayStopsAtTheNearestSurfaceWithItsPointAndNormal) {
  MakeBox("far", {0, 0, 10}, glm::vec3(2));
  // Made after "far", so only a comparison of distances, not the order of creation, can pick this
  // one.
  MakeBox("near", {0, 0, 5}, glm::vec3(2));
  auto hit = physics().Raycast({0, 0.5f, 0}, {0, 0, 3});  // direction need not be unit length
  // Must be an ASSERT: the lines below dereference the optional, so a miss has to end the test
  // here.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "near");
  // MakeBox takes full sizes: the 2-unit cube at z = 5 has its near face at 5 - 1 = 4. Counted in
  // lengths of the direction (0, 0, 3), the distance would come out as 4 / 3 instead.
  EXPECT_FLOAT_EQ(hit->distance, 4.0f);
  EXPECT_FLOAT_EQ(hit->point.z, 4.0f);
  EXPECT_FLOAT_EQ(hit->point.y, 0.5f);
  EXPECT_EQ(hit->normal, glm::vec3(0, 0, -1));
  EXPECT_FALSE(hit->rigidbody);
  // With no rigid body involved, the hit's transform is that of the collider's own object.
  EXPECT_EQ(hit->transform.Get(), &world.FindGameObject("near")->transform());
}

TEST_F(Queries, ARayHitsASphereAtItsSurface) {
  MakeSphere("ball", {0, 0, 5}, 1.0f);
  auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  // Centre at 5 minus radius 1.
  EXPECT_FLOAT_EQ(hit->distance, 4.0f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-6f);
}

TEST_F(Queries, MaxDistanceMasksAndTheIgnoreRaycastLayerFilter) {
  GameObject& near = MakeBox("near", {0, 0, 5}, glm::vec3(2));
  MakeBox("far", {0, 0, 10}, glm::vec3(2));
  near.SetLayer(8);
  // The near face lies at z = 4: a reach of 3.9 falls short, while exactly 4.0 counts, so the
  // limit is inclusive.
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, 3.9f), "nothing");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, 4.0f), "near");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, 100, ~LayerMask::Of(8)), "far");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, 100, LayerMask::Of(8)), "near");
  // An empty mask selects no layer, so nothing is found even with two boxes in reach.
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, 100, 0u), "nothing");
  near.SetLayer(2);  // "Ignore Raycast": left out of the default mask, still reachable by name
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "far");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}, 100, LayerMask::GetMask("Ignore Raycast")), "near");
}

TEST_F(Queries, TriggersAreHitAsTheQueryOrTheWorldSettingSays) {
  MakeBox("zone", {0, 0, 5}, glm::vec3(2), true);
  MakeBox("wall", {0, 0, 10}, glm::vec3(2));
  const glm::vec3 o{0, 0, 0}, d{0, 0, 1};
  // The world setting is still at its default of true here, so UseGlobal meets the zone's face at
  // 4 before the wall's at 9.
  EXPECT_EQ(FirstHit(o, d, 100, LayerMask::AllLayers, QueryTriggerInteraction::UseGlobal), "zone");
  EXPECT_EQ(FirstHit(o, d, 100, LayerMask::AllLayers, QueryTriggerInteraction::Ignore), "wall");
  // Changes only what UseGlobal means; a query that asks for Collide or Ignore keeps its own
  // answer.
  physics().SetQueriesHitTriggers(false);
  EXPECT_EQ(FirstHit(o, d, 100, LayerMask::AllLayers, QueryTriggerInteraction::UseGlobal), "wall");
  EXPECT_EQ(FirstHit(o, d, 100, LayerMask::AllLayers, QueryTriggerInteraction::Collide), "zone");
  // The sphere sits at the zone's centre, so an empty result can only come from the trigger
  // setting, which this overlap takes from its default argument.
  EXPECT_THAT(Names(physics().OverlapSphere({0, 0, 5}, 0.5f)), IsEmpty());
  EXPECT_THAT(Names(physics().OverlapSphere({0, 0, 5}, 0.5f, LayerMask::AllLayers, QueryTriggerInteraction::Collide)),
              ElementsAre("zone"));
}

TEST_F(Queries, ARayThatStartsInsideAColliderDoesNotHitIt) {
  MakeBox("around", {0, 0, 0}, glm::vec3(4));
  MakeBox("ahead", {0, 0, 10}, glm::vec3(2));
  // The box spans -2 to 2 on each axis and the ray starts at its centre. The ray leaves through
  // the face at z = 2, and that way out must not be reported as a hit.
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "ahead");
  // On the surface and going in counts, at distance 0: a ground probe from the floor's top.
  auto hit = physics().Raycast({0, 2, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "around");
  // The top face is at y = 2, half of the size 4, which is exactly where the ray starts.
  EXPECT_FLOAT_EQ(hit->distance, 0.0f);
}

TEST_F(Queries, RaycastAllListsEveryHitNearestFirst) {
  // Created in the order c, a, b, so the expected a, b, c shows that the result is sorted by
  // distance.
  MakeBox("c", {0, 0, 15}, glm::vec3(2));
  MakeBox("a", {0, 0, 5}, glm::vec3(2));
  MakeSphere("b", {0, 0, 10}, 1.0f);
  auto hits = physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 20);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->name(), "a");
  EXPECT_EQ(hits[1].collider->name(), "b");
  EXPECT_EQ(hits[2].collider->name(), "c");
  EXPECT_FLOAT_EQ(hits[2].distance, 14.0f);
  // With the ray cut at 12, a (at 4) and b (at 10 - 1 = 9) remain, while c at 14 lies beyond the
  // end.
  EXPECT_THAT(physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 12).size(), 2u);
}

TEST_F(Queries, RaycastAllNonAllocFillsTheCallersListWithTheSameHits) {
  MakeBox("c", {0, 0, 15}, glm::vec3(2));
  MakeBox("a", {0, 0, 5}, glm::vec3(2));
  MakeSphere("b", {0, 0, 10}, 1.0f);
  std::vector<RaycastHit> hits(7);  // what was in the list goes
  EXPECT_EQ(physics().RaycastAllNonAlloc({0, 0, 0}, {0, 0, 1}, hits, 20), 3u);
  const auto all = physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 20);
  ASSERT_EQ(hits.size(), all.size());
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].collider.Get(), all[i].collider.Get()) << i;
    EXPECT_EQ(hits[i].distance, all[i].distance) << i;
  }
  // Fewer hits the next time, in the same room.
  const RaycastHit* room = hits.data();
  EXPECT_EQ(physics().RaycastAllNonAlloc({0, 0, 0}, {0, 0, 1}, hits, 7), 1u);
  EXPECT_EQ(hits.data(), room);
  EXPECT_EQ(hits[0].collider->name(), "a");
  EXPECT_EQ(physics().RaycastAllNonAlloc({0, 0, 0}, {0, 0, 0}, hits), 0u);
  EXPECT_THAT(hits, IsEmpty());
}

// A collider made after another went away takes the records (and Bullet's objects) the first one
// left: it must answer with its own shape, size and kind of placement.
struct ReuseCase {
  const char* name;
  bool firstSphere, secondSphere;
  BodyKind body;
};

class ColliderReuse : public Queries, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(ColliderReuse, TheNewColliderHasItsOwnShapeAndSize) {
  const ReuseCase& c = GetParam();
  auto make = [&](const char* name, bool sphere, float half) -> GameObject& {
    return sphere ? MakeSphere(name, {0, 0, 10}, half, false, c.body)
                  : MakeBox(name, {0, 0, 10}, glm::vec3(half * 2), false, c.body);
  };
  GameObject& first = make("first", c.firstSphere, 2.0f);
  world.StepFrames(2);
  ASSERT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "first");
  world.DestroyImmediate(&first);
  world.StepFrames(1);
  make("second", c.secondSphere, 0.5f);
  world.StepFrames(2);
  auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "second");
  EXPECT_FLOAT_EQ(hit->distance, 9.5f);
  // Beside the small one, where the first one's size would still have been met.
  EXPECT_EQ(FirstHit({0, 1.2f, 0}, {0, 0, 1}), "nothing");
  EXPECT_EQ(physics().ColliderCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, ColliderReuse,
    ::testing::Values(ReuseCase{"SphereAfterSphere", true, true, BodyKind::None},
                      ReuseCase{"BoxAfterSphere", true, false, BodyKind::None},
                      ReuseCase{"SphereAfterBox", false, true, BodyKind::None},
                      ReuseCase{"BodySphereAfterBodySphere", true, true, BodyKind::Dynamic},
                      ReuseCase{"BodyBoxAfterBodySphere", true, false, BodyKind::Dynamic},
                      ReuseCase{"KinematicBoxAfterBox", false, false, BodyKind::Kinematic}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, AHitOnAChildOfABodyNamesTheBodyAndItsTransform) {
  GameObject* child = nullptr;
  Rigidbody* rb = nullptr;
  {
    World::BuildScope scope(world);
    GameObject& parent = world.CreateGameObject("cart");
    parent.transform().SetPosition({0, 0, 5});
    rb = &parent.AddComponent<Rigidbody>();
    rb->isKinematic = true;
    child = &world.CreateGameObject("wheel", &parent.transform());
    child->transform().SetLocalPosition({0, 0, 1});
    child->AddComponent<SphereCollider>(0.5f);
  }
  auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 5.5f);
  EXPECT_EQ(hit->collider.Get(), child->GetComponent<Collider>());
  EXPECT_EQ(hit->rigidbody.Get(), rb);
  EXPECT_EQ(hit->transform.Get(), &rb->transform());

  // After a step, queries with nothing moved skip the body; each kind of move still shows at once.
  world.Step();
  EXPECT_FLOAT_EQ(physics().Raycast({0, 0, 0}, {0, 0, 1})->distance, 5.5f);
  child->transform().SetLocalPosition({0, 0, 2});  // the solid moved on its body
  EXPECT_FLOAT_EQ(physics().Raycast({0, 0, 0}, {0, 0, 1})->distance, 6.5f);
  rb->transform().SetLocalScale(glm::vec3(2.0f));  // the body scaled: offset and radius double
  EXPECT_FLOAT_EQ(physics().Raycast({0, 0, 0}, {0, 0, 1})->distance, 8.0f);
  rb->MovePosition({0, 0, 1});  // a kinematic move waiting for the step is where queries look
  EXPECT_FLOAT_EQ(physics().Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.0f);
}

TEST_F(Queries, QueriesSeeWhatMovedOrAppearedThisFrame) {
  GameObject& box = MakeBox("box", {0, 0, 5}, glm::vec3(2));
  // Gives the physics world the pose at z = 5, so the move below has an outdated pose to replace.
  // A stale answer would be 4 instead of 20 - 1 = 19.
  world.Step();
  box.transform().SetPosition({0, 0, 20});
  auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 19.0f);
  MakeBox("new", {0, 0, 3}, glm::vec3(2));  // never stepped
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "new");
  box.GetComponent<BoxCollider>()->SetSize({2, 2, 30});  // grown forward, from 5 to 35 around 20
  // The grown box now starts at z = 5, still behind the near face of "new" at 3 - 1 = 2.
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), "new");
  // Deactivating takes the collider out without a step, which uncovers the grown box at 20 - 15 =
  // 5.
  world.FindGameObject("new")->SetActive(false);
  hit = physics().Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 5.0f);
}

TEST_F(Queries, AStaticColliderMovedThroughItsHierarchyIsFoundWhereItIsNow) {
  // rig -> arm -> box (a static 2-unit cube 5 ahead of the rig); stepped, then moved and ray cast
  // along +z in the same frame. The distance tells where the box is.
  struct Case {
    const char* what;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer;
    // whatever a case needs has to come in as an argument. The physics argument serves the cases
    // that query in the middle of their moves.
    void (*move)(World& world, Transform& rig, Transform& arm, Transform& box, PhysicsWorld& physics);
    float distance;
  };
  // Each distance is the box's centre minus half its size along z. Unmoved that is 5 - 1 = 4; with
  // the arm at 10 it is 15 - 1 = 14; with the rig scaled by 2 it is 10 - 2 = 8.
  const Case cases[] = {
      {"nothing moved", [](World&, Transform&, Transform&, Transform&, PhysicsWorld&) {}, 4.0f},
      {"its parent moved", [](World&, Transform&, Transform& arm, Transform&, PhysicsWorld&) { arm.SetLocalPosition({0, 0, 10}); },
       14.0f},
      {"its grandparent scaled",
       [](World&, Transform& rig, Transform&, Transform&, PhysicsWorld&) {
         rig.SetLocalScale({2, 2, 2});  // the box doubles and sits 10 ahead
       },
       8.0f},
      {"its parent moved twice with the parent's pose read between",
       [](World&, Transform&, Transform& arm, Transform&, PhysicsWorld&) {
         arm.SetLocalPosition({0, 0, 10});
         (void)arm.position();
         // The second move has to reach the box although the arm's pose was read after the first:
         // 20 + 5 - 1 = 24. Stopping at the first move would give 14.
         arm.SetLocalPosition({0, 0, 20});
       },
       24.0f},
      {"its pose was read by game code before the query",
       [](World&, Transform&, Transform& arm, Transform& box, PhysicsWorld&) {
         // Reading the box's position before the query must not use up the news that it moved; the
         // query still has to place the collider anew.
         arm.SetLocalPosition({0, 0, 10});
         (void)box.position();
       },
       14.0f},
      {"moved after a query had seen it this frame",
       [](World&, Transform&, Transform& arm, Transform&, PhysicsWorld& physics) {
         arm.SetLocalPosition({0, 0, 10});
         physics.Raycast({0, 0, 0}, {0, 0, 1});
         // The query above has already synced the box at 15. This further move in the same frame
         // must be noticed too, giving 30 + 5 - 1 = 34.
         arm.SetLocalPosition({0, 0, 30});
       },
       34.0f},
      {"re-parented under an object further on, keeping its local pose",
       [](World& world, Transform&, Transform&, Transform& box, PhysicsWorld&) {
         Transform& far = world.CreateGameObject("far").transform();
         far.SetPosition({0, 0, 40});
         // Passing false keeps the local offset of 5 instead of the world pose, so the box lands
         // at 40 + 5 = 45 with its face at 44.
         box.SetParent(&far, false);
       },
       44.0f},
      {"moved away and back", [](World&, Transform&, Transform& arm, Transform&, PhysicsWorld& physics) {
         arm.SetLocalPosition({0, 0, 10});
         physics.Raycast({0, 0, 0}, {0, 0, 1});
         // The arm is back where it was at the step, but the query in between moved the collider
         // to 15. Comparing with the stepped pose alone would miss that and leave the answer at
         // 14.
         arm.SetLocalPosition({0, 0, 0});
       },
       4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own world, so no object or pending move carries over to the next; the
    // fixture's world is not used here.
    World w;
    // A frame as long as the fixed step of 0.02 s.
    w.SetManualFrameTime(0.02f);
    PhysicsWorld& physics = w.Service<PhysicsWorld>();
    Transform& rig = w.CreateGameObject("rig").transform();
    Transform& arm = w.CreateGameObject("arm", &rig).transform();
    GameObject* box = nullptr;
    {
      World::BuildScope scope(w);
      box = &w.CreateGameObject("box", &arm);
      box->transform().SetLocalPosition({0, 0, 5});
      box->AddComponent<BoxCollider>(glm::vec3(2));
    }
    // Takes over the starting pose, so what the case does next is a change to a collider the
    // physics world already knows.
    w.Step();
    c.move(w, rig, arm, box->transform(), physics);
    auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->distance, c.distance);
    // The step after agrees with the query.
    w.Step();
    hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->distance, c.distance);
  }
}

TEST_F(Queries, ABodyMovedAfterQueriesHadSeenItThisFrameIsFoundWhereItIsNow) {
  // rig -> arm -> carrier (a kinematic body, 5 ahead of the rig) -> box (its 2-unit cube, on a
  // child object). Stepped, seen by two queries, then moved and ray cast along +z in the same frame.
  struct Case {
    const char* what;
    void (*move)(Transform& rig, Transform& arm, Rigidbody& carrier, Transform& box);
    float distance;
  };
  const Case cases[] = {
      {"nothing moved", [](Transform&, Transform&, Rigidbody&, Transform&) {}, 4.0f},
      {"the body's transform moved",
       [](Transform&, Transform&, Rigidbody& carrier, Transform&) { carrier.transform().SetLocalPosition({0, 0, 15}); },
       14.0f},
      {"its parent moved", [](Transform&, Transform& arm, Rigidbody&, Transform&) { arm.SetLocalPosition({0, 0, 10}); },
       14.0f},
      {"its grandparent scaled", [](Transform& rig, Transform&, Rigidbody&, Transform&) { rig.SetLocalScale({2, 2, 2}); },
       8.0f},
      {"it was told to move (MovePosition)",
       [](Transform&, Transform&, Rigidbody& carrier, Transform&) { carrier.MovePosition({0, 0, 20}); }, 19.0f},
      {"its collider's object moved on it",
       [](Transform&, Transform&, Rigidbody&, Transform& box) { box.SetLocalPosition({0, 0, 30}); }, 34.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    w.SetManualFrameTime(0.02f);
    PhysicsWorld& physics = w.Service<PhysicsWorld>();
    Transform& rig = w.CreateGameObject("rig").transform();
    Transform& arm = w.CreateGameObject("arm", &rig).transform();
    Rigidbody* carrier = nullptr;
    GameObject* box = nullptr;
    {
      World::BuildScope scope(w);
      GameObject& body = w.CreateGameObject("carrier", &arm);
      body.transform().SetLocalPosition({0, 0, 5});
      carrier = &body.AddComponent<Rigidbody>();
      carrier->isKinematic = true;
      box = &w.CreateGameObject("box", &body.transform());
      box->AddComponent<BoxCollider>(glm::vec3(2));
    }
    w.Step();
    for (int look = 0; look < 2; ++look) {
      auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
      ASSERT_TRUE(hit);
      EXPECT_FLOAT_EQ(hit->distance, 4.0f);
    }
    c.move(rig, arm, *carrier, box->transform());
    auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->distance, c.distance);
    // The step after agrees with the query.
    w.Step();
    hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->distance, c.distance);
  }
}

TEST_F(Queries, ManyQueriesWithNothingMovingAgreeUntilOneColliderMoves) {
  // A row of 200 cubes one unit apart along x; a ray down onto each finds that one.
  std::vector<GameObject*> cubes;
  // One-unit cubes on a two-unit pitch leave gaps of one unit, so a ray down through a centre can
  // meet just one cube.
  for (int i = 0; i < 200; ++i) cubes.push_back(&MakeBox("cube" + std::to_string(i), {i * 2.0f, 0, 0}));
  world.Step();
  // Repeating the whole row checks that answers stay the same when a query finds nothing new to
  // sync.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 200; ++i) {
      ASSERT_EQ(FirstHit({i * 2.0f, 5, 0}, {0, -1, 0}), "cube" + std::to_string(i)) << "round " << round;
    }
  }
  // One moves up by 3: only that ray's distance changes, in the same frame.
  cubes[123]->transform().SetPosition({246, 3, 0});
  for (int i = 0; i < 200; ++i) {
    auto hit = physics().Raycast({i * 2.0f, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The cube tops are at y = 0.5, so a ray from y = 5 travels 4.5. Cube 123, raised by 3, has
    // its top at 3.5 and is met after 1.5.
    EXPECT_FLOAT_EQ(hit->distance, i == 123 ? 1.5f : 4.5f) << i;
  }
}

TEST_F(Queries, ATriggerRidingOnABodyIsFoundWhereTheBodyAndItsOffsetPutItThisFrame) {
  GameObject& carrier = MakeBox("carrier", {0, 0, 0}, glm::vec3(1), false, BodyKind::Kinematic);
  GameObject* sensor = nullptr;
  {
    World::BuildScope scope(world);
    sensor = &world.CreateGameObject("sensor", &carrier.transform());
    sensor->transform().SetLocalPosition({0, 0, 3});
    sensor->AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
  }
  world.Step();
  // Probes with a small sphere at a point. Each call syncs first, so it sees the poses as they are
  // at that moment. The carrier's own cube reaches only 0.5 from its centre and stays out of a
  // probe 3 away.
  const auto at = [&](const glm::vec3& p) {
    return Names(physics().OverlapSphere(p, 0.1f, LayerMask::AllLayers, QueryTriggerInteraction::Collide));
  };
  // Queries with nothing moved in between keep finding it.
  EXPECT_THAT(at({0, 0, 3}), ElementsAre("sensor"));
  EXPECT_THAT(at({0, 0, 3}), ElementsAre("sensor"));
  // The body moved by game code, no step in between.
  carrier.transform().SetPosition({10, 0, 0});
  // The old place is checked as well as the new one, since a collider left behind would still be
  // found here.
  EXPECT_THAT(at({0, 0, 3}), IsEmpty());
  EXPECT_THAT(at({10, 0, 3}), ElementsAre("sensor"));
  // Its offset on the body changed.
  sensor->transform().SetLocalPosition({0, 0, -3});
  EXPECT_THAT(at({10, 0, 3}), IsEmpty());
  EXPECT_THAT(at({10, 0, -3}), ElementsAre("sensor"));
  // Back to the very pose it had at the step, then a step and a move after it.
  carrier.transform().SetPosition({0, 0, 0});
  sensor->transform().SetLocalPosition({0, 0, 3});
  // Both transforms now equal their poses at the step, yet the last query had put the sensor at
  // (10, 0, -3). It has to be brought back from there.
  EXPECT_THAT(at({10, 0, -3}), IsEmpty());
  EXPECT_THAT(at({0, 0, 3}), ElementsAre("sensor"));
  world.Step();
  EXPECT_THAT(at({0, 0, 3}), ElementsAre("sensor"));
  carrier.transform().SetPosition({0, 5, 0});
  EXPECT_THAT(at({0, 0, 3}), IsEmpty());
  EXPECT_THAT(at({0, 5, 3}), ElementsAre("sensor"));
}

TEST_F(Queries, AFallingBodyIsFoundWhereItIsNow) {
  physics().SetGravity({0, -9.81f, 0});
  GameObject& ball = MakeSphere("ball", {0, 10, 0}, 0.5f, false, BodyKind::Dynamic);
  ball.GetComponent<Rigidbody>()->SetVelocity({0, -20, 0});
  world.StepFrames(10);  // 4 units and more below the start in 0.2 s
  const float y = ball.transform().position().y;
  // The starting speed alone covers 20 * 0.2 = 4 units, so below 10 - 4 = 6 the ball has really
  // fallen and the ray cast tests a moved body.
  ASSERT_LT(y, 6.0f);
  auto hit = physics().Raycast({0, -10, 0}, {0, 1, 0});
  ASSERT_TRUE(hit);
  // The ray comes from below, so it meets the underside, one radius under the centre.
  EXPECT_NEAR(hit->point.y, y - 0.5f, 1e-4f);
}

TEST_F(Queries, ABallThatBouncedIsFoundWhereItIsNow) {
  physics().SetGravity({0, -9.81f, 0});
  MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10}).GetComponent<BoxCollider>()->SetBounciness(1.0f);
  GameObject& ball = MakeSphere("ball", {0, 1, 0}, 0.5f, false, BodyKind::Dynamic);
  ball.GetComponent<SphereCollider>()->SetBounciness(1.0f);
  auto& rb = *ball.GetComponent<Rigidbody>();
  rb.SetVelocity({0, -20, 0});
  int steps = 0;
  while (rb.velocity().y < 0.0f && steps < 10) {
    world.Step();
    ++steps;
  }
  ASSERT_GT(rb.velocity().y, 15.0f);  // on its way up again, 0.3 and more above where the step found it
  // A level ray through the ball's top part, above where the ball was when the step began.
  const float y = ball.transform().position().y + 0.45f;
  auto hit = physics().Raycast({-10, y, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "ball");
  EXPECT_NEAR(hit->point.x, -std::sqrt(0.5f * 0.5f - 0.45f * 0.45f), 1e-3f);
}

TEST_F(Queries, ABodysColliderFollowsItsScaleAfterItHasMoved) {
  GameObject& ball = MakeSphere("ball", {0, 0, 0}, 0.5f, false, BodyKind::Dynamic);
  ball.GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
  world.StepFrames(5);  // synced and stepped at its first size
  const float x = ball.transform().position().x;
  ball.transform().SetLocalScale(glm::vec3(3.0f));
  world.Step();
  const float now = ball.transform().position().x;
  EXPECT_NEAR(physics().Raycast({now, 10, 0}, {0, -1, 0})->distance, 10.0f - 1.5f, 1e-4f);
  EXPECT_GT(now, x);
  // And it pushes at that size: a ball 1.9 away overlaps the grown one (radii 1.5 + 0.5), not the
  // ball as it was (0.5 + 0.5).
  GameObject& other = MakeSphere("other", {now + 1.9f, 0, 0}, 0.5f, false, BodyKind::Dynamic);
  world.StepFrames(3);
  EXPECT_GT(other.GetComponent<Rigidbody>()->velocity().x, 0.1f);
}

TEST_F(Queries, CollidersScaleWithTheirTransforms) {
  {
    World::BuildScope scope(world);
    GameObject& parent = world.CreateGameObject("parent");
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    // The scales multiply along the hierarchy to (2, 2, 6), so the unit box is 6 long on z and its
    // centre offset of 1 becomes 6. It spans z = 3 to 9.
    child.transform().SetLocalScale({1, 1, 3});
    child.AddComponent<BoxCollider>(glm::vec3(1), glm::vec3(0, 0, 1));  // centre scales too: at z = 6
    GameObject& ball = world.CreateGameObject("ball");
    ball.transform().SetPosition({0, 0, 20});
    ball.transform().SetLocalScale({1, 4, 1});
    ball.AddComponent<SphereCollider>(0.5f);  // radius times the largest axis: 2
  }

  EXPECT_FLOAT_EQ(physics().Raycast({0, 0, -10}, {0, 0, 1})->distance, 13.0f);  // 6 - 3
  // The ray starts at z = 10, past the box's far end at 9, so the ball is the first thing ahead.
  EXPECT_FLOAT_EQ(physics().Raycast({0, 0, 10}, {0, 0, 1})->distance, 8.0f);    // 20 - 2
}

// ---- overlaps ----

TEST_F(Queries, ABoxOverlapTurnsWithItsRotation) {
  MakeBox("beside", {1.6f, 0, 0}, glm::vec3(1));            // x from 1.1 to 2.1
  // Spans 1.1 to 1.3 on x and z. The turned box's bounds reach 1.41 on both axes and enclose it,
  // but the box itself only covers |x| + |z| up to 1.41, and the nearest corner here adds up to
  // 2.2.
  MakeBox("nearCorner", {1.2f, 0, 1.2f}, glm::vec3(0.2f));  // inside the turned box's bounds, not the box
  const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  EXPECT_THAT(Names(physics().OverlapBox({0, 0, 0}, glm::vec3(1))), IsEmpty());
  // Turned 45 degrees, its corner reaches x = 1.41.
  EXPECT_THAT(Names(physics().OverlapBox({0, 0, 0}, glm::vec3(1), turned)), ElementsAre("beside"));
}

TEST_F(Queries, ABoxOverlapSeesTurnedCollidersAndFilters) {
  GameObject& diamond = MakeBox("diamond", {2.2f, 0, 0}, glm::vec3(1));
  diamond.transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));  // reaches x = 1.49
  GameObject& zone = MakeBox("zone", {-1.5f, 0, 0}, glm::vec3(1), true);
  zone.SetLayer(8);
  MakeSphere("ball", {0, 1.95f, 0}, 0.5f);           // reaches down to y = 1.45
  std::vector<Collider*> results{nullptr, nullptr};  // stale contents are cleared
  // Half extents of 1.5 just reach the diamond at 1.49 and the ball at 1.45; the zone, which spans
  // x = -2 to -1, is well inside.
  EXPECT_EQ(physics().OverlapBoxNonAlloc({0, 0, 0}, glm::vec3(1.5f), results), 3u);
  EXPECT_THAT(Names(results), ElementsAre("diamond", "zone", "ball"));
  EXPECT_THAT(Names(physics().OverlapBox({0, 0, 0}, glm::vec3(1.5f), glm::quat(1, 0, 0, 0), ~LayerMask::Of(8))),
              ElementsAre("diamond", "ball"));
  // The same object drops out as in the layer query above, this time because it is a trigger.
  EXPECT_THAT(Names(physics().OverlapBox({0, 0, 0}, glm::vec3(1.5f), glm::quat(1, 0, 0, 0), LayerMask::AllLayers,
                                         QueryTriggerInteraction::Ignore)),
              ElementsAre("diamond", "ball"));
  // At 1.4 the diamond and the ball are out of reach, and only the zone's face at x = -1 is still
  // inside.
  EXPECT_THAT(Names(physics().OverlapBox({0, 0, 0}, glm::vec3(1.4f))), ElementsAre("zone"));
  EXPECT_TRUE(physics().CheckBox({0, 0, 0}, glm::vec3(1.5f)));
  EXPECT_FALSE(physics().CheckBox({0, 0, 0}, glm::vec3(0.5f)));
}

TEST_F(Queries, ASphereOverlapIsRoundAndTouchingCounts) {
  MakeBox("corner", {1.5f, 1.5f, 0}, glm::vec3(1));  // nearest corner at (1, 1): 1.414 from the centre
  MakeSphere("ball", {3, 0, 0}, 1.0f);               // touches at x = 2
  // A test against the sphere's bounding box would accept the corner here, since 1.4 exceeds 1 on
  // both axes; the true distance of 1.414 does not fit.
  EXPECT_THAT(Names(physics().OverlapSphere({0, 0, 0}, 1.4f)), IsEmpty());
  EXPECT_THAT(Names(physics().OverlapSphere({0, 0, 0}, 1.42f)), ElementsAre("corner"));
  // The ball's surface is at 3 - 1 = 2, exactly the radius, so touching without any overlap is
  // enough.
  EXPECT_THAT(Names(physics().OverlapSphere({0, 0, 0}, 2.0f)), ElementsAre("corner", "ball"));
}

TEST_F(Queries, ADegenerateRayFindsNothing) {
  MakeBox("box", {0, 0, 0}, glm::vec3(1));
  // A zero direction cannot be normalised; the query has to answer with no hit.
  EXPECT_FALSE(physics().Raycast({0, 0, -5}, {0, 0, 0}));
  // The box is straight ahead at 4.5, so only the negative length can be the cause of the miss.
  EXPECT_FALSE(physics().Raycast({0, 0, -5}, {0, 0, 1}, -1.0f));
  EXPECT_TRUE(physics().RaycastAll({0, 0, -5}, {0, 0, 0}).empty());
}

}  // namespace
}  // namespace Engine::Testing
