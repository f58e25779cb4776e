/*
 * Tests the runner's props by putting them in a world, moving a character or ball into their
 * triggers and stepping frames. Props come from their templates with JSON tuning, or from TouchBox
 * with a small test component where only the touch handling matters. Touches are noticed while the
 * world steps, so a test that repositions something steps some frames before it checks the
 * outcome. Knock-backs are seen as tweens starting on the character's transform, and pickups as
 * entries in the event recorder.
 */
#include <gtest/gtest.h>

#include "engine/standins/particle_system.h"
#include "game/doors/door_test_support.h"
#include "game/runner/props/back_and_forth_movement.h"
#include "game/runner/props/collectible.h"
#include "game/runner/props/collector_controller.h"
#include "game/runner/props/conveyor_belt.h"
#include "game/runner/props/i_collectible.h"
#include "game/runner/props/i_collideable.h"
#include "game/runner/props/i_interactable.h"
#include "game/runner/props/material_offset_mover.h"
#include "game/runner/props/obstacle.h"
#include "game/runner/props/player_collision_handler.h"
#include "game/runner/props/prop_parts.h"
#include "game/runner/props/treadmilll.h"
#include "framework/events/interface_bus.h"

namespace Zephlark::Game {
namespace {

using DoorTests::DoorWorld;
using DoorTests::RunnerEventRecorder;

// Journals the calls it receives, in order.
class BothKinds final : public Engine::Behaviour, public IInteractable, public ICollideable {
 public:
  // The journal is borrowed: it has to stay alive for as long as touches can still arrive.
  explicit BothKinds(std::vector<std::string>* journal) : _journal(journal) {}
  void OnInteract() override { _journal->push_back("interact"); }
  void OnCollide() override { _journal->push_back("collide"); }

 private:
  std::vector<std::string>* _journal;
};

// Implements ICollectible alone and stays in the world when collected, so repeated calls would
// show up in the count.
class Pickup final : public Engine::Behaviour, public ICollectible {
 public:
  int collected = 0;
  void OnCollect() override { ++collected; }
};

class PropsTest : public ::testing::Test {
 protected:
  // Counts the knock-backs of the character: the starts of a tween on its transform.
  struct KnockBackCounter {
    // Counts changes from "not tweening" to "tweening", so one tween lasting ten frames adds one.
    // Two tweens with no idle sample between them would also add only one.
    int count = 0;
    bool was = false;
    void Sample(Engine::World& world, Engine::Transform& t) {
      const bool now = world.Service<Engine::TweenManager>().IsTweening(t);
      if (now && !was) ++count;
      was = now;
    }
  };
  // Samples after every step at 60 steps a second, so 0.6 seconds is 36 samples. Each call starts
  // a fresh counter, so a tween still running from before the call would be counted again.
  int RunAndCountKnockBacks(Engine::GameObject& character, float seconds) {
    KnockBackCounter counter;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      env.world.Step();
      counter.Sample(env.world, character.transform());
    }
    return counter.count;
  }
  Engine::GameObject& TouchBox(const char* name, glm::vec3 at) {
    Engine::World::BuildScope scope(env.world);
    Engine::GameObject& go = env.world.CreateGameObject(name);
    go.transform().SetPosition(at);
    // A one-unit cube raised by half its height, so that it stands on the given point like the
    // real props.
    PropParts::Trigger(go, glm::vec3(1.0f), {0.0f, 0.5f, 0.0f});
    return go;
  }

  DoorWorld env;
  // Declared after the world, so it is destroyed before it. Its texts and senders are parallel
  // lists, one entry in each per event.
  RunnerEventRecorder events;
};

TEST_F(PropsTest, InteractionComesBeforeCollisionAndKnocksBackOnce) {
  std::vector<std::string> journal;
  Engine::GameObject& thing = TouchBox("Both", {0.0f, 0.0f, 3.0f});
  thing.AddComponent<BothKinds>(&journal);
  TouchBox("Plain", {0.0f, 0.0f, 6.0f});  // implements nothing: nothing happens
  Engine::GameObject& character = env.MakeCharacter({0.0f, 0.0f, 0.0f});
  // Placed right inside the box rather than run into it, so the landing point is exact: 3 - 4 =
  // -1.
  character.transform().SetPosition({0.0f, 0.0f, 3.0f});
  const int knockBacks = RunAndCountKnockBacks(character, 0.6f);
  // Both interfaces sit on one component, and each is called once although the character is
  // knocked back only once.
  EXPECT_EQ(journal, (std::vector<std::string>{"interact", "collide"}));
  EXPECT_EQ(knockBacks, 1);
  EXPECT_NEAR(character.transform().position().z, -1.0f, 1e-4f);
  character.transform().SetPosition({0.0f, 0.0f, 6.0f});
  EXPECT_EQ(RunAndCountKnockBacks(character, 0.2f), 0);
}

TEST_F(PropsTest, KnockBackPullsAgainstTheRunAndTheRunGoesOn) {
  Engine::GameObject& obstacle = env.Place("Obstacle", "{}", {0.0f, 0.0f, 10.0f});
  Engine::GameObject& character = env.MakeCharacter({0.0f, 0.0f, 5.0f}, 5.0f);
  float lowest = 100.0f, touchedAt = 0.0f;
  // A run only ever raises z, so the first frame that lowers it marks the touch. Zero can stand
  // for "not touched yet" because the character starts at z = 5. Until the touch, lowest is held
  // at 100 so that the approach does not count.
  for (int i = 0; i < 120; ++i) {
    const float before = character.transform().position().z;
    env.world.Step();
    const float z = character.transform().position().z;
    if (z < before && touchedAt == 0.0f) touchedAt = before;
    lowest = std::min(lowest, touchedAt == 0.0f ? 100.0f : z);
  }
  // Touched just short of the obstacle; the tween lands 4 back from there, and the run then goes
  // on through the opened obstacle.
  EXPECT_NEAR(touchedAt, 10.0f - 0.25f - 0.3f, 0.2f);  // within a frame or two of the step
  // Much tighter than the check above, since it measures from the position actually seen at the
  // touch and not from the computed one.
  EXPECT_NEAR(lowest, touchedAt - 4.0f, 1e-3f);
  env.StepSeconds(2.0f);
  EXPECT_GT(character.transform().position().z, 11.0f);
  EXPECT_FALSE(obstacle.GetComponent<Engine::Collider>()->enabled());
}

TEST_F(PropsTest, ObstacleOpensAfterItsHitCount) {
  struct Case {
    int hits;
    int knockBacks;
  };
  // Each touch uses up one hit and knocks back once. With 2 hits the character is thrown back
  // twice, then passes the opened obstacle on its third approach.
  for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}}) {
    SCOPED_TRACE(c.hits);
    Engine::GameObject& obstacle =
        env.Place("Obstacle", R"({"hitCountToDisableCollider": )" + std::to_string(c.hits) + "}", {0.0f, 0.0f, 10.0f});
    Engine::GameObject& character = env.MakeCharacter({0.0f, 0.0f, 8.0f}, 10.0f);
    EXPECT_EQ(RunAndCountKnockBacks(character, 5.0f), c.knockBacks);
    EXPECT_GT(character.transform().position().z, 12.0f);
    // The count stops at zero and does not go negative once the obstacle is open.
    EXPECT_EQ(obstacle.GetComponent<Obstacle>()->hitCountToDisableCollider, 0);
    // The next case reuses the same spots, so both objects must be gone before it starts.
    env.world.DestroyImmediate(&character);
    env.world.DestroyImmediate(&obstacle);
  }
}

TEST_F(PropsTest, EitherTouchHandlerBehavesTheSame) {
  Engine::GameObject& obstacle = env.Place("Obstacle", R"({"hitCountToDisableCollider": 2})", {0.0f, 0.0f, 10.0f});
  Engine::GameObject& character = env.MakeCharacter({0.0f, 0.0f, 8.0f}, 10.0f);
  // The handler that MakeCharacter supplies is removed first. With both present, one touch could
  // be handled twice and use up two hits.
  env.world.DestroyImmediate(character.GetComponent<PlayerInteractionController>());
  character.AddComponent<PlayerCollisionHandler>();
  EXPECT_EQ(RunAndCountKnockBacks(character, 5.0f), 2);
  EXPECT_FALSE(obstacle.GetComponent<Engine::Collider>()->enabled());
}

TEST_F(PropsTest, CollectibleHidesReportsAndGoesAfterItsDelay) {
  Engine::GameObject& go =
      env.Place("Collectible", R"({"collectibleName": "Gem", "destroyTime": 1})", {0.0f, 0.0f, 10.0f});
  // The handle can be asked whether the object still exists after the delayed destruction, when
  // the plain reference must no longer be used.
  const Engine::Handle<Engine::GameObject> handle(&go);
  auto& collectible = *go.GetComponent<Collectible>();
  Engine::ParticleSystem& particle = *collectible.collectingParticle;
  Engine::GameObject& mesh = *collectible.collectibleMesh;
  env.world.Step();
  EXPECT_FALSE(particle.isPlaying());

  Engine::GameObject& character = env.MakeCharacter({0.0f, 0.0f, 10.0f});
  env.world.StepFrames(3);
  EXPECT_EQ(events.events, (std::vector<std::string>{"collected Gem"}));
  EXPECT_EQ(events.senders, (std::vector<Orlimo::EventSender>{&collectible}));
  EXPECT_TRUE(particle.isPlaying());
  EXPECT_FALSE(mesh.activeSelf());
  // Still there, collider and all, until its delay is over: a second touch reports it again.
  character.transform().SetPosition({0.0f, 0.0f, 5.0f});
  // Steps while outside so that the exit is noticed; otherwise moving back in would not be a new
  // entry.
  env.world.StepFrames(3);
  character.transform().SetPosition({0.0f, 0.0f, 10.0f});
  env.world.StepFrames(3);
  EXPECT_EQ(events.events, (std::vector<std::string>{"collected Gem", "collected Gem"}));
  EXPECT_TRUE(handle.IsAlive());
  // The first touch was already reported six frames ago, so another second is sure to pass the
  // destroyTime of 1.
  env.StepSeconds(1.0f);
  EXPECT_FALSE(handle.IsAlive());
}

TEST_F(PropsTest, CollectibleWithoutParticleStillHidesAndReports) {
  Engine::GameObject& go = env.Place("Collectible", R"({"collectibleName": "Coin"})", {0.0f, 0.0f, 10.0f});
  auto& collectible = *go.GetComponent<Collectible>();
  // Only the particle object goes; the collectible is left with an empty handle and must still
  // finish the rest of its work.
  env.world.DestroyImmediate(collectible.collectingParticle.Get());
  collectible.OnInteract();
  EXPECT_EQ(events.events, (std::vector<std::string>{"collected Coin"}));
  EXPECT_FALSE(collectible.collectibleMesh->activeSelf());
  // No destroyTime is given, so the default of 3 applies: still there at 2.9 seconds, gone by 3.1.
  env.StepSeconds(2.9f);
  EXPECT_NE(env.world.FindGameObject("Collectible"), nullptr);
  env.StepSeconds(0.2f);
  EXPECT_EQ(env.world.FindGameObject("Collectible"), nullptr);
}

TEST_F(PropsTest, CollectorCollectsCollectiblesOnly) {
  Engine::GameObject& pickup = TouchBox("Pickup", {0.0f, 0.0f, 2.0f});
  auto& collectible = pickup.AddComponent<Pickup>();
  Engine::GameObject& collector = env.MakeCharacter({0.0f, 0.0f, 2.0f});
  collector.AddComponent<CollectorController>();
  env.world.StepFrames(3);
  // The collector stays inside the box for all three frames, so a count of one also shows that
  // collecting happens on entry and not per frame.
  EXPECT_EQ(collectible.collected, 1);
}

TEST_F(PropsTest, TreadmillAddsItsSpeedToTheRunWhileTheCharacterIsOnIt) {
  struct Case {
    float treadmillSpeed;
    float unitsPerSecond;
  };
  // The run speed is 5, so the treadmill's 5 gives 5 + 5 = 10 and its -2 gives 5 - 2 = 3 units per
  // second.
  for (const Case c : {Case{5.0f, 10.0f}, Case{-2.0f, 3.0f}}) {
    SCOPED_TRACE(c.treadmillSpeed);
    // The length of 40 keeps the character on it for both measured seconds. In the faster case it
    // covers about 20 units, which would take it off the default length of 8.
    Engine::GameObject& treadmill = env.Place(
        "Treadmill", R"({"treadmillSpeed": )" + Orlimo::ToText(c.treadmillSpeed) + R"(, "size": [2.5, 0.1, 40]})",
        {0.0f, 0.0f, 10.0f});
    Engine::GameObject& character = env.MakeCharacter({0.0f, 0.0f, 8.0f}, 5.0f);
    env.StepSeconds(1.0f);  // on it by now
    EXPECT_TRUE(treadmill.GetComponent<Treadmilll>()->isOnTreadmill);
    const float from = character.transform().position().z;
    env.StepSeconds(1.0f);
    EXPECT_NEAR(character.transform().position().z - from, c.unitsPerSecond, 0.01f);
    // Off the end, the run alone moves it.
    character.transform().SetPosition({0.0f, 0.0f, 60.0f});
    // The exit is noticed only by stepping; without these frames the treadmill could still add to
    // the distance measured next.
    env.world.StepFrames(2);
    EXPECT_FALSE(treadmill.GetComponent<Treadmilll>()->isOnTreadmill);
    const float off = character.transform().position().z;
    env.StepSeconds(1.0f);
    EXPECT_NEAR(character.transform().position().z - off, 5.0f, 0.01f);
    env.world.DestroyImmediate(&character);
    env.world.DestroyImmediate(&treadmill);
  }
}

TEST_F(PropsTest, TreadmillIgnoresWhatIsNotTheCharacter) {
  Engine::GameObject& treadmill = env.Place("Treadmill", "{}", {0.0f, 0.0f, 10.0f});
  // At z = 12 the ball is over the treadmill, which reaches 4 units either side of z = 10, so it
  // is ignored for lacking a Player and not for being out of reach.
  ThrowableBall& ball = env.MakeBall({0.0f, 0.5f, 12.0f}, 1.0f, BallState::InQueue);
  env.StepSeconds(0.5f);
  EXPECT_FALSE(treadmill.GetComponent<Treadmilll>()->isOnTreadmill);
  EXPECT_EQ(ball.transform().position().z, 12.0f);
}

TEST_F(PropsTest, ConveyorAndOffsetMoverScrollTheirTexture) {
  Engine::GameObject& belt = env.Place("ConveyorBelt", R"({"speed": 5})", {0.0f, 0.0f, 10.0f});
  Engine::GameObject& treadmill = env.Place("Treadmill", R"({"treadmillSpeed": 4, "size": [2, 0.1, 8]})", {3.0f, 0.0f, 10.0f});
  auto& conveyor = *belt.GetComponentInChildren<ConveyorBelt>();
  auto& mover = *treadmill.GetComponentInChildren<MaterialOffsetMover>();
  env.world.Step();  // first frames: the renderers are taken
  EXPECT_EQ(Orlimo::InterfaceBus<ConveyorBelt>::Get(), &conveyor);
  auto offset = [](Engine::Component& c) {
    return c.GetComponent<Engine::MeshRenderer>()->material().GetTextureOffset(Engine::Material::BaseMap);
  };
  // Taken after the first step, so only the change over the next two seconds is compared, whatever
  // the offsets began at.
  const glm::vec2 beltStart = offset(conveyor), moverStart = offset(mover);
  env.StepSeconds(2.0f);
  // The belt scrolls by its plain speed, 5 * 2 = 10, whatever its length.
  EXPECT_NEAR(offset(conveyor).x - beltStart.x, -10.0f, 1e-3f);
  EXPECT_EQ(offset(conveyor).y, beltStart.y);
  // The treadmill divides by its length of 8, so 4 units per second for 2 seconds moves the
  // texture by one whole repeat.
  EXPECT_NEAR(offset(mover).x - moverStart.x, -2.0f * 4.0f / 8.0f, 1e-3f);
  // The belt's renderer scrolls its own material, not a shared one.
  EXPECT_TRUE(conveyor.GetComponent<Engine::MeshRenderer>()->hasOwnMaterial());
  // Switching off the object has to take the belt off the bus as well, so that nobody looks up an
  // inactive one.
  belt.SetActive(false);
  EXPECT_EQ(Orlimo::InterfaceBus<ConveyorBelt>::Get(), nullptr);
}

TEST_F(PropsTest, BackAndForthMoverTravelsWaitsAndReturns) {
  Engine::GameObject& go = env.Place(
      "BackAndForthMover", R"({"xOffSet": 2, "moveSpeed": 1, "waitTime": 1, "isObstacle": false})", {1.0f, 0.0f, 10.0f});
  auto& mover = *go.GetComponent<BackAndForthMovement>();
  // The end points are worked out from the placement once the object runs, so they are read only
  // after a frame: x = 1 plus the offset of 2 gives 3.
  env.world.Step();
  EXPECT_EQ(mover.startPosition, glm::vec3(1.0f, 0.0f, 10.0f));
  EXPECT_EQ(mover.endPosition, glm::vec3(3.0f, 0.0f, 10.0f));
  auto x = [&] { return go.transform().position().x; };
  env.StepSeconds(1.0f);
  EXPECT_NEAR(x(), 2.0f, 0.02f);
  env.StepSeconds(1.0f);  // 2 s: at the far end
  EXPECT_NEAR(x(), 3.0f, 0.02f);
  // The direction flips on arrival, before the wait, so this is already false while the mover
  // stands still.
  EXPECT_FALSE(mover.movingToEnd);
  env.StepSeconds(0.95f);  // waiting
  EXPECT_NEAR(x(), 3.0f, 1e-4f);
  env.StepSeconds(1.05f);  // 4 s: a second on the way back
  // The tolerance is wider on the way back: 0.05 at one unit per second allows three frames of
  // rounding around the arrival and the wait.
  EXPECT_NEAR(x(), 2.0f, 0.05f);
  env.StepSeconds(1.0f);  // 5 s: back at its start, 3 s after reaching the end
  EXPECT_NEAR(x(), 1.0f, 0.05f);
  EXPECT_TRUE(mover.movingToEnd);
  EXPECT_EQ(go.transform().position().z, 10.0f);
}

TEST_F(PropsTest, MovingObstacleKnocksTheCharacterBack) {
  // The tuning leaves isObstacle and the hit count at their defaults, true and 1. The two close a
  // gap of 7 at 2 + 2 units per second, so they meet within the two seconds.
  env.Place("BackAndForthMover", R"({"zOffSet": -4, "moveSpeed": 2})", {0.0f, 0.0f, 12.0f});
  Engine::GameObject& character = env.MakeCharacter({0.0f, 0.0f, 5.0f}, 2.0f);
  EXPECT_EQ(RunAndCountKnockBacks(character, 2.0f), 1);
}

TEST_F(PropsTest, BadPropTuningIsRefusedWithItsField) {
  env.errorsExpected = true;
  struct Case {
    const char* templateName;
    const char* tuning;
    const char* field;
  };
  // One case for each kind of mistake: a zero extent, negative times, a misspelt key and a value
  // of the wrong type. The misspelt key must be reported as written.
  const Case cases[] = {
      {"Obstacle", R"({"size": [1, 0, 1]})", "size"},
      {"Collectible", R"({"destroyTime": -1})", "destroyTime"},
      {"BackAndForthMover", R"({"waitTime": -0.5})", "waitTime"},
      {"Treadmill", R"({"treadmilSpeed": 3})", "treadmilSpeed"},
      {"ConveyorBelt", R"({"speed": "fast"})", "speed"},
  };
  int i = 0;
  for (const Case& c : cases) {
    // Each case gets its own path, so no load can be answered with an earlier case's asset.
    const std::string path = "levels/badprop" + std::to_string(i++);
    env.content.Write(path, std::string(R"({"type": "LevelLayout", "props": [{"template": ")") + c.templateName +
                                R"(", "tuning": )" + c.tuning + "}]}");
    try {
      // The refusal has to come from loading the level, before any prop is placed.
      env.content.assets->Load<Orlimo::LevelLayout>(path);
      ADD_FAILURE() << "accepted " << c.templateName << " " << c.tuning;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace Zephlark::Game
