/*
 * Exercises the upgrade card through a complete start screen: upgrade data is written, loaded and
 * turned into a panel by the real builders, and a stat sheet plays the shooter that owns the
 * money. Most tests press a card's button and then compare money, stats, saved counts and label
 * texts. Redraws are observed indirectly, by counting the triggers a card has set on its animator.
 * The last test opens the same preferences file twice to tell saved upgrades from unsaved ones.
 */
#include "game/shooting/ui/upgrade_button.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/standins/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_test_driver.h"
#include "game/shooting/shooting_test_support.h"
#include "game/shooting/ui/stat_upgrade_ui_builders.h"
#include "game/shooting/ui/update_upgrade_button_visuals_always.h"
#include "ops/fake_ad_builders.h"

namespace Zephlark::Game::UpgradeSystem::UI {
namespace {

using ::testing::ElementsAre;
using ShootingTest::Launch;
using ShootingTest::SheetUpgrade;
using ShootingTest::StatSheet;

// Damage: saved, 1 -> 2 (10) -> 3 (20) -> 5 (40). Speed: kept only by the upgradeable.
void WriteUpgrades(Launch& launch) {
  launch.Write("upgrades/Damage", R"({"type": "SheetUpgrade", "UpgradeName": "Damage", "UpgradeIcon": "icon_damage",
      "PersistentBetweenLevels": true, "initialValue": 1, "upgradeStage": [{"UpgradedValue": 2, "Price": 10},
      {"UpgradedValue": 3, "Price": 20}, {"UpgradedValue": 5, "Price": 40}]})");
  // Leaves out PersistentBetweenLevels, which makes it the counterpart to Damage in the restart
  // test.
  launch.Write("upgrades/Speed", R"({"type": "SheetUpgrade", "UpgradeName": "Speed", "initialValue": 1,
      "upgradeStage": [{"UpgradedValue": 1.5, "Price": 5}, {"UpgradedValue": 2, "Price": 5}]})");
  // The order of this list fixes the order of the cards, and the fixture relies on it to tell them
  // apart.
  launch.Write("upgrades/UpgradeSettings", R"({"type": "UpgradeSettings",
      "upgrades": ["upgrades/Damage", "upgrades/Speed"]})");
  launch.WriteRegistry({"upgrades/UpgradeSettings"});
}

// The start screen: a canvas with the panel of both upgrades, and the upgradeable with `money`.
struct StartScreen {
  // Members are initialised in this order, so the shooter already exists when the constructor body
  // builds cards that search for it.
  Launch& launch;
  StatSheet& sheet;
  Engine::Canvas& canvas;
  UpdateUpgradeButtonVisualsAlways* panel = nullptr;
  UpgradeButton* damage = nullptr;
  UpgradeButton* speed = nullptr;

  StartScreen(Launch& l, float money, int virtualLevel = 3)
      : launch(l),
        sheet(l.world.CreateGameObject("Shooter").AddComponent<StatSheet>()),
        canvas(l.world.CreateGameObject("StartMenu").AddComponent<Engine::Canvas>()) {
    // The data has to be written before the settings are loaded from it below.
    WriteUpgrades(launch);
    // Must be set before the first Step, when the panel decides between refreshing and hiding.
    launch.loader.virtualIndex = virtualLevel;
    // Set before any card exists, so the first draw already sees this amount.
    sheet.SetUpgradeResourceCount(money);
    auto& settings = launch.Load<Core::UpgradeSettings>("upgrades/UpgradeSettings");
    panel = &BuildStatUpgradePanel(launch.world, canvas.transform(), settings.upgrades);
    // Index 0 is taken as Damage and index 1 as Speed, so the search has to return the buttons in
    // the order they were built.
    auto buttons = launch.world.FindObjectsOfType<UpgradeButton>();
    damage = buttons.at(0);
    speed = buttons.at(1);
    // Runs the panel's first frame, so each test begins with the refresh started or the panel
    // hidden.
    launch.world.Step();
  }
  std::string Look(const UpgradeButton& b) const { return b.animator->currentStateName(); }
  std::string Price(const UpgradeButton& b) const { return b.priceLabels.at(0)->text; }
  // Asks for the state in the hierarchy because a price label is hidden through its parent pill,
  // not by itself. A null component counts as not shown.
  static bool Shown(const Engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  // Each redraw of a card that is neither full nor waiting sets exactly one trigger, so this
  // number stands in for the number of redraws.
  size_t Triggers(const UpgradeButton& b) const { return b.animator->CountRequests(Engine::AnimatorRequestKind::SetTrigger); }
};

TEST(StatUpgradeButtonTest, AFreshPlayerSeesLevelZeroWithTheFirstIncreaseAndPrice) {
  Launch launch;
  StartScreen screen(launch, 0.0f);
  const UpgradeButton& b = *screen.damage;
  EXPECT_EQ(b.upgradeNameLabel->text, "Damage");
  EXPECT_EQ(b.upgradeIconImage->sprite, "icon_damage");
  EXPECT_EQ(b.levelLabel->text, "Lvl 0");
  // The first stage raises Damage from 1 to 2, hence +1; Speed goes from 1 to 1.5 and is written
  // with two decimals.
  EXPECT_EQ(b.descriptionLabel->text, "<lowercase><#004DFF>+1</color> Damage increase</lowercase>");
  EXPECT_EQ(screen.Price(b), "10");
  EXPECT_FLOAT_EQ(b.curentLevelFillImage->fillAmount(), 0.0f);
  // No stage is bought, so the next-stage bar covers the first of three.
  EXPECT_FLOAT_EQ(b.nextLevelFill->fillAmount(), 1.0f / 3.0f);
  EXPECT_TRUE(b.button->interactable()) << "a press without the money still answers (with the log line)";
  EXPECT_EQ(screen.Look(b), NotEnoughResourceLook);
  EXPECT_EQ(screen.speed->descriptionLabel->text, "<lowercase><#004DFF>+0.50</color> Speed increase</lowercase>");
  EXPECT_THAT(screen.sheet.applied, ElementsAre("Damage=100", "Speed=100"));

  screen.sheet.SetUpgradeResourceCount(10.0f);  // the money changed: every button redraws at once
  EXPECT_EQ(screen.Look(b), PurchaseableLook);
  // Speed's first stage costs 5, so the 10 that just covers Damage is enough for either card.
  EXPECT_EQ(screen.Look(*screen.speed), PurchaseableLook);
}

TEST(StatUpgradeButtonTest, PressingTheButtonBuysTheNextStage) {
  struct Case {
    const char* what;
    float money;
    float moneyAfter;
    std::vector<std::pair<float, float>> moneyCalls;
    const char* look;
  };
  // The expected look depends on the second stage's price of 20, not on the 10 just paid: 15 and 0
  // left are too little, 90 is enough.
  const Case cases[] = {
      {"with money left", 25.0f, 15.0f, {{25.0f, 15.0f}}, NotEnoughResourceLook},
      {"with exactly the price", 10.0f, 0.0f, {{10.0f, 0.0f}}, NotEnoughResourceLook},
      {"with plenty", 100.0f, 90.0f, {{100.0f, 90.0f}}, PurchaseableLook},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Launch launch;
    StartScreen screen(launch, c.money);
    std::vector<std::pair<float, float>> calls;
    // Added after the screen is built, so the starting money is not recorded. A single entry
    // proves the price was taken in one change.
    screen.sheet.OnUpgradeResourceCountChanged.Add([&](float o, float n) { calls.emplace_back(o, n); });
    UpgradeButton& b = *screen.damage;
    ASSERT_TRUE(Engine::Press(*b.button));
    EXPECT_FLOAT_EQ(screen.sheet.UpgradeResourceCount(), c.moneyAfter);
    EXPECT_EQ(calls, c.moneyCalls);
    EXPECT_EQ(screen.sheet.stats["Damage"], 2.0f);
    EXPECT_EQ(b.TimesOfUpgrade(), 1);
    // The fallback of -1 tells a missing key apart from a stored count of 0.
    EXPECT_EQ(launch.world.preferences().GetInt("Damage", -1), 1) << "saved under the upgrade's name";
    EXPECT_EQ(b.levelLabel->text, "Lvl 1");
    EXPECT_EQ(b.descriptionLabel->text, "<lowercase><#004DFF>+1</color> Damage increase</lowercase>");
    // One purchase moves the card on to the second stage, which leads from 2 to 3 and costs 20.
    EXPECT_EQ(screen.Price(b), "20");
    EXPECT_FLOAT_EQ(b.curentLevelFillImage->fillAmount(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(b.nextLevelFill->fillAmount(), 2.0f / 3.0f);
    EXPECT_EQ(screen.Look(b), c.look);
    EXPECT_TRUE(b.isFirstAudio);
    EXPECT_EQ(b.GetComponent<Engine::AudioSource>()->playCount(), 1);
    EXPECT_EQ(screen.speed->TimesOfUpgrade(), 0) << "only the pressed upgrade is bought";
  }
}

TEST(StatUpgradeButtonTest, WithoutEnoughMoneyAPressOnlyLogs) {
  Launch launch;
  // Half a unit below the first price of 10, to probe the limit from beneath.
  StartScreen screen(launch, 9.5f);
  UpgradeButton& b = *screen.damage;
  ASSERT_TRUE(Engine::Press(*b.button));
  EXPECT_EQ(launch.world.log().Count(Engine::LogSeverity::Info, "Ad Is Not Ready"), 1u);
  EXPECT_FLOAT_EQ(screen.sheet.UpgradeResourceCount(), 9.5f);
  EXPECT_EQ(b.TimesOfUpgrade(), 0);
  // The key does not even exist, so the refused press wrote no count at all.
  EXPECT_FALSE(launch.world.preferences().HasKey("Damage"));
  // The same two entries a fresh player has: nothing was applied after the start.
  EXPECT_THAT(screen.sheet.applied, ElementsAre("Damage=100", "Speed=100"));
  EXPECT_FALSE(b.isFirstAudio);
  EXPECT_EQ(b.GetComponent<Engine::AudioSource>()->playCount(), 0);
}

TEST(StatUpgradeButtonTest, AFullUpgradeShowsItsMaxLookAndCannotBePressed) {
  Launch launch;
  StartScreen screen(launch, 100.0f);
  UpgradeButton& b = *screen.damage;
  // The three stages cost 10 + 20 + 40 = 70, which leaves 30 of the 100.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Engine::Press(*b.button));
  EXPECT_FLOAT_EQ(screen.sheet.UpgradeResourceCount(), 30.0f);
  EXPECT_EQ(screen.sheet.stats["Damage"], 5.0f);
  EXPECT_EQ(b.levelLabel->text, "Lvl 3");
  EXPECT_EQ(b.maxDescriptionLabel->text, "<lowercase>Damage fully upgraded</lowercase>");
  EXPECT_TRUE(StartScreen::Shown(b.maxDescriptionLabel.Get()));
  EXPECT_FALSE(StartScreen::Shown(b.descriptionLabel.Get()));
  EXPECT_FALSE(StartScreen::Shown(b.priceLabels[0].Get()));
  // A full card returns from its redraw before the price labels are written, so the hidden text
  // keeps its last value.
  EXPECT_EQ(screen.Price(b), "40") << "the price of the last stage bought stays as it was";
  EXPECT_FALSE(b.button->interactable());
  EXPECT_FLOAT_EQ(b.curentLevelFillImage->fillAmount(), 1.0f);
  // Unclamped, the next-stage bar would stand at 4/3 here.
  EXPECT_FLOAT_EQ(b.nextLevelFill->fillAmount(), 1.0f);

  const size_t triggers = screen.Triggers(b);
  b.UpdateButtonVisual();
  EXPECT_EQ(screen.Triggers(b), triggers) << "a full button sets no look";
  EXPECT_FALSE(Engine::Press(*b.button));
  // Skips the button's interactable check, so only the count test inside OnButtonClick can stop
  // the purchase.
  b.OnButtonClick();  // even called directly, nothing is priced past the table
  EXPECT_FLOAT_EQ(screen.sheet.UpgradeResourceCount(), 30.0f);
  EXPECT_EQ(b.TimesOfUpgrade(), 3);
}

TEST(StatUpgradeButtonTest, ARedrawReplacesEachLabelsWholeTextInTheLabelsOwnBuffer) {
  Launch launch;
  StartScreen screen(launch, 100.0f);
  UpgradeButton& b = *screen.damage;
  const std::string level = b.levelLabel->text;
  const std::string price = screen.Price(b);
  const std::string description = b.descriptionLabel->text;
  // Longer than the real text on purpose: overwriting without clearing first would leave a tail
  // behind.
  b.levelLabel->text = "a leftover text far longer than any level label";
  b.priceLabels[0]->text = "a leftover text far longer than any price label";
  b.UpdateButtonVisual();
  EXPECT_EQ(b.levelLabel->text, level) << "nothing of the earlier text is left";
  EXPECT_EQ(screen.Price(b), price);

  // The label already holds a text of the final length, so writing the same text again has no need
  // for new storage.
  const char* buffer = b.descriptionLabel->text.data();
  b.UpdateButtonVisual();
  EXPECT_EQ(b.descriptionLabel->text, description);
  EXPECT_EQ(b.descriptionLabel->text.data(), buffer) << "the redraw gave the label a new buffer";
}

TEST(StatUpgradeButtonTest, TheRewardedLookNeedsTheOptionALoadedAdAndTooLittleMoney) {
  struct Case {
    const char* what;
    bool withAds;
    bool option;
    float money;
    const char* look;
  };
  // The first row meets all three conditions for the rewarded look; each later row breaks exactly
  // one of them.
  const Case cases[] = {
      {"option, loaded ad, short", true, true, 5.0f, RewardedLook},
      {"no option", true, false, 5.0f, NotEnoughResourceLook},
      {"no ads facade answers", false, true, 5.0f, NotEnoughResourceLook},
      {"enough money", true, true, 10.0f, PurchaseableLook},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Launch launch;
    if (c.withAds) Verdalis::BuildZephAds(launch.world);
    StartScreen screen(launch, c.money);
    UpgradeButton& b = *screen.damage;
    b.enableRewardedOnInsufficientResource = c.option;
    // Setting the option does not redraw by itself, and the first draw happened while it was still
    // off.
    b.UpdateButtonVisual();
    EXPECT_EQ(screen.Look(b), c.look);
    // The look changes nothing about the click: 5 is still less than 10, so the press ends at the
    // same log line as any other shortage.
    if (std::string_view(c.look) == RewardedLook) {
      ASSERT_TRUE(Engine::Press(*b.button));
      EXPECT_EQ(launch.world.log().Count(Engine::LogSeverity::Info, "Ad Is Not Ready"), 1u) << "no ad is requested";
      EXPECT_EQ(b.TimesOfUpgrade(), 0);
      EXPECT_FALSE(b.WaitingResponseFromRewarded());
    }
  }
}

TEST(StatUpgradeButtonTest, WaitingForARewardedAdFreezesTheButton) {
  Launch launch;
  StartScreen screen(launch, 50.0f);
  UpgradeButton& b = *screen.damage;
  b.SetWaitingResponseFromRewarded(true);
  // The press itself succeeds because the button stays interactable; it is the waiting flag in
  // OnButtonClick that drops it.
  ASSERT_TRUE(Engine::Press(*b.button));
  EXPECT_FLOAT_EQ(screen.sheet.UpgradeResourceCount(), 50.0f) << "the press is ignored";
  // Changes the count without moving money, so no callback redraws the card and the explicit call
  // below is the one being tested.
  b.SetTimesOfUpgrade(2);
  b.UpdateButtonVisual();
  EXPECT_EQ(b.levelLabel->text, "Lvl 0") << "the look is frozen";
  b.OnRewardedCancel();
  EXPECT_FALSE(b.WaitingResponseFromRewarded());
  EXPECT_EQ(b.levelLabel->text, "Lvl 2");

  b.SetWaitingResponseFromRewarded(true);
  // The count goes from 2 to 3 and the stage at index 2 is applied, which sets Damage to 5.
  b.Upgrade();  // what an ad's reward does: counts and applies the stage, without payment
  EXPECT_FALSE(b.WaitingResponseFromRewarded());
  EXPECT_EQ(b.levelLabel->text, "Lvl 3");
  EXPECT_EQ(screen.sheet.stats["Damage"], 5.0f);
  EXPECT_FLOAT_EQ(screen.sheet.UpgradeResourceCount(), 50.0f);
}

TEST(StatUpgradeButtonTest, ThePanelRefreshesFourTimesASecondFromTheSecondLevelOn) {
  Launch launch;
  // Virtual level 1 is the lowest on which the panel refreshes.
  StartScreen screen(launch, 0.0f, 1);
  UpgradeButton& b = *screen.damage;
  EXPECT_EQ(screen.panel->upgradeButtons().size(), 2u);
  const size_t before = screen.Triggers(b);
  launch.world.StepSeconds(1.0f);
  const size_t perSecond = screen.Triggers(b) - before;
  // A refresh every 0.25 seconds gives four in a second; a fifth is allowed for one that falls on
  // the edge of the window.
  EXPECT_GE(perSecond, 4u);
  EXPECT_LE(perSecond, 5u);

  // A count changed behind the button's back (no money moved); the refresh catches it.
  b.SetTimesOfUpgrade(2);
  // Slightly longer than one interval, so at least one refresh falls within it.
  launch.world.StepSeconds(0.3f);
  EXPECT_EQ(b.levelLabel->text, "Lvl 2");

  // Only the panel is disabled. The cards stay active, so triggers that stop here can only have
  // come from its refresh.
  screen.panel->SetEnabled(false);
  const size_t stopped = screen.Triggers(b);
  launch.world.StepSeconds(1.0f);
  EXPECT_EQ(screen.Triggers(b), stopped);
  screen.panel->SetEnabled(true);
  launch.world.StepSeconds(1.0f);
  EXPECT_GE(screen.Triggers(b) - stopped, 4u);

  launch.world.time().SetTimeScale(0.0f);  // the refresh waits in game time
  const size_t paused = screen.Triggers(b);
  launch.world.StepSeconds(1.0f);
  EXPECT_EQ(screen.Triggers(b), paused);
}

TEST(StatUpgradeButtonTest, OnTheFirstLevelThePanelIsHiddenAndNeverRefreshed) {
  Launch launch;
  // Index 0 is the very first level, where the panel scales itself away on its first frame.
  StartScreen screen(launch, 0.0f, 0);
  EXPECT_EQ(screen.panel->transform().localScale(), glm::vec3(0.0f));
  // Counted after the first frame, so the draw made when the card was enabled is already included.
  const size_t before = screen.Triggers(*screen.damage);
  launch.world.StepSeconds(2.0f);
  EXPECT_EQ(screen.Triggers(*screen.damage), before);
  EXPECT_FALSE(Engine::Press(*screen.damage->button)) << "a card scaled to nothing cannot be hit";
}

TEST(StatUpgradeButtonTest, BoughtStagesSurviveARestart) {
  // The process id in the name keeps test runs at the same time from sharing a folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("stat_upgrade_restart_" + std::to_string(::getpid()));
  // Clears what an aborted run with the same id may have left, which would otherwise count as
  // bought stages.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "prefs.sqlite";
  {
    // The inner scope destroys this launch before the second one opens the same file, as a restart
    // would.
    Launch first(&file);
    // Pays for two Damage stages and one Speed stage, 10 + 20 + 5, with money to spare.
    StartScreen screen(first, 100.0f);
    ASSERT_TRUE(Engine::Press(*screen.damage->button));
    ASSERT_TRUE(Engine::Press(*screen.damage->button));
    ASSERT_TRUE(Engine::Press(*screen.speed->button));
  }
  {
    Launch second(&file);
    StartScreen screen(second, 0.0f);
    // A saved count of 2 means the stage at index 1 was the last one bought, and its value is 3.
    EXPECT_EQ(screen.sheet.stats["Damage"], 3.0f) << "stage 1 applied at start";
    EXPECT_EQ(screen.damage->levelLabel->text, "Lvl 2");
    // The next stage to buy is the one at index 2, priced at 40.
    EXPECT_EQ(screen.Price(*screen.damage), "40");
    EXPECT_EQ(screen.sheet.stats["Speed"], 1.0f) << "an unsaved upgrade starts over";
    EXPECT_EQ(screen.speed->levelLabel->text, "Lvl 0");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Zephlark::Game::UpgradeSystem::UI
