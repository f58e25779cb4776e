/*
 * Drives FadeOutOnNextLevel through one whole cycle on a canvas with a single button: pressable,
 * leaving, gone, then shown again. Input is checked with simulated presses and the fade through
 * the alpha the button gets from its canvas group.
 */
#include "game/flow/screen_leave.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_test_driver.h"
#include "framework/events/event_bus.h"
#include "game/flow/flow_test_support.h"

namespace Zephlark::Game {
namespace {

// A canvas that is not a menu (the sack shop's button) leaves with the success screen on NEXT.
TEST(FadeOutOnNextLevelTest, OnNextItsInputGoesAtOnceAndItFadesOutAndItIsWholeWhenShownAgain) {
  FlowTests::FlowContent flow;
  Engine::World& world = flow.world;
  world.CreateScene("Level");
  Engine::GameObject* canvas = nullptr;
  Engine::Button* button = nullptr;
  FadeOutOnNextLevel* leave = nullptr;
  {
    Engine::World::BuildScope scope(world);
    canvas = &world.CreateGameObject("Shop");
    canvas->AddComponent<Engine::Canvas>();
    leave = &canvas->AddComponent<FadeOutOnNextLevel>();
    leave->group = &canvas->AddComponent<Engine::CanvasGroup>();
    button = &Engine::UiBuild::Control<Engine::Button>(world, canvas->transform(), "Buy", {0.5f, 0.5f}, {0.0f, 0.0f},
                                                       {300.0f, 200.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  }
  world.Step();
  // Shows that the button takes presses to begin with, so the refusal after the event can only
  // come from leaving.
  ASSERT_TRUE(Engine::Press(*button));
  auto alpha = [&] { return Engine::EffectiveCanvasGroupState(button->gameObject()).alpha; };
  EXPECT_FLOAT_EQ(alpha(), 1.0f);

  Orlimo::EventBus<Orlimo::NextLevelRequestedEvent>::Emit(nullptr, Orlimo::NextLevelRequestedEvent{});
  // Nothing steps the world between the event and this press, because the input must go off in the
  // event handler itself and not with the fade.
  EXPECT_FALSE(Engine::Press(*button)) << "pressed while it leaves";
  const float early = alpha();
  world.StepSeconds(leave->seconds * 0.5f);
  const float halfway = alpha();
  // Alpha moves only in OnFrame, so this holds only because the press above runs at least one
  // frame.
  EXPECT_LT(early, 1.0f);
  EXPECT_LT(halfway, early);
  EXPECT_GT(halfway, 0.0f);
  // Half the time has already passed, so a further full length takes the age beyond the end, where
  // the clamp makes alpha exactly 0.
  world.StepSeconds(leave->seconds);
  EXPECT_FLOAT_EQ(alpha(), 0.0f);

  // Hidden and shown again (as at the next merge state), it is opaque and takes presses.
  canvas->SetActive(false);
  canvas->SetActive(true);
  // The request must be forgotten as well as the alpha restored, or the next frame would go on
  // fading.
  EXPECT_FALSE(leave->IsLeaving());
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
  EXPECT_TRUE(Engine::Press(*button));
}

}  // namespace
}  // namespace Zephlark::Game
