// The keyboard cheats on a character with the real run controller and shooter (its stat upgrades
// read from the project's content), driven by key events queued on the input and real frames.

#include "devtools/cheats/player_cheats.h"

#include <gtest/gtest.h>

#include "economy/upgrade_resource.h"
#include "engine/core/game_object.h"
#include "game/runner/player_run_controller.h"
#include "engine/input/input.h"
#include "framework/input/single_pointer_runner_input_handler.h"
#include "game/shooting/shooting_templates.h"
#include "game/shooting/shooting_test_support.h"

namespace Zephlark::Game::Cheats {
namespace {

using Engine::KeyCode;
using Orlimo::UpgradeSystem::UpgradeResource;

// Builds a character with a run controller, a shooter and the keyboard cheats, then feeds key
// events through the input and checks the money and the distance run. The money starts at 5, its
// key pays 250 and the speed key multiplies by 3. The frame time is fixed at 0.1 s, so a number of
// frames is a known stretch of game time. After each test the log is read, and a record that is
// not Info fails it.
class PlayerCheatsTest : public ::testing::Test {
 protected:
  // The references below are taken from launch, so it has to stay declared before them.
  ShootingTest::Launch launch;
  Engine::World& world = launch.world;
  Engine::Input& input = world.Service<Engine::Input>();
  UpgradeResource* money = nullptr;
  Engine::GameObject* character = nullptr;
  PlayerRunController* runner = nullptr;
  PlayerCheats* cheats = nullptr;

  PlayerCheatsTest() {
    world.SetManualFrameTime(0.1f);
    launch.WriteRegistry({"upgrades/UpgradeSettings"});
    Engine::World::BuildScope scope(world);
    money = &world.CreateGameObject("Money").AddComponent<UpgradeResource>();
    money->resourceName = "gold_saved";
    money->value = 5.0f;
    auto& steering = world.CreateGameObject("Steering").AddComponent<Orlimo::SinglePointerRunnerInputHandler>();
    character = &world.CreateGameObject("Character");
    runner = &character->AddComponent<PlayerRunController>();
    runner->singlePointerRunnerInputHandler = &steering;
    AddPlayerShooter(world, *character, PlayerShooterTuning{}, money);
    cheats = &character->AddComponent<PlayerCheats>();
    // 250 differs from the component's default of 1000, so the money test shows that the
    // configured value is the one paid.
    cheats->addMoney = {KeyCode::M, 250.0f};
    cheats->speedUp = {KeyCode::F, 3.0f};
  }

  void TearDown() override {
    for (const Engine::LogRecord& r : world.log().Records()) {
      if (r.severity != Engine::LogSeverity::Info) ADD_FAILURE() << r.text;
    }
  }
  // Queues one key event and runs a frame, so the cheat has seen it when this returns.
  void Key(KeyCode key, bool down) {
    if (down) {
      input.QueueKeyDown(key);
    } else {
      input.QueueKeyUp(key);
    }
    world.Step();
  }
  float Z() const { return character->transform().position().z; }
};

TEST_F(PlayerCheatsTest, TheMoneyKeyEarnsItsValueIntoTheShootersMainMoneyOncePerPress) {
  world.Step();
  Key(KeyCode::M, true);
  EXPECT_EQ(money->value, 255.0f);
  world.StepFrames(3);  // held: no repeat
  EXPECT_EQ(money->value, 255.0f);
  Key(KeyCode::M, false);
  Key(KeyCode::M, true);
  EXPECT_EQ(money->value, 505.0f);
  Key(KeyCode::A, true);
  EXPECT_EQ(money->value, 505.0f);
}

TEST_F(PlayerCheatsTest, HoldingTheSpeedKeyMultipliesTheRunUntilItIsReleased) {
  world.Step();
  Orlimo::EventBus<Orlimo::LevelStartEvent>::Emit(nullptr, Orlimo::LevelStartEvent(1, 1));
  const float speed = runner->moveForwardSpeed();
  world.Step();
  float z = Z();
  Key(KeyCode::F, true);
  EXPECT_EQ(runner->moveForwardSpeedMultiplier(), 3.0f);
  // Read again after the frame that pressed the key, so the distance covers just the five frames
  // below.
  z = Z();
  world.StepFrames(5);
  // Five frames of 0.1 s make 0.5 s, hence speed * 3 * 0.5.
  EXPECT_NEAR(Z() - z, speed * 3.0f * 0.5f, 1e-3f);
  Key(KeyCode::F, false);
  EXPECT_EQ(runner->moveForwardSpeedMultiplier(), 1.0f);
  z = Z();
  world.StepFrames(5);
  EXPECT_NEAR(Z() - z, speed * 0.5f, 1e-3f);
}

}  // namespace
}  // namespace Zephlark::Game::Cheats
