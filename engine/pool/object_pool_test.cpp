/*
 * Drives pools inside a real World, mostly made through PoolManager, and checks which instance
 * each spawn hands out. The fixture's factory numbers its cubes and puts a journal on each, so a
 * test can tell a new build from a reuse by the build count, and a full respawn from a mere move
 * by the moments noted. Refusals are checked through the warnings and errors in the world's log.
 * Many expectations depend on the exact order of earlier spawns and returns, so steps cannot be
 * swapped freely.
 */
#include "engine/pool/object_pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/pool/pool_manager.h"
#include "engine/standins/mesh_renderer.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

// Notes the moments of the instance it sits on, as "<object>.<moment>".
class MomentJournal : public Behaviour {
 public:
  explicit MomentJournal(std::vector<std::string>* journal) : _journal(journal) { SetFrameMoments(FrameMoment::None); }
  void OnCreated() override { _journal->push_back(name() + ".Created"); }
  void OnEnabled() override { _journal->push_back(name() + ".Enabled"); }
  void OnDisabled() override { _journal->push_back(name() + ".Disabled"); }

 private:
  std::vector<std::string>* _journal;
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the world, whose end still reports moments
  World world;
  // Counts factory calls and also numbers the names, so cubes from two pools of one test never
  // share a name in the journal.
  int built = 0;

  PoolDef Cubes(int preload, int capacity, bool recycle = true) {
    PoolDef def;
    def.templateName = "Cube";
    def.preloadCount = preload;
    def.capacity = capacity;
    def.recycleOldest = recycle;
    def.factory = [this](World& w, Transform* parent) -> GameObject& {
      GameObject& go = w.CreateGameObject("cube" + std::to_string(built++), parent);
      go.AddComponent<MeshRenderer>(MeshKind::Cube);
      go.AddComponent<MomentJournal>(&journal);
      return go;
    };
    return def;
  }
  // CreatePool also runs the preload, so the instances exist when this returns.
  ObjectPool& MakePool(int preload, int capacity, bool recycle = true) {
    return world.Service<PoolManager>().CreatePool(Cubes(preload, capacity, recycle));
  }
  size_t Warnings(std::string_view part) { return world.log().Count(LogSeverity::Warning, part); }
};

TEST_F(ObjectPoolTest, PreloadBuildsInactiveInstancesUnderThePoolWithoutRunningTheirMoments) {
  ObjectPool& pool = MakePool(3, 5);
  EXPECT_EQ(built, 3);
  EXPECT_EQ(pool.CountAll(), 3);
  EXPECT_EQ(pool.CountInactive(), 3);
  ASSERT_EQ(pool.transform().childCount(), 3u);
  for (Transform* child : pool.transform().children()) EXPECT_FALSE(child->gameObject().activeSelf());
  EXPECT_TRUE(journal.empty()) << "preloaded instances must wait for their first spawn";

  GameObject* a = pool.Spawn({0, 0, 0});
  ASSERT_NE(a, nullptr);
  // Both moments come now, in this order, because the build scope held them back during the
  // preload. The instance is cube2, as the last one built is the first to go out.
  EXPECT_THAT(journal, ElementsAre(a->name() + ".Created", a->name() + ".Enabled"));
  EXPECT_EQ(built, 3) << "a spawn with instances at hand builds nothing";
}

TEST_F(ObjectPoolTest, SpawnPlacesInWorldSpaceUnderTheParentThenActivates) {
  ObjectPool& pool = MakePool(2, 2);
  GameObject& parent = world.CreateGameObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  // The offset and scale tell world from local placement: (1, 2, 3) taken as a local position
  // would end up at (12, 4, 6) in the world.
  parent.transform().SetLocalScale(glm::vec3(2.0f));
  glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

  glm::vec3 seenAtEnable{-1.0f};
  // Copies the position at the enabled moment, so the test sees the pose the instance had then and
  // not only the one it has after Spawn returns.
  struct PoseProbe : Behaviour {
    glm::vec3* seen;
    explicit PoseProbe(glm::vec3* s) : seen(s) {}
    void OnEnabled() override { *seen = transform().position(); }
  };
  // The probe rides on the first instance; spawning must place before the enabled moment.
  Transform* first = pool.transform().GetChild(1);  // the newest preloaded instance goes out first
  // The instance is still inactive here, so the probe's enabled moment waits for the spawn below.
  first->gameObject().AddComponent<PoseProbe>(&seenAtEnable);

  GameObject* a = pool.Spawn({1, 2, 3}, turn, &parent.transform());
  ASSERT_EQ(a, &first->gameObject());
  EXPECT_EQ(a->transform().parent(), &parent.transform());
  EXPECT_TRUE(a->activeInHierarchy());
  const glm::vec3 p = a->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(p.z, 3, 1e-5);
  // The dot product of two unit quaternions is 1 only when they are the same rotation with the
  // same sign.
  EXPECT_NEAR(glm::dot(a->transform().rotation(), turn), 1.0f, 1e-5);
  // The start value of -1 would remain if the enabled moment never ran, and an activation before
  // placing would record the old position.
  EXPECT_NEAR(seenAtEnable.x, 1, 1e-5);

  // Returned, it stays where it is; spawned as a root it leaves the parent.
  ASSERT_TRUE(pool.Return(*a));
  EXPECT_EQ(a->transform().parent(), &parent.transform());
  EXPECT_FALSE(a->activeSelf());
  GameObject* again = pool.Spawn({0, 0, 0});
  ASSERT_EQ(again, a);
  EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(ObjectPoolTest, AtCapacityTheOldestLiveInstanceIsRecycledAndInactiveOnesGoFirst) {
  ObjectPool& pool = MakePool(3, 3);
  GameObject* a = pool.Spawn({0, 0, 0});
  GameObject* b = pool.Spawn({0, 0, 0});
  GameObject* c = pool.Spawn({0, 0, 0});
  // Drops the created and enabled notes of the first three spawns, leaving only what the recycling
  // adds.
  journal.clear();

  GameObject* d = pool.Spawn({5, 0, 0});
  EXPECT_EQ(d, a) << "the oldest live instance is taken back";
  EXPECT_EQ(pool.recycledCount(), 1);
  EXPECT_THAT(journal, ElementsAre(a->name() + ".Disabled", a->name() + ".Enabled")) << "returned, then respawned";
  EXPECT_EQ(a->transform().position().x, 5.0f);

  // The live order is b, c, a at this point. Returning b leaves c, a, and spawning it again
  // appends it.
  ASSERT_TRUE(pool.Return(*b));
  EXPECT_EQ(pool.Spawn({0, 0, 0}), b) << "a waiting instance comes before recycling";
  EXPECT_EQ(pool.recycledCount(), 1);
  // Live order is now c, a (respawned), b (respawned): c is the oldest.
  EXPECT_EQ(pool.Spawn({0, 0, 0}), c);
  // Recycling c moved it to the end, giving a, b, c, so a is the oldest again.
  EXPECT_EQ(pool.Spawn({0, 0, 0}), a);
  EXPECT_EQ(pool.CountLive(), 3);
  EXPECT_EQ(built, 3);
}

TEST_F(ObjectPoolTest, RecyclingInPlaceMovesTheOldestWithoutItsMoments) {
  // MakePool has no parameter for recycling in place, so the definition is changed here before the
  // pool is created.
  PoolDef def = Cubes(2, 2);
  def.recycleInPlace = true;
  ObjectPool& pool = world.Service<PoolManager>().CreatePool(std::move(def));
  GameObject& holder = world.CreateGameObject("holder");
  GameObject* a = pool.Spawn({0, 0, 0});
  GameObject* b = pool.Spawn({0, 0, 0});
  journal.clear();

  // Both instances are live, so this spawn recycles a. It passes a new parent to show that
  // re-parenting also happens while the instance stays active.
  EXPECT_EQ(pool.Spawn({5, 0, 0}, glm::quat(1, 0, 0, 0), &holder.transform()), a);
  EXPECT_TRUE(journal.empty()) << "no disabled and enabled moments";
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform().parent(), &holder.transform());
  EXPECT_EQ(a->transform().position().x, 5.0f);
  EXPECT_EQ(pool.recycledCount(), 1);
  // It went to the young end of the live order: b is recycled next, then a again.
  EXPECT_EQ(pool.Spawn({0, 0, 0}), b);
  EXPECT_EQ(pool.Spawn({0, 0, 0}), a);
  EXPECT_EQ(pool.CountLive(), 2);
  // Returned, it is an ordinary waiting instance again.
  ASSERT_TRUE(pool.Return(*a));
  EXPECT_FALSE(a->activeSelf());
  // Only b is live now and a waits on the stack, so a comes back as a waiting instance and b is
  // not recycled.
  EXPECT_EQ(pool.Spawn({0, 0, 0}), a);
}

TEST_F(ObjectPoolTest, GrowsFromPreloadUpToCapacityThenRecycles) {
  // One instance is preloaded, so the second and third spawns each build one. The fourth finds no
  // free slot and takes the oldest.
  ObjectPool& pool = MakePool(1, 3);
  GameObject* first = pool.Spawn({0, 0, 0});
  pool.Spawn({0, 0, 0});
  pool.Spawn({0, 0, 0});
  EXPECT_EQ(built, 3);
  EXPECT_EQ(pool.Spawn({0, 0, 0}), first);
  EXPECT_EQ(built, 3);
}

TEST_F(ObjectPoolTest, WithoutRecyclingAFullPoolRefusesWithAWarning) {
  ObjectPool& pool = MakePool(2, 2, /*recycle=*/false);
  pool.Spawn({0, 0, 0});
  pool.Spawn({0, 0, 0});
  EXPECT_EQ(pool.Spawn({0, 0, 0}), nullptr);
  EXPECT_EQ(Warnings("recycling is off"), 1u);
  // The refused spawn must leave both live instances as they were.
  EXPECT_EQ(pool.CountLive(), 2);
}

TEST_F(ObjectPoolTest, BadReturnsAreIgnoredWithAWarning) {
  ObjectPool& pool = MakePool(2, 2);
  PoolDef otherDef = Cubes(1, 1);
  // Needs its own name, because a second pool of the same template would replace the first in the
  // manager and log a warning.
  otherDef.templateName = "Other";
  ObjectPool& other = world.Service<PoolManager>().CreatePool(std::move(otherDef));
  GameObject* mine = pool.Spawn({0, 0, 0});
  GameObject* theirs = other.Spawn({0, 0, 0});
  GameObject& stranger = world.CreateGameObject("stranger");

  struct Case {
    const char* what;
    GameObject* object;
    const char* warning;
  };
  // This return is valid and puts the instance back in the pool, so the first case of the table is
  // the second return.
  ASSERT_TRUE(pool.Return(*mine));
  for (const Case& c : {Case{"returned twice", mine, "returned twice"},
                        Case{"made outside any pool", &stranger, "not one of its instances"},
                        Case{"from another pool", theirs, "not one of its instances"}}) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the count of 1 belongs to this return alone; two cases expect the
    // same warning text.
    world.log().ClearRecords();
    EXPECT_FALSE(pool.Return(*c.object));
    EXPECT_EQ(Warnings(c.warning), 1u);
  }
  EXPECT_EQ(pool.CountInactive(), 2) << "the double return must not list the instance twice";
  EXPECT_TRUE(theirs->activeSelf()) << "another pool's instance is left alone";
  // Had the double return stacked the slot twice, both spawns would take the same instance.
  EXPECT_NE(pool.Spawn({0, 0, 0}), pool.Spawn({0, 0, 0}));
}

TEST_F(ObjectPoolTest, InstancesDestroyedBySomeoneElseAreDroppedAndRebuilt) {
  ObjectPool& pool = MakePool(2, 2);
  GameObject& board = world.CreateGameObject("board");
  GameObject* a = pool.Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0), &board.transform());
  GameObject* b = pool.Spawn({0, 0, 0});
  // Tells whether b still exists without touching the pointer, which would dangle if b had been
  // destroyed.
  Handle<GameObject> bHandle(b);

  world.DestroyImmediate(&board);  // takes the live instance a with it
  EXPECT_EQ(pool.CountAll(), 1);
  // No slot is free and nothing waits, so Spawn turns to the oldest live entry. That is the
  // destroyed a, whose slot is released and built anew as the third cube, and the recycle count
  // stays at 0.
  GameObject* c = pool.Spawn({0, 0, 0});
  EXPECT_NE(c, nullptr);
  EXPECT_TRUE(bHandle.IsAlive());
  EXPECT_TRUE(b->activeSelf()) << "the lost place is built anew instead of recycling b";
  EXPECT_EQ(pool.recycledCount(), 0);
  EXPECT_EQ(built, 3);

  // A waiting instance destroyed in the pool is skipped too.
  ASSERT_TRUE(pool.Return(*c));
  world.DestroyImmediate(c);
  EXPECT_EQ(pool.CountAll(), 1);
  // The stack holds only the destroyed c, so its slot is released and a new instance is built into
  // it. With b that makes two live ones.
  GameObject* d = pool.Spawn({0, 0, 0});
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->activeInHierarchy());
  EXPECT_EQ(pool.CountLive(), 2);
  (void)a;
}

TEST_F(ObjectPoolTest, ManagerFindsPoolsByTemplateNameAndForgetsDestroyedOnes) {
  auto& manager = world.Service<PoolManager>();
  ObjectPool& pool = MakePool(1, 1);
  EXPECT_EQ(manager.Find("Cube"), &pool);
  EXPECT_EQ(pool.gameObject().name(), "Pool Cube");

  GameObject* a = manager.Spawn("Cube", {0, 0, 0});
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(manager.Return(*a));
  EXPECT_FALSE(a->activeSelf());

  // An unknown template name gives nullptr and a warning, not an exception.
  EXPECT_EQ(manager.Spawn("Sphere", {0, 0, 0}), nullptr);
  EXPECT_EQ(Warnings("no pool of 'Sphere'"), 1u);
  GameObject& stranger = world.CreateGameObject("stranger");
  EXPECT_FALSE(manager.Return(stranger));
  EXPECT_EQ(Warnings("belongs to no pool"), 1u);

  // A rebuilt pool of the same template takes over; destroying it empties the lookup.
  ObjectPool& rebuilt = MakePool(1, 1);
  EXPECT_EQ(manager.Find("Cube"), &rebuilt);
  EXPECT_EQ(Warnings("replaces the first"), 1u);
  // Destroying the object runs the pool's OnDestroyed, which unregisters it. The replaced pool
  // does not come back into the lookup.
  world.DestroyImmediate(&rebuilt.gameObject());
  EXPECT_EQ(manager.Find("Cube"), nullptr);
  EXPECT_EQ(manager.PoolCount(), 0u) << "the first pool was replaced, the second destroyed";
}

TEST_F(ObjectPoolTest, CapacityBelowPreloadIsRaisedWithAWarning) {
  ObjectPool& pool = MakePool(4, 2);
  EXPECT_EQ(pool.capacity(), 4);
  EXPECT_EQ(pool.CountAll(), 4);
  EXPECT_EQ(Warnings("capacity below the preload count"), 1u);
  // The check sits in the constructor, so it throws without a world or a manager.
  EXPECT_THROW(ObjectPool(PoolDef{"NoFactory", nullptr, 1, 1, true}), std::invalid_argument);
}

TEST_F(ObjectPoolTest, AFailingFactoryIsLoggedAndSpawnGivesNothing) {
  PoolDef def;
  def.templateName = "Broken";
  def.preloadCount = 2;
  // Throws before any object is made. The preload stops at the first failure, and the spawn tries
  // the factory once more, then finds no live instance to recycle.
  def.factory = [](World&, Transform*) -> GameObject& { throw std::runtime_error("template missing"); };
  ObjectPool& pool = world.Service<PoolManager>().CreatePool(std::move(def));
  EXPECT_EQ(pool.CountAll(), 0);
  EXPECT_EQ(pool.Spawn({0, 0, 0}), nullptr);
  EXPECT_TRUE(world.log().Contains(LogSeverity::Error, "template missing"));
}

// Taking every live instance back (a new level taking the pool over): each is inactive and spawns
// again without a new build; one destroyed meanwhile is dropped and its place built anew.
TEST_F(ObjectPoolTest, ReturnAllTakesEveryLiveInstanceBackAndDropsTheDestroyedOnes) {
  ObjectPool& pool = MakePool(4, 4);
  std::vector<GameObject*> spawned;
  for (int i = 0; i < 4; ++i) spawned.push_back(pool.Spawn({0.0f, 0.0f, static_cast<float>(i)}));
  // Taken before the destruction, so the test can confirm the instance is really gone before it
  // checks how ReturnAll treats its slot.
  const Handle<GameObject> gone(*spawned[1]);
  world.DestroyImmediate(spawned[1]);
  ASSERT_FALSE(gone.IsAlive());

  pool.ReturnAll();
  EXPECT_EQ(pool.CountLive(), 0);
  EXPECT_EQ(pool.CountAll(), 3);
  for (int i : {0, 2, 3}) EXPECT_FALSE(spawned[static_cast<size_t>(i)]->activeSelf()) << i;
  pool.ReturnAll();  // nothing live: nothing changes, no warning
  EXPECT_EQ(Warnings(""), 0u);

  // Three spawns use up the waiting instances and the fourth builds into the slot that ReturnAll
  // released, so 4 builds become 5 and nothing is recycled.
  for (int i = 0; i < 4; ++i) ASSERT_NE(pool.Spawn({1.0f, 0.0f, 0.0f}), nullptr);
  EXPECT_EQ(built, 5) << "three instances came back, one place was built anew";
  EXPECT_EQ(pool.CountLive(), 4);
  EXPECT_EQ(pool.recycledCount(), 0);
}

}  // namespace
}  // namespace Engine
