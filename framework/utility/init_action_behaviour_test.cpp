/*
 * Checks when the action runs, by counting its runs around creation, the first step and later
 * re-enablings. A second test loads a scene and confirms that a first-frame action sees objects
 * created after its own.
 */
#include "framework/utility/init_action_behaviour.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace Zephlark::Orlimo {
namespace {

struct CountingAction : InitActionBehaviour {
  int performed = 0;
  int* createdSoFar = nullptr;  // read at the moment of the action
  // Stays -1 unless the action ran with a counter attached, so "never looked" differs from "saw
  // none created".
  int seenCreated = -1;
  void PerformAction() override {
    ++performed;
    if (createdSoFar) seenCreated = *createdSoFar;
  }
};

struct CreatedCounter : Engine::Behaviour {
  int* created = nullptr;
  void OnCreated() override { ++*created; }
};

TEST(InitActionBehaviour, RunsAtItsChosenMoment) {
  struct Case {
    InitActionTime time;
    int afterCreation, afterFirstFrame, afterTwoReEnablings;
  };
  // Creation also enables the component, so the OnEnabled row starts at 1 and two re-enablings
  // bring it to 3.
  const Case cases[] = {
      {InitActionTime::OnCreated, 1, 1, 1},
      {InitActionTime::OnEnabled, 1, 1, 3},
      {InitActionTime::OnFirstFrame, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.time));
    Engine::World world;
    CountingAction* action = nullptr;
    {
      // The OnCreated row needs the creation moment to wait until actionTime is set below, because
      // the default is OnFirstFrame.
      Engine::World::BuildScope scope(world);
      action = &world.CreateGameObject("start").AddComponent<CountingAction>();
      action->actionTime = c.time;
    }
    EXPECT_EQ(action->performed, c.afterCreation);
    world.Step();
    EXPECT_EQ(action->performed, c.afterFirstFrame);
    for (int i = 0; i < 2; ++i) {
      action->SetEnabled(false);
      action->SetEnabled(true);
      world.Step();
    }
    EXPECT_EQ(action->performed, c.afterTwoReEnablings);
  }
}

TEST(InitActionBehaviour, DefaultActionRunsOnTheFirstFrameAfterTheWholeSceneWasCreated) {
  Engine::World world;
  int created = 0;
  world.RegisterScene("Game", [&](Engine::World& w, Engine::Scene&) {
    auto& action = w.CreateGameObject("level start").AddComponent<CountingAction>();
    action.createdSoFar = &created;
    // The props come after the action, so seeing all three proves that it waited for the rest of
    // the scene.
    for (int i = 0; i < 3; ++i) w.CreateGameObject("prop").AddComponent<CreatedCounter>().created = &created;
  });
  world.LoadScene("Game");
  world.Step();  // the load lands; the new objects get their first frame on the next one
  auto* action = world.FindObjectOfType<CountingAction>();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->performed, 0);
  world.Step();
  EXPECT_EQ(action->performed, 1);
  EXPECT_EQ(action->seenCreated, 3);
}

}  // namespace
}  // namespace Zephlark::Orlimo
