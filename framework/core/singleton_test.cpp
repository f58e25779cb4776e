/*
 * Checks how scene and global singletons are found, made, kept and dropped, and how routines on
 * the two surrogate hosts fare across a scene load. Each test gets a fresh world from the fixture
 * and clean process-wide state from its guard. The tests call Instance(), add components by hand
 * or load a scene, then compare pointers, owning scenes, object counts and log counts.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "framework/core/application_lifetime.h"
#include "framework/core/global_behaviour_surrogate.h"
#include "framework/core/global_singleton.h"
#include "framework/core/routine_hosts.h"
#include "framework/core/scene_behaviour_surrogate.h"
#include "framework/core/scene_singleton.h"
#include "framework/core/static_state.h"

namespace Zephlark::Orlimo {
namespace {

class Manager : public SceneSingleton<Manager> {};

class Bridge : public GlobalSingleton<Bridge> {
 public:
  // A plain static that ResetStaticState() does not touch, so the guard's constructor sets it back
  // to 0 by hand.
  static inline int creations = 0;  // times the derived creation handling ran

 protected:
  void OnSingletonCreated() override { ++creations; }
};

struct StaticStateGuard {
  StaticStateGuard() {
    ResetStaticState();
    Bridge::creations = 0;
  }
  ~StaticStateGuard() { ResetStaticState(); }
};

class SingletonTest : public ::testing::Test {
 protected:
  // Declared before world, so it is built first and destroyed last: the static state is cleared
  // before the world exists and again once it is gone.
  StaticStateGuard guard;
  Engine::World world;

  SingletonTest() {
    // The scene's builder is empty, so a singleton met after loading "Level" was either carried
    // over or made by a lookup.
    world.RegisterScene("Level", [](Engine::World&, Engine::Scene&) {});
    world.CreateScene("Start");
  }
  // Contains one Step, which also advances running routines by a frame; frame counts must allow
  // for it.
  void LoadLevel() {
    world.LoadScene("Level");
    world.Step();
  }
  size_t Errors() { return world.log().Count(Engine::LogSeverity::Error); }
  size_t Warnings() { return world.log().Count(Engine::LogSeverity::Warning); }
};

TEST_F(SingletonTest, SceneSingletonIsCreatedOnFirstAccessAndThenReused) {
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "Manager");
  EXPECT_EQ(first->gameObject().scene(), world.activeScene());
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(world.FindObjectsOfType<Manager>().size(), 1u);
  EXPECT_EQ(Errors() + Warnings(), 0u);
}

TEST_F(SingletonTest, SceneSingletonFindsTheSceneInstanceAndReportsDuplicates) {
  Manager& placed = world.CreateGameObject("placed").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &placed);
  EXPECT_EQ(Errors(), 0u);

  ResetStaticState();  // forget the stored instance; a second one joins the scene
  world.CreateGameObject("extra").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &placed);
  // Errors() was 0 while one Manager existed, so this single report belongs to the lookup made
  // after the second one joined.
  EXPECT_EQ(world.log().Count(Engine::LogSeverity::Error, "in scene 'Start'"), 1u);
  EXPECT_EQ(world.FindObjectsOfType<Manager>().size(), 2u);  // surplus instances are never removed
}

TEST_F(SingletonTest, AfterASceneLoadTheGlobalStaysAndTheSceneOneIsLookedUpAfresh) {
  Manager* before = Manager::Instance();
  Bridge* bridge = Bridge::Instance();
  // The handle can be asked whether its target still lives. The raw pointer cannot, and comparing
  // addresses would prove little, since a new Manager might reuse the old one's memory.
  Engine::Handle<Manager> oldManager(before);
  LoadLevel();

  EXPECT_FALSE(oldManager.IsAlive());
  Manager* after = Manager::Instance();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->gameObject().scene()->name(), "Level");
  EXPECT_EQ(Bridge::Instance(), bridge);
  EXPECT_EQ(bridge->gameObject().scene(), &world.KeptScene());
}

TEST_F(SingletonTest, GlobalSingletonMadeByTheLookupIsKeptNamedAndCreatedOnce) {
  Bridge* bridge = Bridge::Instance();
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->gameObject().name(), "Bridge");
  EXPECT_EQ(bridge->gameObject().scene(), &world.KeptScene());
  EXPECT_EQ(Bridge::creations, 1);
  EXPECT_EQ(Bridge::Instance(), bridge);
  EXPECT_EQ(Errors() + Warnings(), 0u);
}

TEST_F(SingletonTest, LaterGlobalSingletonDestroysItselfAtOnceAndItsObjectStays) {
  Engine::GameObject& firstObject = world.CreateGameObject("first");
  Bridge& first = firstObject.AddComponent<Bridge>();
  // Adding the component is enough to move its object to the kept scene; no Instance() call has
  // happened yet.
  EXPECT_EQ(firstObject.scene(), &world.KeptScene());

  Engine::GameObject& secondObject = world.CreateGameObject("second");
  secondObject.AddComponent<Bridge>();  // the returned reference is gone: the duplicate destroyed itself
  EXPECT_EQ(secondObject.GetComponent<Bridge>(), nullptr);
  // Only the component goes. The rejected object is not moved to the kept scene either, and the
  // creation count below stays at 1.
  EXPECT_EQ(secondObject.scene(), world.activeScene());
  EXPECT_EQ(world.log().Count(Engine::LogSeverity::Warning, "'second'"), 1u);
  EXPECT_EQ(Bridge::Instance(), &first);
  EXPECT_EQ(Bridge::creations, 1);
}

TEST_F(SingletonTest, TwoGlobalSingletonsBuiltTogetherKeepTheFirstCreated) {
  // Handles declared outside the block, so both objects can still be examined after the build
  // scope has closed.
  Engine::Handle<Engine::GameObject> firstObject, secondObject;
  {
    Engine::World::BuildScope scope(world);
    firstObject = &world.CreateGameObject("first");
    firstObject->AddComponent<Bridge>();
    secondObject = &world.CreateGameObject("second");
    secondObject->AddComponent<Bridge>();
  }
  ASSERT_NE(Bridge::Instance(), nullptr);
  // Compares the owning objects, because the references returned by AddComponent were not kept.
  EXPECT_EQ(&Bridge::Instance()->gameObject(), firstObject.Get());
  EXPECT_EQ(secondObject->GetComponent<Bridge>(), nullptr);
  EXPECT_TRUE(secondObject.IsAlive());
  EXPECT_EQ(Bridge::creations, 1);
}

TEST_F(SingletonTest, NothingIsFoundOrMadeOnceTheApplicationQuits) {
  // Sets process-wide state, which the guard's closing reset clears so that later tests can create
  // singletons again.
  ApplicationLifetime::NotifyQuitting();
  // Counted before the lookups, so an object made by either of them would show up as a difference.
  size_t objects = world.ObjectCount();
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(Bridge::Instance(), nullptr);
  EXPECT_EQ(world.ObjectCount(), objects);
  // One warning for each of the two refused lookups.
  EXPECT_EQ(Warnings(), 2u);
}

// Counts before it suspends, so merely starting it adds 1. It keeps a reference to the caller's
// counter across suspensions, so the counter must outlive the last resumption.
Engine::Routine CountFrames(int& frames) {
  while (true) {
    ++frames;
    co_await Engine::NextFrame();
  }
}

TEST_F(SingletonTest, RoutinesOnTheGlobalHostSurviveSceneLoadsAndOnTheSceneHostEndWithIt) {
  int globalFrames = 0, sceneFrames = 0;
  Engine::RoutineHandle global = Extensions::StartRoutineInGlobalSurrogate(CountFrames(globalFrames));
  Engine::RoutineHandle scene = Extensions::StartRoutineInSceneSurrogate(CountFrames(sceneFrames));
  world.StepFrames(2);
  EXPECT_EQ(globalFrames, 3);  // once when started, then once a frame
  EXPECT_EQ(sceneFrames, 3);

  LoadLevel();
  world.StepFrames(2);
  EXPECT_TRUE(world.IsRoutineRunning(global));
  EXPECT_FALSE(world.IsRoutineRunning(scene));
  // 3 from before, plus 1 for the Step inside LoadLevel() and 2 for StepFrames(2), makes 6; the
  // scene routine stays at its 3.
  EXPECT_EQ(globalFrames, 6);
  EXPECT_EQ(sceneFrames, 3);

  // Ends the endless loop while globalFrames is still in scope; the extra Step then shows that the
  // count no longer moves.
  Extensions::StopRoutineInGlobalSurrogate(global);
  world.Step();
  EXPECT_EQ(globalFrames, 6);
}

}  // namespace
}  // namespace Zephlark::Orlimo
