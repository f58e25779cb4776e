// The hidden corner gesture that opens the debug menu, driven by real pointer input and frames:
// which taps count, how they age out, and how the trigger sleeps while a menu exists.

#include "devtools/debug/debug_menu_secret_trigger.h"

#include <gtest/gtest.h>

#include "devtools/devtools_test_support.h"
#include "engine/assets/template_registry.h"
#include "engine/input/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/ui_test_driver.h"

namespace Zephlark::Game {
namespace {

using DevToolsTests::DevToolsRun;
using Pivot = DebugMenuSecretTrigger::Pivot;

// A trigger made from its template at start-up, as the app does.
DebugMenuSecretTrigger& StartTrigger(DevToolsRun& run) {
  // Goes through the same entry point as a launch, so the template settings handed to DevToolsRun
  // reach the trigger. Settings and screen size therefore have to be in place before this call.
  DebugMenuSecretTrigger* trigger = DebugMenuSecretTrigger::CreateAtApplicationStart(run.world);
  EXPECT_NE(trigger, nullptr);
  return *trigger;
}

// For each corner, five taps in the diagonally opposite corner must count nothing, then four in
// the right corner must open nothing and the fifth must open exactly one menu. A swapped axis or a
// flipped y would put the taps in the wrong corner and fail the case.
TEST(DebugMenuSecretTrigger, FiveTapsInTheChosenCornerOpenTheMenu) {
  // A screen that is not the default, so width and height cannot be swapped unnoticed.
  const struct {
    Pivot pivot;
    glm::vec2 corner;
    glm::vec2 opposite;
  } cases[] = {
      {Pivot::TopLeft, {0, 1400}, {800, 0}},
      {Pivot::TopRight, {800, 1400}, {0, 0}},
      {Pivot::BottomLeft, {0, 0}, {800, 1400}},
      {Pivot::BottomRight, {800, 0}, {0, 1400}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pivot));
    DebugMenuTemplateSettings settings;
    settings.pivot = c.pivot;
    DevToolsRun run(settings);
    run.world.Service<Engine::Screen>().SetSize(800, 1400);
    DebugMenuSecretTrigger& trigger = StartTrigger(run);
    EXPECT_EQ(trigger.GetPivotPosition(), c.corner);
    // Moves 30 px along each axis towards the screen's middle. For the top left corner (0, 1400)
    // the tap lands on (30, 1370), about 42 px from the corner.
    const glm::vec2 inward = glm::vec2(c.corner.x == 0 ? 30 : -30, c.corner.y == 0 ? 30 : -30);

    run.Tap(c.opposite + glm::vec2(c.opposite.x == 0 ? 30 : -30, c.opposite.y == 0 ? 30 : -30), 5);
    EXPECT_EQ(trigger.CountedTapCount(), 0);
    run.Tap(c.corner + inward, 4);
    EXPECT_EQ(trigger.CountedTapCount(), 4);
    EXPECT_TRUE(run.Menus().empty());
    run.Tap(c.corner + inward);
    EXPECT_EQ(run.Menus().size(), 1u);
    // Opening uses up the gesture: the count drops back to zero rather than staying at five.
    EXPECT_EQ(trigger.CountedTapCount(), 0);
  }
}

TEST(DebugMenuSecretTrigger, TapsOutsideTheRadiusNeitherCountNorReset) {
  DebugMenuTemplateSettings settings;
  settings.radius = 100.0f;
  DevToolsRun run(settings);
  DebugMenuSecretTrigger& trigger = StartTrigger(run);
  const glm::vec2 corner = trigger.GetPivotPosition();  // top left of 720 x 1280
  // The pair tells straight-line distance from a sum of offsets: 70 and 70 add up to 140 but lie
  // only 99 px away, inside the radius of 100.
  const glm::vec2 inside = corner + glm::vec2(70, -70);     // 99 px away
  const glm::vec2 outside = corner + glm::vec2(101, 0);

  run.Tap(inside, 3);
  // Placed in the middle of the gesture, so a stray tap that cleared the count would leave only
  // two after the last tap and the menu would stay shut.
  run.Tap(outside);
  EXPECT_EQ(trigger.CountedTapCount(), 3);
  run.Tap(inside);
  EXPECT_TRUE(run.Menus().empty());
  run.Tap(inside);
  EXPECT_EQ(run.Menus().size(), 1u);
}

TEST(DebugMenuSecretTrigger, TapsOlderThanTheWindowFallOut) {
  // Frames of 0.1 s: a tap takes two, and `pause` frames pass before the next one. With five taps
  // in a 2 s window, taps 0.6 s apart can never gather five; 0.4 s apart they do.
  const struct {
    // With a pause of 2, a tap comes every 4 frames, so the first and fifth are 4 * 0.4 = 1.6 s
    // apart and fit the window. With a pause of 4 they are 4 * 0.6 = 2.4 s apart, so the oldest
    // has expired before the fifth arrives.
    int pause;
    int taps;
    bool opens;
  } cases[] = {{2, 5, true}, {4, 12, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pause);
    DevToolsRun run;
    run.world.SetManualFrameTime(0.1f);
    DebugMenuSecretTrigger& trigger = StartTrigger(run);
    const glm::vec2 inside = trigger.GetPivotPosition() + glm::vec2(20, -20);
    // Stops once a menu exists, so no tap lands on the open menu. The slow case runs all 12 taps,
    // about 7 s, long enough for old taps to drop out several times over.
    for (int i = 0; i < c.taps && run.Menus().empty(); ++i) {
      run.Tap(inside);
      run.world.StepFrames(c.pause);
      // Holds in both cases: slow taps expire before a fifth gathers, and the fast fifth tap opens
      // the menu and empties the count.
      EXPECT_LE(trigger.CountedTapCount(), 4);
    }
    EXPECT_EQ(!run.Menus().empty(), c.opens);
  }
}

TEST(DebugMenuSecretTrigger, WorksWhileTheGameIsPaused) {
  DevToolsRun run;
  DebugMenuSecretTrigger& trigger = StartTrigger(run);
  run.world.time().SetTimeScale(0.0f);
  run.Tap(trigger.GetPivotPosition() + glm::vec2(10, -10), 5);
  EXPECT_EQ(run.Menus().size(), 1u);
}

TEST(DebugMenuSecretTrigger, SleepsWhileAMenuExistsAndWakesWhenItCloses) {
  DevToolsRun run;
  DebugMenuSecretTrigger& trigger = StartTrigger(run);
  const glm::vec2 inside = trigger.GetPivotPosition() + glm::vec2(20, -20);
  run.Tap(inside, 5);
  ASSERT_EQ(run.Menus().size(), 1u);
  EXPECT_FALSE(trigger.enabled());

  // Enough taps for a second menu. One menu and a count of zero show that the sleeping trigger
  // neither acts on them nor saves them up for after it wakes.
  run.Tap(inside, 5);
  EXPECT_EQ(run.Menus().size(), 1u);
  EXPECT_EQ(trigger.CountedTapCount(), 0);

  ASSERT_NE(run.MenuButton("CloseButton"), nullptr);
  EXPECT_TRUE(Engine::Press(*run.MenuButton("CloseButton")));
  EXPECT_TRUE(run.Menus().empty());
  EXPECT_TRUE(trigger.enabled());
  run.Tap(inside, 5);
  EXPECT_EQ(run.Menus().size(), 1u);
}

// A game's own menu, as "DebugMenuOverride" builds it.
class StudioDebugMenu : public DebugMenu {
 public:
  // Static because the template creates the menu and the test needs the count without holding the
  // instance. It is shared by all instances, so it is reset before use.
  static inline int deleteRequests = 0;
  void DeleteSaves() override { ++deleteRequests; }
};

TEST(DebugMenuSecretTrigger, OpensTheGamesOverrideWhenOneIsRegistered) {
  DevToolsRun run;
  run.world.Service<Engine::TemplateRegistry>().Register(
      std::string(DebugMenuSecretTrigger::MenuOverrideTemplateName),
      [](Engine::World& w, Engine::Transform* parent) -> Engine::GameObject& {
        return BuildDebugMenuOf<StudioDebugMenu>(w, parent);
      });
  DebugMenuSecretTrigger& trigger = StartTrigger(run);
  // A saved key that the base DeleteSaves would wipe, which makes it visible whether the override
  // replaced the base behaviour or ran on top of it.
  run.store().SetInt("BoughtSackAmount", 3);
  run.Tap(trigger.GetPivotPosition() + glm::vec2(20, -20), 5);
  ASSERT_NE(run.Menu(), nullptr);
  // The override is a DebugMenu too, so finding a menu is not enough; the cast proves which
  // template built it.
  ASSERT_NE(dynamic_cast<StudioDebugMenu*>(run.Menu()), nullptr);

  StudioDebugMenu::deleteRequests = 0;
  EXPECT_TRUE(Engine::Press(*run.MenuButton("DeleteSavesButton")));
  EXPECT_EQ(StudioDebugMenu::deleteRequests, 1);
  EXPECT_TRUE(run.store().HasKey("BoughtSackAmount"));  // the override did not call the base
}

TEST(DebugMenuSecretTrigger, StartsFromItsTemplateAndSurvivesSceneLoads) {
  DebugMenuTemplateSettings settings;
  // All four values differ from the member defaults of the trigger (top left, 120, 5, 2), so a
  // setting that the template failed to pass on would show up below.
  settings.pivot = Pivot::BottomRight;
  settings.radius = 80.0f;
  settings.clickCount = 3;
  settings.duration = 1.0f;
  DevToolsRun run(settings);
  ASSERT_TRUE(DebugMenuSecretTrigger::IsDevelopmentBuild(run.world)) << "tests run in development builds";
  DebugMenuSecretTrigger& trigger = StartTrigger(run);
  EXPECT_EQ(trigger.pivot, Pivot::BottomRight);
  EXPECT_EQ(trigger.radius, 80.0f);
  EXPECT_EQ(trigger.clickCount, 3);
  EXPECT_EQ(trigger.duration, 1.0f);
  EXPECT_EQ(trigger.gameObject().scene(), &run.world.KeptScene());

  // Held by handle because a scene load that destroyed the trigger would leave the plain reference
  // dangling, whereas the handle can be asked whether its object is alive.
  Engine::Handle<DebugMenuSecretTrigger> kept(trigger);
  run.world.RegisterScene("Other", [](Engine::World&, Engine::Scene&) {});
  run.world.LoadScene("Other");
  run.world.StepFrames(2);
  ASSERT_TRUE(kept.IsAlive());
  // On the 720 x 1280 screen the bottom right corner is (720, 0), so this point is about 28 px
  // away, within the radius of 80. Three taps match the configured count.
  run.Tap({700, 20}, 3);
  EXPECT_EQ(run.Menus().size(), 1u);
}

}  // namespace
}  // namespace Zephlark::Game
