/*
 * Checks the upgrade demo from both of its inputs: upgrade events that set the player's speeds and
 * size, and pointer drags that steer it. The movement checks count frames, each a sixtieth of a
 * second, so the expected angles and distances follow from speed times frames.
 */
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "economy/demo/player.h"
#include "economy/demo/player_controller.h"
#include "economy/demo/player_upgrades.h"
#include "economy/economy_test_support.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_test_driver.h"
#include "framework/events/event_bus.h"

namespace Zephlark::Orlimo::UpgradeSystem::Demo {
namespace {

class DemoTest : public ::testing::Test {
 public:
  Game::Testing::StaticStateGuard guard;
  Game::Testing::QuietEventBus bus;
  // Members are destroyed in reverse order, so the world and its components go while the bus and
  // the guard above still exist.
  Engine::World world;
  Player& player = world.CreateGameObject("Car").AddComponent<Player>();
};

TEST_F(DemoTest, UpgradeAnnouncementsSetThePlayersSpeedsAndSize) {
  PlayerUpgrades& upgrades = world.CreateGameObject("Upgrades").AddComponent<PlayerUpgrades>();
  upgrades.playerCar = &player;
  using Bus = EventBus<ApplyUpgradeEvent>;
  // Only the first value of an event counts; the trailing 1.0 is there to be ignored.
  Bus::Emit(this, ApplyUpgradeEvent(PlayerUpgrades::CAR_ANG_SPEED_UPG_ID, {90.0f, 1.0f}));
  Bus::Emit(this, ApplyUpgradeEvent(PlayerUpgrades::CAR_SIZE_UPG_ID, {1.5f}));
  Bus::Emit(this, ApplyUpgradeEvent(PlayerUpgrades::CAR_SPEED_UPG_ID, {4.0f}));
  // Neither this unknown ID nor the empty value list that follows may change anything, so the
  // speed stays at 4.
  Bus::Emit(this, ApplyUpgradeEvent(7, {100.0f}));
  Bus::Emit(this, ApplyUpgradeEvent(PlayerUpgrades::CAR_SPEED_UPG_ID, {}));
  EXPECT_EQ(player.AngularSpeed(), 90.0f);
  EXPECT_EQ(player.Size(), 1.5f);
  EXPECT_EQ(player.transform().localScale(), glm::vec3(1.5f));
  EXPECT_EQ(player.Speed(), 4.0f);
  // Disabling removes the listener, so the 9 sent next never arrives.
  upgrades.SetEnabled(false);
  Bus::Emit(this, ApplyUpgradeEvent(PlayerUpgrades::CAR_SPEED_UPG_ID, {9.0f}));
  EXPECT_EQ(player.Speed(), 4.0f);
}

TEST_F(DemoTest, ThePlayerTurnsAtMostItsAngularSpeedThenDrivesForward) {
  player.SetSpeed(6.0f);
  player.SetAngularSpeed(90.0f);
  world.Step();
  // A quarter turn to the right (+x) at 90 degrees a second takes a second.
  for (int i = 0; i < 30; ++i) {
    // Thirty frames are half a second, which at 90 degrees a second gives the 45 degrees checked
    // below.
    world.Step();
    player.MoveInDirection({1.0f, 0.0f, 0.0f});
  }
  const glm::vec3 halfway = player.transform().forward();
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(halfway, glm::vec3(0, 0, 1)))), 45.0f, 0.5f);
  // Seventy frames in all would allow 105 degrees, more than the 90 needed, so this also shows
  // that the turn stops at the target.
  for (int i = 0; i < 40; ++i) {
    world.Step();
    player.MoveInDirection({1.0f, 0.0f, 0.0f});
  }
  EXPECT_NEAR(glm::dot(player.transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
  const float x = player.transform().position().x;
  world.Step();
  player.MoveInDirection({1.0f, 0.0f, 0.0f});
  // Six units a second for one frame is 0.1 units.
  EXPECT_NEAR(player.transform().position().x - x, 6.0f / 60.0f, 1e-4f);
}

TEST_F(DemoTest, DraggingOnTheSurfaceSteersThePlayerUntilRelease) {
  player.SetSpeed(5.0f);
  player.SetAngularSpeed(1e6f);  // turns at once
  Engine::Canvas& canvas = world.CreateGameObject("Canvas").AddComponent<Engine::Canvas>();
  Engine::GameObject& surface = world.CreateGameObject("Surface", &canvas.transform());
  surface.AddComponent<Engine::RectTransform>().Stretch();
  // The image gives the surface something for the pointer to hit.
  surface.AddComponent<Engine::Image>();
  PlayerController& controller = surface.AddComponent<PlayerController>();
  controller.player = &player;
  // A drag to the right, past the axis: the player drives along +x while it lasts.
  Engine::DragPointer(world, {360.0f, 640.0f}, {460.0f, 640.0f}, 10);
  EXPECT_FALSE(controller.HasInput()) << "the release ends the input";
  // Release clears only the input flag; the last direction is kept.
  EXPECT_NEAR(controller.Direction().x, 1.0f, 1e-5f);
  const glm::vec3 afterDrag = player.transform().position();
  EXPECT_GT(afterDrag.x, 0.2f);
  EXPECT_NEAR(afterDrag.z, 0.0f, 0.05f);
  world.StepFrames(10);
  // Exact equality holds because without input the player is not moved at all, not even by a tiny
  // step.
  EXPECT_EQ(player.transform().position(), afterDrag);
}

}  // namespace
}  // namespace Zephlark::Orlimo::UpgradeSystem::Demo
