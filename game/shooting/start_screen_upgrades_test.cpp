// The authored stat upgrades on the start screen, bought by pressing their buttons with the
// shooter paying from the saved money, and what survives a restart.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/saved_money.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_test_driver.h"
#include "game/shooting/damage_upgrade.h"
#include "game/shooting/distance_upgrade.h"
#include "game/shooting/firerate_upgrade.h"
#include "game/shooting/shooting_templates.h"
#include "game/shooting/shooting_test_support.h"
#include "game/shooting/ui/stat_upgrade_ui_builders.h"

namespace Zephlark::Game {
namespace {

using ShootingTest::Launch;
using UpgradeSystem::Core::FloatBasedUpgrade;
using UpgradeSystem::Core::UpgradeSettings;
using UpgradeSystem::UI::UpgradeButton;

// Checks the authored tables as data, without a character or a level. An edit to a price, a value
// or the order of the upgrades that breaks the climb fails here.
TEST(AuthoredStatUpgradesTest, TablesAClimbThatPaysOffEveryStage) {
  Launch launch;
  launch.WriteRegistry({"upgrades/UpgradeSettings"});
  UpgradeSettings& settings = UpgradeSettings::FromModuleRegistry();
  ASSERT_EQ(settings.upgrades.size(), 3u);
  // The order is part of the contract: the lookups by index below and the button accessors of
  // StartScreen expect damage, fire rate, distance.
  EXPECT_NE(dynamic_cast<DamageUpgrade*>(settings.upgrades[0]), nullptr);
  EXPECT_NE(dynamic_cast<FirerateUpgrade*>(settings.upgrades[1]), nullptr);
  EXPECT_NE(dynamic_cast<DistanceUpgrade*>(settings.upgrades[2]), nullptr);

  for (auto* upgrade : settings.upgrades) {
    auto& table = dynamic_cast<FloatBasedUpgrade&>(*upgrade);
    SCOPED_TRACE(table.UpgradeName);
    EXPECT_TRUE(table.PersistentBetweenLevels) << "bought stages are kept between launches";
    EXPECT_FALSE(table.fillAuto) << "the stored table holds every stage a saved count can reach";
    ASSERT_GE(table.UpgradeCount(), 10) << "a long climb";
    // The finish line alone pays 100 a level: the first stage is in reach after one level.
    EXPECT_LE(table.GetPrice(0), 100.0f);
    // Both price and value must rise strictly, so two equal neighbouring stages fail. Stage 0 has
    // no predecessor here, and its value is compared with the initial value after the loop.
    for (int i = 1; i < table.UpgradeCount(); ++i) {
      EXPECT_GT(table.GetPrice(i), table.GetPrice(i - 1)) << "stage " << i << " costs more than the one before";
      EXPECT_GT(table.upgradeStage[i].UpgradedValue, table.upgradeStage[i - 1].UpgradedValue);
    }
    EXPECT_GT(table.upgradeStage[0].UpgradedValue, table.initialValue);
  }

  auto& damage = dynamic_cast<FloatBasedUpgrade&>(*settings.upgrades[0]);
  EXPECT_GE(damage.initialValue, 1.0f) << "a level-0 ball would not dig at all";
  // The damage upgrade drops fractions when it writes to the shooter, so a stage going from 3 to
  // 3.9 would cost money and change nothing.
  for (const auto& stage : damage.upgradeStage) EXPECT_EQ(stage.UpgradedValue, std::trunc(stage.UpgradedValue));

  // Every fire-rate stage shortens the wait between throws noticeably, down to the fastest.
  auto& fireRate = dynamic_cast<FloatBasedUpgrade&>(*settings.upgrades[1]);
  // A bare shooter outside any world is enough, since the cool-down is worked out from the rate
  // alone.
  PlayerShooterController probe;
  auto coolDown = [&](float rate) {
    probe.BaseFireRate = rate;
    return probe.FinalCoolDown();
  };
  float previous = coolDown(fireRate.initialValue);
  for (const auto& stage : fireRate.upgradeStage) {
    const float now = coolDown(stage.UpgradedValue);
    // Asks for about 0.05 s per stage, with a little slack for float error. Going from rate 4 to 5
    // shortens 1.75 s to 1.70 s and passes; going from 19 to 20 saves less than 0.003 s and fails.
    EXPECT_LE(now, previous - 0.049f) << "rate " << stage.UpgradedValue;
    previous = now;
  }
  // The last stage must reach the shortest cool-down exactly. No stage can follow one that is
  // already there, because it would shorten nothing and fail the check in the loop.
  EXPECT_FLOAT_EQ(previous, PlayerShooterController::MinCoolDown);

  auto& distance = dynamic_cast<FloatBasedUpgrade&>(*settings.upgrades[2]);
  EXPECT_GE(distance.upgradeStage[0].UpgradedValue - distance.initialValue, 1.0f);
  // The three types format their gain differently: two decimals with a unit for distance and fire
  // rate, a plain whole number for damage.
  EXPECT_EQ(distance.GetIncreaseAmountString(0), "1.50m");
  EXPECT_EQ(fireRate.GetIncreaseAmountString(0), "0.10/s");
  EXPECT_EQ(damage.GetIncreaseAmountString(0), "1");
}

// One launch of the start screen: the saved money (200 when nothing is stored), the character with
// the shooter, and the start menu with one button per authored upgrade.
struct StartScreen {
  // The order of these members matters: the money is built in the launch's world, and the shooter
  // is handed the money.
  Launch launch;
  Orlimo::UpgradeSystem::UpgradeResource& money;
  PlayerShooterController& shooter;
  std::vector<UpgradeButton*> buttons;

  // Building a second screen on the same file acts as a restart: the 200 applies only when the
  // file holds no amount. The character has no ball queue, so damage changes the stat alone.
  explicit StartScreen(const std::filesystem::path& store)
      : launch(&store),
        money(BuildSavedMoneyResource(launch.world, 200.0f)),
        shooter(AddPlayerShooter(launch.world, launch.world.CreateGameObject("Character"), {}, &money)) {
    // Written before the panel asks the registry for the upgrades and before the first step, when
    // the shooter applies them.
    launch.WriteRegistry({"upgrades/UpgradeSettings"});
    auto& canvas = launch.world.CreateGameObject("StartMenu").AddComponent<Engine::Canvas>();
    UpgradeSystem::UI::BuildStatUpgradePanel(launch.world, canvas.transform(), UpgradeSettings::FromModuleRegistry().upgrades);
    // The accessors below rely on the buttons being found in the order of the upgrades in the
    // settings.
    buttons = launch.world.FindObjectsOfType<UpgradeButton>();
    // Applies the stages already bought, so a restarted screen shows its stats without any press.
    launch.world.Step();
  }
  UpgradeButton& Damage() { return *buttons.at(0); }
  UpgradeButton& FireRate() { return *buttons.at(1); }
  UpgradeButton& Distance() { return *buttons.at(2); }
  static std::string Price(UpgradeButton& b) { return b.priceLabels.at(0)->text; }
};

// A price as the cards show it: a whole number.
std::string Whole(float price) { return std::to_string(static_cast<long long>(price)); }

// Buys stages in a first launch, closes it, and opens a second one on the same file. Each launch
// lives in its own block, so the first is gone, with its static state reset, before the second
// begins.
TEST(StartScreenUpgradesTest, BuyingOnTheStartScreenSurvivesARestart) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("start_screen_upgrades_" + std::to_string(::getpid()));
  // A failed ASSERT leaves the test before the clean-up at its end, so a folder from an earlier
  // process with the same id may still be there.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "prefs.sqlite";
  // What the authored tables ask: the first stage of each, and the second fire-rate stage.
  float damage0 = 0, fireRate0 = 0, fireRate1 = 0, distance0 = 0, damageValue0 = 0, fireRateValue0 = 0,
        distanceValue0 = 0;
  {
    StartScreen screen(file);
    ASSERT_EQ(screen.buttons.size(), 3u);
    const auto& tables = UpgradeSettings::FromModuleRegistry().upgrades;
    auto& damage = dynamic_cast<FloatBasedUpgrade&>(*tables[0]);
    auto& fireRate = dynamic_cast<FloatBasedUpgrade&>(*tables[1]);
    auto& distance = dynamic_cast<FloatBasedUpgrade&>(*tables[2]);
    damage0 = damage.GetPrice(0);
    fireRate0 = fireRate.GetPrice(0);
    fireRate1 = fireRate.GetPrice(1);
    distance0 = distance.GetPrice(0);
    damageValue0 = damage.upgradeStage[0].UpgradedValue;
    fireRateValue0 = fireRate.upgradeStage[0].UpgradedValue;
    distanceValue0 = distance.upgradeStage[0].UpgradedValue;
    // Guards the numbers of this test: were distance dearer than the second fire-rate stage, the
    // later press on distance could not be paid for.
    ASSERT_LT(distance0, fireRate1) << "the check below buys distance with what the second fire-rate stage costs";
    // Exactly enough for the first damage and fire-rate stages and then the second fire-rate stage.
    screen.money.SetValue(damage0 + fireRate0 + fireRate1, true);
    screen.launch.world.Step();

    EXPECT_EQ(screen.Damage().levelLabel->text, "Lvl 0");
    // The card names the stat as the doors and the stats row do.
    EXPECT_EQ(screen.Damage().upgradeNameLabel->text, "Power");
    EXPECT_NE(screen.Damage().descriptionLabel->text.find("power increase"), std::string::npos)
        << screen.Damage().descriptionLabel->text;
    EXPECT_EQ(screen.FireRate().upgradeNameLabel->text, "Fire Rate");
    EXPECT_EQ(screen.Price(screen.Damage()), Whole(damage0));
    EXPECT_FLOAT_EQ(screen.shooter.BasePower(), damage.initialValue);

    // A press takes effect at once: money, stats and labels are read below without stepping the
    // world.
    ASSERT_TRUE(Engine::Press(*screen.Damage().button));
    ASSERT_TRUE(Engine::Press(*screen.FireRate().button));
    EXPECT_FLOAT_EQ(screen.money.value, fireRate1);
    EXPECT_FLOAT_EQ(screen.shooter.BasePower(), damageValue0);
    EXPECT_FLOAT_EQ(screen.shooter.BaseFireRate, fireRateValue0);
    EXPECT_EQ(screen.Damage().levelLabel->text, "Lvl 1");
    EXPECT_EQ(screen.Price(screen.Damage()), Whole(damage.GetPrice(1)));
    // The expected look is worked out from the table, since the test does not fix whether the
    // second damage stage costs more than what is left.
    EXPECT_EQ(screen.Damage().animator->currentStateName(),
              damage.GetPrice(1) <= fireRate1 ? UpgradeSystem::UI::PurchaseableLook
                                              : UpgradeSystem::UI::NotEnoughResourceLook);
    // Money equal to the price is enough, so the comparison behind the look must include equality.
    EXPECT_EQ(screen.FireRate().animator->currentStateName(), UpgradeSystem::UI::PurchaseableLook)
        << "what is left is exactly the next fire-rate stage's price";
    EXPECT_EQ(screen.Distance().animator->currentStateName(), UpgradeSystem::UI::PurchaseableLook);
    ASSERT_TRUE(Engine::Press(*screen.Distance().button));
    // This card was not pressed. Buying distance took the money below its price, so the cards have
    // to follow the shared money and not just their own purchases.
    EXPECT_EQ(screen.FireRate().animator->currentStateName(), UpgradeSystem::UI::NotEnoughResourceLook);
    EXPECT_FLOAT_EQ(screen.shooter.BaseDistance, distanceValue0);
  }
  {
    StartScreen screen(file);
    // The first launch had damage0 + fireRate0 + fireRate1 and paid damage0, fireRate0 and
    // distance0, which leaves fireRate1 - distance0.
    EXPECT_FLOAT_EQ(screen.money.GetValue(), fireRate1 - distance0) << "the money spent stays spent";
    EXPECT_FLOAT_EQ(screen.shooter.BasePower(), damageValue0) << "bought stages are applied at start";
    EXPECT_FLOAT_EQ(screen.shooter.BaseFireRate, fireRateValue0);
    EXPECT_FLOAT_EQ(screen.shooter.BaseDistance, distanceValue0);
    EXPECT_EQ(screen.Damage().levelLabel->text, "Lvl 1");
    EXPECT_EQ(screen.FireRate().levelLabel->text, "Lvl 1");
    EXPECT_EQ(screen.Distance().levelLabel->text, "Lvl 1");
    EXPECT_EQ(screen.Price(screen.FireRate()), Whole(fireRate1));
    // The bought count is stored under the upgrade's own name, not the "Power" shown on its card.
    // Changing that name would leave existing counts unread. The fallback of -1 tells a missing
    // entry from a stored 0.
    EXPECT_EQ(screen.launch.world.preferences().GetInt("Damage", -1), 1);
    EXPECT_EQ(screen.launch.world.preferences().GetInt("Fire Rate", -1), 1);
  }
  // Runs after both launches have been destroyed, so neither still uses the database file.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Zephlark::Game
