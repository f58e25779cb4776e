#include "framework/utility/destroy_on_init.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace Zephlark::Orlimo {
namespace {

// Notes, in its every-frame call, whether the watched object is still there.
struct Watcher : Engine::Behaviour {
  Engine::Handle<Engine::GameObject> watched;
  int aliveInFrame = -1;
  void OnFrame() override {
    if (aliveInFrame < 0) aliveInFrame = watched.IsAlive() ? 1 : 0;
  }
};

TEST(DestroyOnInit, DestroysItsObjectAtOnceOrAtTheEndOfTheFrame) {
  struct Case {
    bool immediate;
    int aliveLaterInTheFrame;
    const char* warning;
  };
  const Case cases[] = {
      {true, 0, "DestroyOnInit: destroying 'tutorial hint' at once"},
      {false, 1, "DestroyOnInit: destroying 'tutorial hint' at the end of the frame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.immediate);
    Engine::World world;
    Watcher& watcher = world.CreateGameObject("watcher").AddComponent<Watcher>();
    Engine::GameObject& target = world.CreateGameObject("tutorial hint");
    target.AddComponent<DestroyOnInit>().immediate = c.immediate;
    watcher.watched = &target;

    world.Step();  // first frame: the action, then the every-frame calls, then deferred destruction
    EXPECT_EQ(watcher.aliveInFrame, c.aliveLaterInTheFrame);
    EXPECT_FALSE(watcher.watched.IsAlive());
    EXPECT_EQ(world.log().Count(Engine::LogSeverity::Warning, c.warning), 1u);
  }
}

TEST(DestroyOnInit, ImmediateDestructionWhileBeingCreatedIsSafe) {
  Engine::World world;
  Engine::Handle<Engine::GameObject> target;
  {
    Engine::World::BuildScope scope(world);
    target = &world.CreateGameObject("spent");
    auto& action = target->AddComponent<DestroyOnInit>();
    action.actionTime = InitActionTime::OnCreated;
    action.immediate = true;
    target->AddComponent<DestroyOnInit>();  // a neighbour whose moments must not run on a freed object
  }
  EXPECT_FALSE(target.IsAlive());
  world.Step();
}

}  // namespace
}  // namespace Zephlark::Orlimo
