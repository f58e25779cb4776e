/*
 * Drives a built display through a real resource and steps the world's clock to watch its tweens.
 * Text is checked straight after a change, since it does not wait for any animation, while punch
 * and trip are sampled at chosen times just inside or just past their phases. The last case covers
 * disabling and the loss of the resource.
 */
#include "economy/ui/resource_ui.h"

#include <gtest/gtest.h>

#include "economy/economy_test_support.h"
#include "economy/ui/upgrade_ui_builders.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"

namespace Zephlark::Orlimo::UpgradeSystem::UI {
namespace {

// Members are destroyed in reverse order, so the world goes before the event bus module, and the
// guard resets the static state last.
class ResourceUITest : public ::testing::Test {
 public:
  Game::Testing::StaticStateGuard guard;
  Game::Testing::QuietEventBus bus;
  Engine::World world;
  Engine::Canvas& canvas = world.CreateGameObject("Canvas").AddComponent<Engine::Canvas>();
  Engine::TweenManager& tweens = world.Service<Engine::TweenManager>();

  // Not saved unless asked for, so the given value is the one shown instead of one from the store.
  UpgradeResource& MakeResource(float value, bool saved = false) {
    Engine::World::BuildScope scope(world);
    UpgradeResource& r = world.CreateGameObject("Gold").AddComponent<UpgradeResource>();
    r.resourceName = "gold";
    r.value = value;
    r.tobeSaved = saved;
    return r;
  }
  static const std::string& Shown(const ResourceUI& ui) { return ui.resourceText->text; }
  bool IconPunching(const ResourceUI& ui) const { return tweens.IsTweening(ui.resourceIcon->transform()); }
};

TEST_F(ResourceUITest, ShowsTheAmountInItsFormatAndFollowsChanges) {
  UpgradeResource& gold = MakeResource(1250.0f);
  ResourceUI& ui = BuildResourceUI(world, canvas.transform(), gold);
  EXPECT_EQ(Shown(ui), "1250");
  // The format is read on each update, so the new one shows with the next change.
  ui.resourceFormat = "{0:N0} $";
  gold.Earn(1000.5f);
  // 1250 + 1000.5 = 2250.5, which N0 rounds up to 2,251; the values checked below keep the
  // fraction.
  EXPECT_EQ(Shown(ui), "2,251 $");
  EXPECT_EQ(ui.CurrentValueOnText(), 2250.5f);
  EXPECT_EQ(ui.PreviousValue(), 2250.5f);
  gold.SetValue(5.0f, false);
  EXPECT_EQ(Shown(ui), "2,251 $") << "a change without notification is not shown";
}

TEST_F(ResourceUITest, AnInfiniteResourceShowsTheWordWhateverItsAmount) {
  UpgradeResource& gold = MakeResource(30.0f);
  gold.isInfinity = true;
  ResourceUI& ui = BuildResourceUI(world, canvas.transform(), gold);
  EXPECT_EQ(Shown(ui), "infinite");
  // The amount still goes down behind the word, 30 - 100 = -70, and appears once infinity is
  // switched off.
  gold.Spend(100.0f);
  EXPECT_EQ(Shown(ui), "infinite");
  gold.SetInfinity(false, true);
  EXPECT_EQ(Shown(ui), "-70");
}

TEST_F(ResourceUITest, ASavedResourceIsLoadedWhenTheDisplayFirstReadsIt) {
  // Stored before the resource exists; the stored 480 must win over its start value of 10.
  world.preferences().SetFloat("gold", 480.0f);
  UpgradeResource& gold = MakeResource(10.0f, true);
  ResourceUI& ui = BuildResourceUI(world, canvas.transform(), gold);
  EXPECT_EQ(Shown(ui), "480");
}

TEST_F(ResourceUITest, TwoChangesWithinASecondPunchTheIconOnce) {
  UpgradeResource& gold = MakeResource(0.0f);
  ResourceUI& ui = BuildResourceUI(world, canvas.transform(), gold);
  // Lets the first frame pass before the changes whose timing is measured.
  world.Step();
  gold.Earn(10.0f);
  world.StepSeconds(0.5f);
  ASSERT_TRUE(IconPunching(ui));
  gold.Earn(5.0f);
  EXPECT_EQ(Shown(ui), "15") << "the second change still updates the text";
  // No earn point is set, so the icon punch is the only tween that can be running.
  EXPECT_EQ(tweens.ActiveCount(), 1u) << "no second punch while the first runs";
  // 0.5 + 0.55 = 1.05 seconds since the first change, just past the one-second punch.
  world.StepSeconds(0.55f);
  EXPECT_FALSE(IconPunching(ui));
  EXPECT_EQ(ui.resourceIcon->transform().localScale(), glm::vec3(1.0f)) << "the punch returns to rest";
  gold.Earn(1.0f);
  EXPECT_TRUE(IconPunching(ui)) << "a change after the punch ended punches again";
}

TEST_F(ResourceUITest, WithAnEarnPointTheDisplayTravelsThereRestsAndComesBack) {
  UpgradeResource& gold = MakeResource(0.0f);
  ResourceUI& ui = BuildResourceUI(world, canvas.transform(), gold);
  Engine::GameObject& point = world.CreateGameObject("EarnPoint", &canvas.transform());
  point.transform().SetPosition({300.0f, -200.0f, 0.0f});
  ui.animationOnEarnPoint = &point.AddComponent<Engine::RectTransform>();
  world.Step();
  // Read after the first frame, when the display has recorded the position it returns to.
  const glm::vec3 home = ui.transform().position();
  gold.Earn(3.0f);
  EXPECT_EQ(Shown(ui), "3") << "the text changes at once";
  world.StepSeconds(1.05f);  // fadeInDuration
  EXPECT_EQ(ui.transform().position(), point.transform().position());
  // 2.95 seconds in: the rest began at 1 and lasts until 3.
  world.StepSeconds(1.9f);  // within countDuration
  EXPECT_EQ(ui.transform().position(), point.transform().position());
  // 3.15 seconds in, so the way back has begun; it ends at 4, before the final check at 4.15.
  world.StepSeconds(0.2f);
  EXPECT_NE(ui.transform().position(), point.transform().position()) << "on its way back";
  world.StepSeconds(1.0f);
  EXPECT_EQ(ui.transform().position(), home);
}

TEST_F(ResourceUITest, ADisabledDisplayStopsFollowingAndOutlivesItsResource) {
  UpgradeResource& gold = MakeResource(1.0f);
  ResourceUI& ui = BuildResourceUI(world, canvas.transform(), gold);
  ui.SetEnabled(false);
  gold.Earn(1.0f);
  EXPECT_EQ(Shown(ui), "1");
  // Enabling reads the amount afresh, which picks up the change missed while disabled.
  ui.SetEnabled(true);
  EXPECT_EQ(Shown(ui), "2");
  world.DestroyImmediate(&gold.gameObject());
  ui.SetEnabled(false);  // its resource is gone: nothing to unsubscribe from
  // The handle now gives null, so OnEnabled returns early and the old text stays.
  ui.SetEnabled(true);
  EXPECT_EQ(Shown(ui), "2");
}

}  // namespace
}  // namespace Zephlark::Orlimo::UpgradeSystem::UI
