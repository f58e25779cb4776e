#include "engine/core/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using ::testing::ElementsAre;

// Records every moment it receives as "name.Moment" into a shared journal.
class Recorder : public Behaviour {
 public:
  // The journal is borrowed, so it has to outlive the recorder, including the moments reported
  // while its world is being torn down.
  explicit Recorder(std::vector<std::string>* journal) : _journal(journal) {}
  void OnCreated() override { Note("Created"); }
  void OnEnabled() override { Note("Enabled"); }
  void OnFirstFrame() override { Note("FirstFrame"); }
  void OnPhysicsStep() override { Note("PhysicsStep"); }
  void OnFrame() override { Note("Frame"); }
  void OnAfterFrame() override { Note("AfterFrame"); }
  void OnDisabled() override { Note("Disabled"); }
  void OnDestroyed() override { Note("Destroyed"); }

  // Optional hook for changing the world in the middle of the Frame pass; left empty, the recorder
  // just records.
  std::function<void()> onFrame;

 private:
  void Note(const char* moment) {
    _journal->push_back(name() + "." + moment);
    // The entry is written before the hook runs, so whatever the hook causes appears after
    // "name.Frame" in the journal.
    if (std::string(moment) == "Frame" && onFrame) onFrame();
  }
  std::vector<std::string>* _journal;
};

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() { world.SetManualFrameTime(0.02f); }  // one physics step per frame

  std::vector<std::string> journal;  // outlives the world, whose end still reports moments
  // Declared after the journal because members are destroyed in reverse order: the world goes
  // first, while the vector its recorders write to still exists.
  World world;

  // Creates an object with one Recorder on it; a null parent makes it a root. Outside a BuildScope
  // and under active parents, Created and Enabled are already in the journal when this returns,
  // which is why tests often clear it right after their setup.
  Recorder& Make(const char* name, Transform* parent = nullptr) {
    return world.CreateGameObject(name, parent).AddComponent<Recorder>(&journal);
  }
};

// Creation and enabling happen at once, but joining the frame loop does not. An object made during
// the Frame pass gets neither Frame nor AfterFrame in that same frame.
TEST_F(WorldTest, FirstFrameComesBeforePhysicsAndFrameAndNewObjectsWaitForNextFrame) {
  Recorder& a = Make("a");
  EXPECT_THAT(journal, ElementsAre("a.Created", "a.Enabled"));
  journal.clear();

  a.onFrame = [&] {
    // The lookup keeps the hook from making a second "b" when it runs again in the next frame.
    if (!world.FindGameObject("b")) Make("b");
  };
  world.Step();
  EXPECT_THAT(journal, ElementsAre("a.FirstFrame", "a.PhysicsStep", "a.Frame", "b.Created", "b.Enabled", "a.AfterFrame"));
  journal.clear();
  world.Step();
  // The first-frame moment of b precedes the physics step of a, so pending first frames are
  // delivered before the physics pass starts. Each pass then visits a before b.
  EXPECT_THAT(journal, ElementsAre("b.FirstFrame", "a.PhysicsStep", "b.PhysicsStep", "a.Frame", "b.Frame",
                                   "a.AfterFrame", "b.AfterFrame"));
}

TEST_F(WorldTest, BuildScopeDelaysMomentsUntilFieldsAreSet) {
  struct Configured : Behaviour {
    int value = 0;
    // Starts at -1, a value that is neither the default 0 nor the assigned 7, so the test can tell
    // "not created yet" from "created too early".
    int seenAtCreation = -1;
    void OnCreated() override { seenAtCreation = value; }
  };
  Configured* c = nullptr;
  {
    // While the scope is open, OnCreated is held back; leaving the block releases it. Without the
    // scope it would run inside AddComponent and see value 0 instead of 7.
    World::BuildScope scope(world);
    c = &world.CreateGameObject("x").AddComponent<Configured>();
    c->value = 7;
    EXPECT_EQ(c->seenAtCreation, -1);
  }
  EXPECT_EQ(c->seenAtCreation, 7);
}

// An object's own flag and its effective state are separate: switching off the parent leaves the
// child's activeSelf true, so reactivating the parent brings the child back without touching it.
TEST_F(WorldTest, DeactivationReachesChildrenAndReactivationRestores) {
  Recorder& parent = Make("p");
  Make("c", &parent.transform());
  journal.clear();

  parent.gameObject().SetActive(false);
  EXPECT_THAT(journal, ElementsAre("p.Disabled", "c.Disabled"));
  GameObject* child = parent.transform().GetChild(0) ? &parent.transform().GetChild(0)->gameObject() : nullptr;
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  journal.clear();
  world.Step();
  // A whole frame passes with no moment for either object, including the first frame both are
  // still owed.
  EXPECT_TRUE(journal.empty());

  parent.gameObject().SetActive(true);
  EXPECT_THAT(journal, ElementsAre("p.Enabled", "c.Enabled"));
  journal.clear();
  world.Step();
  // No step ran before the deactivation, so the first frame was still pending and is delivered
  // only now, after reactivation.
  EXPECT_THAT(journal, ::testing::Contains("p.FirstFrame"));
}

// Adding a component to an inactive object stays silent. Created is postponed to the first
// activation, where it still comes directly before Enabled.
TEST_F(WorldTest, ComponentsOnInactiveObjectsAreCreatedOnFirstActivation) {
  GameObject& go = world.CreateGameObject("late");
  go.SetActive(false);
  go.AddComponent<Recorder>(&journal);
  EXPECT_TRUE(journal.empty());
  go.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("late.Created", "late.Enabled"));
}

// A subtree moved under another parent takes that parent's scene and activity down to its last
// descendant (one switched off itself stays off), and its behaviours hear only real changes.
TEST_F(WorldTest, AReparentedSubtreeTakesItsNewParentsSceneAndActivityThroughout) {
  world.RegisterScene("Other", [](World&, Scene&) {});
  GameObject& on = world.CreateGameObject("on");
  GameObject& off = world.CreateGameObject("off");
  off.SetActive(false);
  GameObject& kept = world.CreateGameObject("kept");
  world.DontDestroyOnLoad(kept);
  Recorder& root = Make("root");
  Recorder& child = Make("child", &root.transform());
  Recorder& grandchild = Make("grandchild", &child.transform());
  Recorder& sleeper = Make("sleeper", &child.transform());
  sleeper.gameObject().SetActive(false);
  journal.clear();

  struct Case {
    GameObject* parent;
    std::vector<std::string> heard;
    bool active;
  };
  const Case cases[] = {
      {&on, {}, true},  // same scene, still active: nothing to tell
      {&off, {"root.Disabled", "child.Disabled", "grandchild.Disabled"}, false},
      {&kept, {"root.Enabled", "child.Enabled", "grandchild.Enabled"}, true},
      {&on, {}, true},
      {nullptr, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent ? c.parent->name() : "no parent");
    root.transform().SetParent(c.parent ? &c.parent->transform() : nullptr);
    EXPECT_EQ(journal, c.heard);
    journal.clear();
    Scene* scene = c.parent ? c.parent->scene() : root.gameObject().scene();
    for (Recorder* r : {&root, &child, &grandchild, &sleeper}) {
      EXPECT_EQ(r->gameObject().scene(), scene) << r->name();
      EXPECT_EQ(r->gameObject().activeInHierarchy(), c.active && r != &sleeper) << r->name();
    }
  }
  // Under the kept object the subtree outlived a scene load; back at the root it is in the active scene.
  root.transform().SetParent(&kept.transform());
  world.LoadScene("Other");
  world.Step();
  EXPECT_NE(world.FindGameObject("grandchild"), nullptr);
  EXPECT_EQ(grandchild.gameObject().scene(), &world.KeptScene());
}

TEST_F(WorldTest, DisabledBehaviourGetsNoFrameCallsAndStartsWhenEnabled) {
  Recorder& r = Make("r");
  // Make has already enabled the recorder, so this adds a Disabled entry that the clear below
  // discards.
  r.SetEnabled(false);
  journal.clear();
  world.StepFrames(2);
  EXPECT_TRUE(journal.empty());
  r.SetEnabled(true);
  world.Step();
  // The first frame was not used up by the two frames spent disabled; it arrives in the first
  // frame after enabling.
  EXPECT_THAT(journal, ElementsAre("r.Enabled", "r.FirstFrame", "r.PhysicsStep", "r.Frame", "r.AfterFrame"));
}

// Destroy is a request carried out at the end of the frame, so the object still gets AfterFrame
// after asking for its own removal in OnFrame.
TEST_F(WorldTest, DestroyLandsAtEndOfFrameAndHandlesGoStale) {
  Recorder& r = Make("r");
  Handle<Recorder> handle(r);
  Handle<GameObject> object(r.gameObject());
  // Uses up the first-frame moment, so the journal of the next step starts at PhysicsStep.
  world.Step();
  journal.clear();

  r.onFrame = [&] { world.Destroy(&r.gameObject()); };
  world.Step();
  // Still readable after the request within the frame, gone after the flush at its end.
  EXPECT_THAT(journal, ElementsAre("r.PhysicsStep", "r.Frame", "r.AfterFrame", "r.Disabled", "r.Destroyed"));
  EXPECT_FALSE(handle.IsAlive());
  EXPECT_FALSE(object.IsAlive());

  // The freed slot is reused by the next object; the old handle must not see it.
  GameObject& next = world.CreateGameObject("next");
  // Proves that the slot really was reused, which gives the checks below their meaning: old and
  // new handle share an index, so the index alone cannot decide whether a handle is alive.
  EXPECT_EQ(Handle<GameObject>(next).Id().index, object.Id().index);
  EXPECT_FALSE(object.IsAlive());
  EXPECT_TRUE(Handle<GameObject>(next).IsAlive());
}

TEST_F(WorldTest, DestroyWithDelayUsesGameTime) {
  world.SetManualFrameTime(0.1f);
  Recorder& r = Make("r");
  Handle<Recorder> h(r);
  // At 0.1 s per frame, four frames reach 0.4 s and the object lives; the fifth reaches 0.5 s and
  // it is gone by the end of that step.
  world.Destroy(&r.gameObject(), 0.5f);
  world.StepFrames(4);
  EXPECT_TRUE(h.IsAlive());
  world.Step();
  EXPECT_FALSE(h.IsAlive());
}

// A pooled object goes back to its pool where a Destroy would have destroyed it: after the same
// delay, at the end of the frame, in the order the removals were asked for.
TEST_F(WorldTest, DeactivateLaterLandsWhereTheDestroyWouldAndInTheSameOrder) {
  Recorder& pooled = Make("pooled");
  Recorder& gone = Make("gone");
  Recorder& later = Make("later");
  world.Step();
  world.DeactivateLater(later.gameObject(), 0.05f);
  journal.clear();
  pooled.onFrame = [&] {
    world.DeactivateLater(pooled.gameObject(), 0.0f);
    world.Destroy(&gone.gameObject());
    pooled.onFrame = nullptr;
  };
  world.Step();
  EXPECT_THAT(journal, ElementsAre("pooled.PhysicsStep", "gone.PhysicsStep", "later.PhysicsStep", "pooled.Frame",
                                   "gone.Frame", "later.Frame", "pooled.AfterFrame", "gone.AfterFrame",
                                   "later.AfterFrame", "pooled.Disabled", "gone.Disabled", "gone.Destroyed"));
  EXPECT_FALSE(pooled.gameObject().activeSelf());
  world.Step();
  EXPECT_TRUE(later.gameObject().activeSelf()) << "0.04 s of its 0.05";
  world.Step();
  EXPECT_FALSE(later.gameObject().activeSelf());
}

// Given out again, a pooled object starts as a new one: its first-frame moment runs again and it
// joins the per-frame calls after those already there; inside a build it waits for the build.
TEST_F(WorldTest, ActivateAsNewStartsAPooledObjectAsANewOneWouldStart) {
  Make("first");
  Recorder& pooled = Make("pooled");
  world.Step();
  pooled.gameObject().SetActive(false);
  Make("other");
  world.Step();
  journal.clear();
  {
    World::BuildScope scope(world);
    world.ActivateAsNew(pooled.gameObject());
    EXPECT_TRUE(journal.empty()) << "its moments wait for the build";
  }
  EXPECT_THAT(journal, ElementsAre("pooled.Enabled"));
  journal.clear();
  world.Step();
  EXPECT_THAT(journal, ElementsAre("pooled.FirstFrame", "first.PhysicsStep", "other.PhysicsStep", "pooled.PhysicsStep",
                                   "first.Frame", "other.Frame", "pooled.Frame", "first.AfterFrame", "other.AfterFrame",
                                   "pooled.AfterFrame"));
}

TEST_F(WorldTest, DestroyImmediateRunsMomentsAndRemovesFromHierarchy) {
  Recorder& parent = Make("p");
  Recorder& child = Make("c", &parent.transform());
  Make("d", &parent.transform());
  journal.clear();
  world.DestroyImmediate(&child.gameObject());
  EXPECT_THAT(journal, ElementsAre("c.Disabled", "c.Destroyed"));
  // The child has left its parent's list by the time the call returns, with no Step in between,
  // and its sibling "d" moves up to index 0.
  ASSERT_EQ(parent.transform().childCount(), 1u);
  EXPECT_EQ(parent.transform().GetChild(0)->gameObject().name(), "d");
  journal.clear();
  world.DestroyImmediate(&parent.gameObject());
  // A subtree is taken down in two passes, parent before child in both: everything is disabled
  // first, then everything is destroyed. So d is already disabled when p receives Destroyed.
  EXPECT_THAT(journal, ElementsAre("p.Disabled", "d.Disabled", "p.Destroyed", "d.Destroyed"));
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(WorldTest, DestroyingAComponentKeepsItsObject) {
  Recorder& r = Make("r");
  // Fetched before the removal, because r refers to a freed component once the step has run, while
  // the object stays valid.
  GameObject& go = r.gameObject();
  world.Destroy(&r);
  world.Step();
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(world.FindGameObject("r"), &go);
}

TEST_F(WorldTest, BehaviourRemovedDuringPassIsSkippedAndAddedOneWaits) {
  Recorder& a = Make("a");
  Recorder& b = Make("b");
  world.Step();
  journal.clear();
  // b was due later in this same Frame pass. Disabling it here reports Disabled at once and costs
  // it both its Frame and its AfterFrame.
  a.onFrame = [&] { b.SetEnabled(false); };
  world.Step();
  EXPECT_THAT(journal, ElementsAre("a.PhysicsStep", "b.PhysicsStep", "a.Frame", "b.Disabled", "a.AfterFrame"));
}

TEST_F(WorldTest, ExceptionInAMomentIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Behaviour {
    void OnFrame() override { throw std::runtime_error("boom"); }
  };
  // Created before "good", so the exception is thrown ahead of good's turn and would cut that turn
  // off if it escaped the pass.
  world.CreateGameObject("bad").AddComponent<Thrower>();
  Make("good");
  world.Step();
  journal.clear();
  world.Step();
  EXPECT_THAT(journal, ElementsAre("good.PhysicsStep", "good.Frame", "good.AfterFrame"));
  EXPECT_TRUE(world.log().Contains(LogSeverity::Error, "boom"));
  // The log entry names the behaviour's type and the moment as well as the exception text.
  EXPECT_TRUE(world.log().Contains(LogSeverity::Error, "Thrower.OnFrame"));
}

TEST_F(WorldTest, FindsComponentsInHierarchyOrder) {
  Recorder& a = Make("a");
  Recorder& a1 = Make("a1", &a.transform());
  Make("a1x", &a1.transform());
  Recorder& a2 = Make("a2", &a.transform());
  Make("b");
  a2.gameObject().SetActive(false);

  auto names = [](const std::vector<Recorder*>& list) {
    std::vector<std::string> out;
    for (auto* r : list) out.push_back(r->name());
    return out;
  };
  EXPECT_THAT(names(world.FindObjectsOfType<Recorder>()), ElementsAre("a", "a1", "a1x", "b"));
  EXPECT_THAT(names(world.FindObjectsOfType<Recorder>(true)), ElementsAre("a", "a1", "a1x", "a2", "b"));
  // Into a buffer kept by the caller: the same, what it held before dropped. A look-up that sorts
  // fewer than the last one (the kept keys are longer than the list) still sorts only the list.
  std::vector<Recorder*> kept{&a2, &a2};
  world.FindObjectsOfType(kept, true);
  EXPECT_THAT(names(kept), ElementsAre("a", "a1", "a1x", "a2", "b"));
  a1.gameObject().SetActive(false);
  world.FindObjectsOfType(kept);
  EXPECT_THAT(names(kept), ElementsAre("a", "b"));
  a1.gameObject().SetActive(true);
  EXPECT_THAT(names(a.gameObject().GetComponentsInChildren<Recorder>()), ElementsAre("a", "a1", "a1x"));
  EXPECT_EQ(a2.gameObject().GetComponentInParent<Recorder>(), &a2);
  EXPECT_EQ(a1.transform().Find("a1x")->gameObject().name(), "a1x");
  EXPECT_EQ(a.transform().Find("a1/a1x")->gameObject().name(), "a1x");
}

// A second behaviour type, so a query by a base type spans two of the index's lists.
class Marker : public Behaviour {};

// The quick test asks every indexed component that is a T, filtering nothing itself: inactive
// ones, ones on their way out, a derived type's, and stops at the first that passes.
TEST_F(WorldTest, AnyOfTypeAsksEveryIndexedComponentOfTheType) {
  Make("a");
  Make("inactive").gameObject().SetActive(false);
  Recorder& leaving = Make("leaving");
  world.CreateGameObject("marked").AddComponent<Marker>();
  world.Destroy(&leaving.gameObject());
  const auto named = [](std::string_view name) { return [name](const Component& c) { return c.name() == name; }; };
  EXPECT_TRUE(world.AnyOfType<Recorder>(named("a")));
  EXPECT_TRUE(world.AnyOfType<Recorder>(named("inactive")));
  EXPECT_TRUE(world.AnyOfType<Recorder>(named("leaving")));
  EXPECT_FALSE(world.AnyOfType<Recorder>(named("marked")));
  EXPECT_TRUE(world.AnyOfType<Behaviour>(named("marked")));
  int asked = 0;
  EXPECT_TRUE(world.AnyOfType<Behaviour>([&](const Behaviour&) { return ++asked == 2; }));
  EXPECT_EQ(asked, 2);
  world.Step();  // the destroy lands
  EXPECT_FALSE(world.AnyOfType<Recorder>(named("leaving")));
}

// The look-ups come from the world's index by type: the order they give must still be the
// hierarchy's, however the objects were made, moved and removed.
TEST_F(WorldTest, FindByTypeFollowsTheHierarchyThroughMovesAndRemovals) {
  auto names = [](const auto& list) {
    std::vector<std::string> out;
    for (auto* c : list) out.push_back(c->name());
    return out;
  };
  Recorder& kept = Make("kept");
  world.DontDestroyOnLoad(kept.gameObject());
  Recorder& b = Make("b");
  Recorder& a = Make("a");
  Make("a2", &a.transform());
  Recorder& a1 = Make("a1", &a.transform());
  a1.transform().SetSiblingIndex(0);  // made after a2, placed before it
  a.transform().SetSiblingIndex(0);
  Marker& mark = a.gameObject().AddComponent<Marker>();  // after a's Recorder on the same object
  b.gameObject().AddComponent<Marker>();
  Recorder& moved = Make("moved");
  moved.transform().SetParent(&a1.transform());

  EXPECT_THAT(names(world.FindObjectsOfType<Recorder>()), ElementsAre("a", "a1", "moved", "a2", "b", "kept"));
  // A base type: both lists, one object's components in the order they were added.
  std::vector<Behaviour*> behaviours = world.FindObjectsOfType<Behaviour>();
  ASSERT_EQ(behaviours.size(), 8u);
  EXPECT_EQ(behaviours[0], &a);
  EXPECT_EQ(behaviours[1], &mark);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), &mark);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), &a);

  // An object on its way out takes its children out of the answers before the end of the frame.
  world.Destroy(&a1.gameObject());
  EXPECT_THAT(names(world.FindObjectsOfType<Recorder>()), ElementsAre("a", "a2", "b", "kept"));
  world.DestroyImmediate(&mark);  // a component removed: the others of its list stay found
  EXPECT_EQ(world.FindObjectOfType<Marker>()->name(), "b");
  a.gameObject().SetActive(false);
  EXPECT_THAT(names(world.FindObjectsOfType<Recorder>()), ElementsAre("b", "kept"));
  EXPECT_THAT(names(world.FindObjectsOfType<Recorder>(true)), ElementsAre("a", "a2", "b", "kept"));
  world.Step();  // the destroy lands
  world.DestroyImmediate(&b.gameObject());
  EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
  EXPECT_THAT(names(world.FindObjectsOfType<Recorder>(true)), ElementsAre("a", "a2", "kept"));
}

TEST_F(WorldTest, SceneLoadFinishesOnNextFrameAndKeepsKeptObjects) {
  int built = 0;
  // The builder runs when the load is carried out, not when it is registered or requested, so the
  // variables it captures by reference have to live until then.
  world.RegisterScene("Game", [&](World& w, Scene&) {
    ++built;
    w.CreateGameObject("level").AddComponent<Recorder>(&journal);
  });
  GameObject& kept = world.CreateGameObject("kept");
  world.DontDestroyOnLoad(kept);
  GameObject& dropped = world.CreateGameObject("dropped");
  Handle<GameObject> droppedHandle(dropped);

  auto op = world.LoadScene("Game");
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(built, 0);
  world.Step();
  ASSERT_TRUE(op->isDone);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(world.activeScene()->name(), "Game");
  EXPECT_FALSE(droppedHandle.IsAlive());
  EXPECT_NE(world.FindGameObject("kept"), nullptr);
  // Objects of the loaded scene are created and enabled this frame; their first frame is the next.
  EXPECT_THAT(journal, ElementsAre("level.Created", "level.Enabled"));

  auto add = world.LoadScene("Game", LoadSceneMode::Additive);
  world.Step();
  // Just the two copies of "Game" are counted; the kept object adds no entry of its own to the
  // list.
  EXPECT_EQ(world.LoadedScenes().size(), 2u);
  EXPECT_EQ(world.activeScene(), world.LoadedScenes().front());
  world.UnloadScene(add->scene);
  world.Step();
  EXPECT_EQ(world.LoadedScenes().size(), 1u);
  // The operation and its scene can still be read after the unload; the scene merely reports that
  // it is not loaded.
  EXPECT_FALSE(add->scene->isLoaded());

  auto bad = world.LoadScene("Nope");
  // An unknown name completes at once with a null scene, so callers have to check scene and not
  // just isDone.
  EXPECT_TRUE(bad->isDone);
  EXPECT_EQ(bad->scene, nullptr);
  EXPECT_TRUE(world.log().Contains(LogSeverity::Error, "Nope"));
}

// IsAlive takes no world, so a handle kept past the end of its world must be told apart from
// objects of a later one. Creating "y" gives the stale handle something it could wrongly match.
TEST(WorldLifetime, HandlesFromAnEndedWorldDoNotResolveInTheNext) {
  Handle<GameObject> old;
  {
    World first;
    old = Handle<GameObject>(first.CreateGameObject("x"));
    EXPECT_TRUE(old.IsAlive());
  }
  World second;
  second.CreateGameObject("y");
  EXPECT_FALSE(old.IsAlive());
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(WorldDestruction, ComponentAddedDuringDestructionIsFreedWithoutMoments) {
  std::vector<std::string> journal;
  World world;
  struct AddsOnDestroy : Behaviour {
    std::vector<std::string>* journal = nullptr;
    // Runs while the object is already being destroyed. The late Recorder gets no Created and
    // therefore no Destroyed either, which leaves the journal empty.
    void OnDestroyed() override { gameObject().AddComponent<Recorder>(journal); }
  };
  GameObject& go = world.CreateGameObject("x");
  go.AddComponent<AddsOnDestroy>().journal = &journal;
  world.DestroyImmediate(&go);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(world.ObjectCount(), 0u);
}

// Three spawners each create "late" while scene A is being unloaded, so the unload has to deal
// with objects that appear during its own work. None of them may survive into B.
TEST(WorldDestruction, UnloadingASceneDestroysObjectsMadeByDestroyedMoments) {
  World world;
  struct Spawner : Behaviour {
    void OnDestroyed() override { world().CreateGameObject("late"); }
  };
  world.RegisterScene("A", [](World& w, Scene&) {
    for (int i = 0; i < 3; ++i) w.CreateGameObject("s").AddComponent<Spawner>();
  });
  world.RegisterScene("B", [](World&, Scene&) {});
  world.LoadScene("A");
  world.Step();
  // Taken while A is active, since activeScene returns another scene after B loads; the unloaded A
  // can still be queried through it.
  Scene* a = world.activeScene();
  world.LoadScene("B");
  world.Step();
  EXPECT_FALSE(a->isLoaded());
  EXPECT_EQ(a->rootCount(), 0u);
  EXPECT_EQ(world.FindGameObject("s"), nullptr);
  EXPECT_EQ(world.FindGameObject("late"), nullptr);
}

// An object's components stay in the order they were added past the ones it holds inside itself,
// and removing one (the first, a middle one, the last) keeps the order of the rest.
TEST_F(WorldTest, ComponentsKeepTheirOrderBeyondTheInlineOnesAndThroughRemovals) {
  GameObject& go = world.CreateGameObject("many");
  std::vector<Recorder*> added;
  for (int i = 0; i < 9; ++i) added.push_back(&go.AddComponent<Recorder>(&journal));
  auto expectOrder = [&](const std::vector<Recorder*>& want) {
    std::vector<Component*> seen(go.components().begin(), go.components().end());
    ASSERT_EQ(seen.size(), want.size() + 1);
    EXPECT_EQ(seen[0], &go.transform());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(seen[i + 1], want[i]) << i;
    EXPECT_EQ(go.GetComponents<Recorder>(), want);
  };
  expectOrder(added);
  for (size_t at : {size_t{0}, size_t{3}, size_t{6}}) {
    SCOPED_TRACE(at);
    world.DestroyImmediate(added[at]);
    added.erase(added.begin() + static_cast<std::ptrdiff_t>(at));
    expectOrder(added);
  }
  Recorder& late = go.AddComponent<Recorder>(&journal);
  added.push_back(&late);
  expectOrder(added);
}

}  // namespace
}  // namespace Engine
