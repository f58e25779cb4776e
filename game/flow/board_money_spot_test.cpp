// The run screen's money counter leaves the top of the screen to the board once the finish line
// is passed, and is back at the top when the screen opens for the next run.

#include "game/flow/board_money_spot.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "framework/events/event_bus.h"
#include "game/doors/door_test_support.h"

namespace Zephlark::Game::DoorTests {
namespace {

TEST(BoardMoneySpotTest, TheCounterMovesBelowTheBoardAtTheFinishAndBackForTheNextRun) {
  DoorWorld env;
  Engine::GameObject& canvas = env.world.CreateGameObject("Canvas");
  canvas.AddComponent<Engine::Canvas>();
  Engine::GameObject& money = env.world.CreateGameObject("Money", &canvas.transform());
  auto& rect = money.AddComponent<Engine::RectTransform>();
  auto& spot = money.AddComponent<BoardMoneySpot>();
  spot.counter = Engine::Handle<Engine::RectTransform>(rect);
  spot.runPosition = {190.0f, 590.0f};
  spot.boardPosition = {190.0f, -590.0f};
  money.SetActive(false);
  money.SetActive(true);
  env.world.Step();
  EXPECT_EQ(rect.anchoredPosition, spot.runPosition) << "the run shows it at the top";

  Orlimo::EventBus<Orlimo::FinishPassedEvent>::Emit(nullptr, Orlimo::FinishPassedEvent{});
  EXPECT_EQ(rect.anchoredPosition, spot.boardPosition) << "the board has the top";

  // The screen closes with the level and opens for the next run: the counter is at the top again,
  // and a finish passed while it was closed did not move it.
  money.SetActive(false);
  Orlimo::EventBus<Orlimo::FinishPassedEvent>::Emit(nullptr, Orlimo::FinishPassedEvent{});
  money.SetActive(true);
  EXPECT_EQ(rect.anchoredPosition, spot.runPosition);
}

}  // namespace
}  // namespace Zephlark::Game::DoorTests
