// The cheat menu's ad blockers on a real level database and the ad-switch panel on a real game
// parameter table, pressed through the UI.

#include "devtools/cheats/level_ad_blockers.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devtools/cheats/cheat_test_support.h"
#include "devtools/cheats/generic_ad_blocker_menu.h"
#include "engine/core/game_object.h"
#include "levels/level_service_locator.h"

namespace Zephlark::Game::Cheats {
namespace {

using Orlimo::LevelAdRelation;
using ::testing::ElementsAreArray;
using Testing::CheatRun;
using Testing::IntParameter;

// Runs each test against a database of four levels, which is why the expected lists below have
// four entries. Relations and SetAll look the active database up on each call rather than holding
// on to it.
class AdBlockersTest : public ::testing::Test, public CheatRun {
 protected:
  AdBlockersTest() : CheatRun(4) {}

  // A test whose own checks pass still fails here if the run reported an error.
  void TearDown() override { EXPECT_EQ(Errors(), ""); }
  // Gives one entry per level in index order, so comparing the whole list also catches a write
  // that landed on the wrong level.
  std::vector<LevelAdRelation> Relations() {
    Orlimo::ILevelDatabase& database = *Orlimo::LevelServiceLocator::Instance().ActiveDatabase();
    std::vector<LevelAdRelation> out;
    for (int i = 0; i < database.LevelCount(); ++i) out.push_back(database.Item(i).LevelAdRelation());
    return out;
  }
  void SetAll(LevelAdRelation relation) {
    Orlimo::ILevelDatabase& database = *Orlimo::LevelServiceLocator::Instance().ActiveDatabase();
    for (int i = 0; i < database.LevelCount(); ++i) database.Item(i).SetLevelAdRelation(relation);
  }
};

// Each case selects level 2 and presses one of the blocker's two buttons, then compares the
// relations of all four levels. The everywhere cases keep level 2 selected too, which shows that
// their button ignores the selection.
TEST_F(AdBlockersTest, EachBlockerWritesItsRelationOnTheChosenLevelOrOnEveryLevel) {
  CheatMenu& menu = BuildCheatMenu(world);
  constexpr auto D = LevelAdRelation::Default;
  struct Case {
    const char* what;
    AddBlocker* blocker;
    bool all;
    std::vector<LevelAdRelation> expected;
  };
  const Case cases[] = {
      {"interstitials on level 2", menu.ISAdBlocker.Get(), false, {D, D, LevelAdRelation::NoInterstitial, D}},
      {"rewarded on level 2", menu.RVAdBlocker.Get(), false, {D, D, LevelAdRelation::NoRewarded, D}},
      {"all ads on level 2", menu.ISAndRVAdBlocker.Get(), false, {D, D, LevelAdRelation::NoAd, D}},
      {"interstitials everywhere", menu.ISAdBlocker.Get(), true, std::vector<LevelAdRelation>(4, LevelAdRelation::NoInterstitial)},
      {"all ads everywhere", menu.ISAndRVAdBlocker.Get(), true, std::vector<LevelAdRelation>(4, LevelAdRelation::NoAd)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one database, so without this reset a relation written by an earlier case
    // could satisfy or spoil a later one.
    SetAll(D);
    // The dropdown value is the zero-based level index: 2 selects the third level, whose label
    // reads Track2 and whose relation is the third entry in `expected`.
    c.blocker->levelsDropdown->SetValue(2);
    EXPECT_EQ(c.blocker->SelectedLevelIndex, 2);
    EXPECT_EQ(c.blocker->blockSelectedLabel->text, "Selected: Track2");
    Engine::Button& button = c.all ? *c.blocker->blockAdAllLevelsButton : *c.blocker->blockAdSelectedLevelButton;
    ASSERT_TRUE(Engine::Press(button));
    EXPECT_THAT(Relations(), ElementsAreArray(c.expected));
  }
}

// A level holds a single relation, not a set of flags, so blocking rewarded ads after
// interstitials leaves NoRewarded alone and CanShowInter turns true again. Blocking both needs the
// combined NoAd relation. Each blocker has its own dropdown, so both must be pointed at level 1
// first.
TEST_F(AdBlockersTest, ALaterBlockReplacesTheRelationSoInterstitialsAreAllowedAgain) {
  CheatMenu& menu = BuildCheatMenu(world);
  menu.ISAdBlocker->levelsDropdown->SetValue(1);
  menu.RVAdBlocker->levelsDropdown->SetValue(1);
  menu.ISAdBlocker->BlockSelectedLevel();
  Orlimo::ILevel& level = Orlimo::LevelServiceLocator::Instance().ActiveDatabase()->Item(1);
  EXPECT_FALSE(level.CanShowInter());
  menu.RVAdBlocker->BlockSelectedLevel();
  EXPECT_EQ(level.LevelAdRelation(), LevelAdRelation::NoRewarded);
  EXPECT_TRUE(level.CanShowInter());
  EXPECT_FALSE(level.CanShowRewarded());
}

// Needs no menu, as the switches are static functions. Turning one off must show up both in the
// table and in the stored preferences. The fallback of -1 tells a missing value apart from a
// stored 0, and the any_cast throws unless the table holds the value as an int.
TEST_F(AdBlockersTest, TheStaticSwitchesWriteOneOrZeroIntoTheParameterTable) {
  auto& table = AddParameterTable({IntParameter("int_ad_enabled", "1"), IntParameter("rw_ad_enabled", "1"),
                                   IntParameter("banner_ad_enabled", "1")});
  struct Case {
    std::function<void(bool)> set;
    const char* name;
  };
  const Case cases[] = {{&AddBlocker::SetInterstitialAdsActive, "int_ad_enabled"},
                        {&AddBlocker::SetRewardedAdsActive, "rw_ad_enabled"},
                        {&AddBlocker::SetBannerAdsActive, "banner_ad_enabled"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(false);
    EXPECT_EQ(std::any_cast<int>(table.GetValue(c.name, -1)), 0);
    EXPECT_EQ(world.preferences().GetInt(c.name, -1), 0);
    c.set(true);
    EXPECT_EQ(std::any_cast<int>(table.GetValue(c.name, -1)), 1);
  }
}

// Adds access to the ad-switch panel, found by name under the menu's transform, so the menu must
// be built before Switches is called.
class AdSwitchesTest : public AdBlockersTest {
 protected:
  GenericAdBlockerMenu& Switches(CheatMenu& menu) {
    return *menu.transform().Find(CheatMenuPanelNames::AdSwitches)->gameObject().GetComponent<GenericAdBlockerMenu>();
  }
};

// With nothing stored, the switches take their state from the table's defaults of "1". Two presses
// on the interstitial switch then take its preference to 0 and back to 1, with the label following
// each time.
TEST_F(AdSwitchesTest, AFreshInstallShowsEverySwitchOnAndAPressTurnsItsParameterOff) {
  // The table has to be in place before the Step below, because that is when the panel reads its
  // switches.
  AddParameterTable({IntParameter("int_ad_enabled", "1"), IntParameter("rw_ad_enabled", "1"),
                     IntParameter("banner_ad_enabled", "1")});
  CheatMenu& menu = BuildCheatMenu(world);
  world.Step();  // the panel's first frame reads the switches
  GenericAdBlockerMenu& switches = Switches(menu);
  struct Shown {
    ToggleCheatButton* button;
    const char* on;
  };
  for (Shown s : {Shown{switches.toggleInterstitialAdButton.Get(), "INT ADS ON"},
                  Shown{switches.toggleRewardedAdButton.Get(), "RW ADS ON"},
                  Shown{switches.toggleBannerAdButton.Get(), "BAN ADS ON"}}) {
    EXPECT_EQ(s.button->buttonText->text, s.on);
    EXPECT_EQ(s.button->button->targetGraphic->color, s.button->onColor);
  }

  ToggleCheatButton& interstitial = *switches.toggleInterstitialAdButton;
  ASSERT_TRUE(Engine::Press(*interstitial.button));
  EXPECT_EQ(world.preferences().GetInt("int_ad_enabled", -1), 0);
  EXPECT_EQ(interstitial.buttonText->text, "INT ADS OFF");
  EXPECT_EQ(interstitial.button->targetGraphic->color, glm::vec4(1, 0, 0, 1));
  // HasKey rather than GetInt, because the point is that nothing was written: neither showing the
  // panel nor pressing another switch may store a default for this one.
  EXPECT_FALSE(world.preferences().HasKey("rw_ad_enabled")) << "the other switches are untouched";
  ASSERT_TRUE(Engine::Press(*interstitial.button));
  EXPECT_EQ(world.preferences().GetInt("int_ad_enabled", -1), 1);
  EXPECT_EQ(interstitial.buttonText->text, "INT ADS ON");
}

// Stored values win over the table's defaults: rewarded ads are stored as 0 and show as off
// although their parameter says "1", while interstitials have nothing stored and stay on.
TEST_F(AdSwitchesTest, StoredSwitchesAreShownAsTheyWereLeft) {
  // Stored before the table and menu exist, as values left by an earlier run would be.
  world.preferences().SetInt("rw_ad_enabled", 0);
  world.preferences().SetInt("banner_ad_enabled", 2);
  AddParameterTable({IntParameter("int_ad_enabled", "1"), IntParameter("rw_ad_enabled", "1"),
                     IntParameter("banner_ad_enabled", "1")});
  CheatMenu& menu = BuildCheatMenu(world);
  world.Step();
  GenericAdBlockerMenu& switches = Switches(menu);
  EXPECT_TRUE(switches.intAdEnabled);
  EXPECT_FALSE(switches.rwAdEnabled);
  EXPECT_TRUE(switches.bannerAdEnabled) << "any number above 0 is on";
  EXPECT_EQ(switches.toggleRewardedAdButton->buttonText->text, "RW ADS OFF");
  // The press flips the state that was loaded, from 0 to 1. A panel that assumed every switch
  // starts on would write 0 here.
  ASSERT_TRUE(Engine::Press(*switches.toggleRewardedAdButton->button));
  EXPECT_EQ(world.preferences().GetInt("rw_ad_enabled", -1), 1);
}

}  // namespace
}  // namespace Zephlark::Game::Cheats
