// The stats column during a run: every change of the character's stats punches and flashes the
// way it went, and a power of 0 says why the balls stopped digging.

#include "game/flow/run_stats_view.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "game/doors/door_test_support.h"
#include "game/shooting/player_shooter_controller.h"

namespace Zephlark::Game::DoorTests {
namespace {

TEST(RunStatsViewTest, AGainFlashesGreenALossRedAndNoPowerIsSaidOutLoud) {
  DoorWorld env;
  Engine::GameObject& character = env.MakeCharacter({0.0f, 0.0f, 0.0f});
  auto& shooter = *character.GetComponent<PlayerShooterController>();
  shooter.SetBasePower(1.0f);
  shooter.BaseFireRate = 1.0f;
  shooter.BaseDistance = 8.0f;

  Engine::GameObject& canvas = env.world.CreateGameObject("Canvas");
  canvas.AddComponent<Engine::Canvas>();
  RunStatsView& view = canvas.AddComponent<RunStatsView>();
  for (auto& text : view.statTexts) {
    text = &env.world.CreateGameObject("Stat", &canvas.transform()).AddComponent<Engine::Text>();
  }
  Engine::Text& warning = env.world.CreateGameObject("Warning", &canvas.transform()).AddComponent<Engine::Text>();
  view.warningText = &warning;
  env.world.StepFrames(2);
  EXPECT_EQ(view.statTexts[RunStatsView::Power]->text, "Power 1");
  EXPECT_EQ(view.statTexts[RunStatsView::FireRate]->text, "Fire Rate 1.0");
  EXPECT_EQ(view.statTexts[RunStatsView::Distance]->text, "Distance 8");
  EXPECT_EQ(view.changes(RunStatsView::Power), 0) << "the first values are no change";
  EXPECT_FALSE(warning.enabled());

  // A fire-rate door: up, in green, punched.
  shooter.BaseFireRate = 1.5f;
  env.world.Step();
  EXPECT_EQ(view.changes(RunStatsView::FireRate), 1);
  EXPECT_EQ(view.lastDirection(RunStatsView::FireRate), 1);
  const glm::vec4 gain = view.statTexts[RunStatsView::FireRate]->color;
  EXPECT_GT(gain.y, gain.x) << "green";
  env.world.StepFrames(5);
  EXPECT_NE(view.statTexts[RunStatsView::FireRate]->transform().localScale().x, 1.0f) << "punched";

  // A bad power door takes the power to 0: red at once, and the warning says why.
  shooter.SetBasePower(0.0f);
  env.world.Step();
  EXPECT_EQ(view.statTexts[RunStatsView::Power]->text, "Power 0");
  EXPECT_EQ(view.lastDirection(RunStatsView::Power), -1);
  const glm::vec4 loss = view.statTexts[RunStatsView::Power]->color;
  EXPECT_GT(loss.x, loss.y) << "red";
  EXPECT_TRUE(warning.enabled());
  EXPECT_EQ(warning.text, RunStatsView::NoPowerWarning);

  // The flash fades back to white; the same value again is no change.
  env.StepSeconds(RunStatsView::FlashSeconds + 0.1f);
  EXPECT_EQ(view.statTexts[RunStatsView::Power]->color, glm::vec4(1.0f));
  EXPECT_EQ(view.changes(RunStatsView::Power), 1);
  EXPECT_EQ(view.changes(RunStatsView::Distance), 0);
}

}  // namespace
}  // namespace Zephlark::Game::DoorTests
