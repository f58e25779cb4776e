/*
 * Checks the card by drawing it with chosen stages, prices and affordability, then reading back
 * texts, fill amounts, visibility and the effect of presses. The fixture builds a real card
 * through BuildUpgradeButton with no manager behind it: its callbacks append lines to presses, so
 * a test can tell which control fired and with which id. The last test adds a second card with no
 * references set, to separate the optional parts from the required ones.
 */
#include "economy/ui/upgrade_button.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/ui/upgrade_ui_builders.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_test_driver.h"
#include "framework/core/null_reference_error.h"

namespace Zephlark::Orlimo::UpgradeSystem::UI {
namespace {

using ::testing::ElementsAre;

// Members are built in declaration order, and canvas and card rely on it: canvas comes from world,
// and card is built under canvas.
class UpgradeButtonTest : public ::testing::Test {
 public:
  Engine::World world;
  Engine::Canvas& canvas = world.CreateGameObject("Canvas").AddComponent<Engine::Canvas>();
  UpgradeButton& card = BuildUpgradeButton(world, canvas.transform());
  std::vector<std::string> presses;
  // Two values, so a card that showed anything but the first would fail the checks for "6".
  const std::vector<float> values{6.0f, 2.0f};

  UpgradeButtonTest() {
    // Differs from the default of 0, so "upgrade 4" proves that the card passes on its own field.
    card.upgradeID = 4;
    card.OnUpgradeClicked = [this](int id) { presses.push_back("upgrade " + std::to_string(id)); };
    card.OnRewardedAdClicked = [this](int id) { presses.push_back("ad " + std::to_string(id)); };
  }
  void Draw(int stage, int stages, float price, bool affordable, bool nonMaxable = false) {
    card.UpdateButtonVisual("Speed", stage, stages, price, affordable, "1.5", values, nonMaxable);
  }
  // activeInHierarchy is false when a parent is off, so hiding a parent counts as hiding what lies
  // under it. A null pointer counts as not shown.
  static bool Shown(const Engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  static bool Shown(const Engine::GameObject* go) { return go && go->activeInHierarchy(); }
  bool AdOffered() const { return Shown(card.adWatchButtonParent.Get()); }
  bool Tinted() const { return Shown(card.disableDarkTint.Get()); }
  // The label and its parent are switched separately: the ad offer turns off the label, the maxed
  // look the parent.
  bool PriceShown() const { return Shown(card.priceLabelsParent.Get()) && Shown(card.priceLabels[0].Get()); }
  std::string Price() const { return card.priceLabels[0]->text; }
  Engine::Button& AdButton() const { return *card.adWatchButtonParent->GetComponent<Engine::Button>(); }
};

TEST_F(UpgradeButtonTest, ShowsNameIconLevelDescriptionValueAndPrice) {
  card.SetButtonVisual("Speed", "icon_speed");
  card.priceFormat = "{0:N0} gold";
  card.valueFormat = "x{0}";
  Draw(3, 6, 1250.0f, true);
  EXPECT_EQ(card.upgradeNameLabel->text, "Speed");
  EXPECT_EQ(card.upgradeIconImage->sprite, "icon_speed");
  EXPECT_EQ(card.levelLabel->text, "Lvl 3");
  EXPECT_EQ(card.descriptionLabel->text, "<lowercase><#004DFF>+1.5</color> Speed increase</lowercase>");
  EXPECT_EQ(card.valueText->text, "x6");
  // N0 groups the thousands and drops the decimals, so 1250 reads "1,250".
  EXPECT_EQ(Price(), "1,250 gold");
  EXPECT_FLOAT_EQ(card.curentLevelFillImage->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(card.nextLevelFill->fillAmount(), 4.0f / 6.0f);
}

TEST_F(UpgradeButtonTest, PriceAndAffordabilityDecideTheLookAndWhatAPressDoes) {
  struct Case {
    const char* what;
    bool affordable;
    bool rewardedOnShortage;
    bool interactable, tinted, adOffered, priceShown, currencyShown;
    std::vector<std::string> pressMain, pressAd;
  };
  const Case cases[] = {
      {"affordable", true, false, true, false, false, true, true, {"upgrade 4"}, {}},
      {"affordable with the ad option", true, true, true, false, false, true, true, {"upgrade 4"}, {}},
      {"short, no ad option: disabled and tinted", false, false, false, true, false, true, true, {}, {}},
      // The main button keeps its state (interactable from before): its press leads to the ad too.
      {"short with the ad option", false, true, true, false, true, false, false, {"upgrade 4"}, {"ad 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Draw(1, 5, 10.0f, true);  // start every case from the affordable look
    card.enableRewardedOnInsufficientResource = c.rewardedOnShortage;
    // Stage 2 of 5 is below the last stage, so the outcome rests on affordability and the ad
    // option alone.
    Draw(2, 5, 20.0f, c.affordable);
    EXPECT_EQ(card.button->interactable(), c.interactable);
    EXPECT_EQ(Tinted(), c.tinted);
    EXPECT_EQ(AdOffered(), c.adOffered);
    EXPECT_EQ(PriceShown(), c.priceShown);
    EXPECT_EQ(Shown(card.resourceIconGO.Get()), c.currencyShown);
    presses.clear();
    Engine::Press(*card.button);
    EXPECT_EQ(presses, c.pressMain);
    presses.clear();
    if (c.adOffered) {
      EXPECT_TRUE(Engine::Press(AdButton()));
    }
    EXPECT_EQ(presses, c.pressAd);
  }
}

TEST_F(UpgradeButtonTest, TheLastStageShowsFullyUpgradedAndCannotBePressed) {
  card.enableRewardedOnInsufficientResource = true;
  // Stage 3 is below 5 - 1, so this draws the normal look with the ad control on; stage 4 then
  // takes the maxed branch, which has to switch it off again.
  Draw(3, 5, 20.0f, false);  // offering the ad before the last stage is bought
  Draw(4, 5, 20.0f, false);
  EXPECT_TRUE(Shown(card.maxDescriptionLabel.Get()));
  EXPECT_EQ(card.maxDescriptionLabel->text, "fully upgraded");
  EXPECT_FALSE(Shown(card.priceLabelsParent.Get()));
  EXPECT_FALSE(Shown(card.levelBarParent.Get()));
  EXPECT_FALSE(Shown(card.descriptionLabel.Get()));
  EXPECT_FALSE(AdOffered()) << "nothing is left to unlock by an ad";
  EXPECT_EQ(card.levelLabel->text, "Lvl 4");
  EXPECT_EQ(card.valueText->text, "6");
  // SetMaxed made the button non-interactable, so Press reports false and no callback runs.
  EXPECT_FALSE(Engine::Press(*card.button));
  EXPECT_TRUE(presses.empty());
}

TEST_F(UpgradeButtonTest, ANonMaxableUpgradeKeepsItsNormalLookAtTheLastStage) {
  // At stage 4 of 5 only the last argument, nonMaxable, keeps the card out of SetMaxed. The fills
  // are then 4 / 5 and 5 / 5.
  Draw(4, 5, 90.0f, true, true);
  EXPECT_FALSE(Shown(card.maxDescriptionLabel.Get()));
  EXPECT_TRUE(PriceShown());
  EXPECT_EQ(Price(), "90");
  EXPECT_FLOAT_EQ(card.curentLevelFillImage->fillAmount(), 0.8f);
  EXPECT_FLOAT_EQ(card.nextLevelFill->fillAmount(), 1.0f);
  EXPECT_TRUE(Engine::Press(*card.button));
  EXPECT_THAT(presses, ElementsAre("upgrade 4"));
}

TEST_F(UpgradeButtonTest, OptionalPartsMaySkipButTheRequiredOnesAreNamed) {
  UpgradeButton& bare = world.CreateGameObject("Bare").AddComponent<UpgradeButton>();
  bare.SetButtonVisual("Speed", "icon");  // nothing to show it on: no failure
  try {
    // An affordable draw at stage 0 of 3 reaches SetAffordableVisual, which demands
    // adWatchButtonParent first; the missing button would be found only after it.
    bare.UpdateButtonVisual("Speed", 0, 3, 10.0f, true, "0", values, false);
    ADD_FAILURE() << "drew without its rewarded-ad control";
  } catch (const NullReferenceError& e) {
    EXPECT_STREQ(e.what(), "UpgradeButton 'Bare': its adWatchButtonParent is not set");
  }
  card.button = nullptr;
  // Stage 4 of 5 takes the maxed branch, where the button is the first thing required.
  EXPECT_THROW(Draw(4, 5, 1.0f, true), NullReferenceError);
}

}  // namespace
}  // namespace Zephlark::Orlimo::UpgradeSystem::UI
