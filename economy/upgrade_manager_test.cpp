/*
 * Plays the upgrade shop through whole launches of the game and checks what a player and a save
 * file would see. Start builds a world over a preference file in the fixture's temporary folder
 * and wires money, buttons, ads and manager together, but the upgrades are announced and drawn in
 * the first world.Step, so the cases step before they press anything. Presses then go through the
 * manager to the money, the stage and the events, which listeners write into a journal as text.
 * Cases compare that journal with labels, amounts and stored stages. A second Start in the same
 * case acts as a relaunch, because the folder outlives the shop.
 */
#include "economy/upgrade_manager.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/economy_test_support.h"
#include "economy/ui/upgrade_ui_builders.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs_test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_test_driver.h"
#include "framework/core/value_text.h"
#include "framework/events/event_bus.h"
#include "ops/fake_ad_builders.h"

namespace Zephlark::Orlimo::UpgradeSystem {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A stage's Price is what reaching that stage costs, so going from value 5 to 8 takes 50 + 120 =
// 170 gold.
constexpr const char* kSpeed = R"({"type": "ScriptableUpgrade", "UpgradeName": "Speed", "resourceName": "gold",
  "PersistentBetweenLevels": true, "UpgradeIcon": "icon_speed",
  "upgradeStage": [{"UpgradedValue": [5], "Price": 0}, {"UpgradedValue": [6], "Price": 50},
                   {"UpgradedValue": [8], "Price": 120}]})";
// It leaves out PersistentBetweenLevels, so its stage is not written on purchase. Being
// nonMaxable, it goes on selling its last stage for 30.
constexpr const char* kSize = R"({"type": "ScriptableUpgrade", "UpgradeName": "Size", "resourceName": "gold",
  "nonMaxable": true,
  "upgradeStage": [{"UpgradedValue": [1], "Price": 0}, {"UpgradedValue": [1.5], "Price": 30}]})";
// Priced in gems, a resource that Start never creates, which is what the missing-resource case
// relies on.
constexpr const char* kTurn = R"({"type": "ScriptableUpgrade", "UpgradeName": "Turn", "resourceName": "gems",
  "upgradeStage": [{"UpgradedValue": [90], "Price": 0}, {"UpgradedValue": [120], "Price": 10}]})";

// Every ApplyUpgradeEvent and RewardedWatchedEvent of the running case, as text.
std::vector<std::string>* g_journal = nullptr;
// The listeners are plain functions without an object, so they reach the running case through
// g_journal, which must be set before an event arrives. Speed reaching its second stage reads
// "0:[6]".
void NoteApply(const ApplyUpgradeEvent& e) {
  g_journal->push_back(std::to_string(e.upgradeID()) + ":" + ValueText(e.values()));
}
void NoteRewarded(const RewardedWatchedEvent& e) { g_journal->push_back("rewarded " + e.description); }

// One launch of the game: a world on the saved data, a canvas with the shop's buttons, the ads
// facade, the money and the manager.
struct Shop {
  // Owns the objects the raw pointers below refer to, so references taken from a Shop are valid
  // only while that Shop lives.
  Engine::World world;
  Engine::Canvas* canvas = nullptr;
  // Stays null when the launch has no ads; PanelButton and PanelShown may then not be called, as
  // they use it unchecked.
  Verdalis::ZephAds* ads = nullptr;
  UpgradeResource* gold = nullptr;
  UpgradeManager* manager = nullptr;
  std::vector<UI::UpgradeButton*> buttons;

  UI::UpgradeButton& Button(size_t i) const { return *buttons.at(i); }
  std::string Level(size_t i) const { return Button(i).levelLabel->text; }
  std::string Price(size_t i) const { return Button(i).priceLabels[0]->text; }
  // Gives -1 when nothing is stored, which cannot be mistaken for a stage because stages start at
  // 0.
  int StoredStage(const char* key) { return world.preferences().GetInt(key, -1); }
  Engine::Button& PanelButton(const char* name) const {
    return *ads->fakeRewardedAd->transform().Find(name)->gameObject().GetComponent<Engine::Button>();
  }
  bool PanelShown() const { return ads->fakeRewardedAd->gameObject().activeSelf(); }
};

// What one launch is set up with. The default 50 gold pays exactly for Speed's next stage, or for
// Size's at 30, but not for both.
struct Launch {
  std::vector<const char*> upgrades{"upgrades/SpeedUpgrade", "upgrades/SizeUpgrade"};
  // Independent of the number of upgrades, so that a case can have too few or too many buttons.
  int buttons = 2;
  float gold = 50.0f;
  bool rewardedOnShortage = false;
  bool withAds = true;
  bool twinGold = false;  // a second resource named "gold" listed after the first
};

// Holds what must outlast a single launch: the event bus, the save folder and the journal. A case
// may therefore destroy one Shop and start another on the same saved data.
class UpgradeManagerTest : public ::testing::Test {
 public:
  Game::Testing::StaticStateGuard guard;
  Game::Testing::QuietEventBus bus;
  Engine::TempFolder saves;
  Engine::TestAssets::TestFolder assets;
  std::vector<std::string> journal;

  UpgradeManagerTest() {
    // Set before the listeners are added, since they write through it without a check.
    g_journal = &journal;
    EventBus<ApplyUpgradeEvent>::AddListener(EventListener<ApplyUpgradeEvent>::Of(&NoteApply));
    EventBus<RewardedWatchedEvent>::AddListener(EventListener<RewardedWatchedEvent>::Of(&NoteRewarded));
  }
  // A destructor's body runs before the members are destroyed, so the pointer is cleared while the
  // journal still exists.
  ~UpgradeManagerTest() override { g_journal = nullptr; }

  std::unique_ptr<Shop> Start(const Launch& launch = {}) {
    auto shop = std::make_unique<Shop>();
    Engine::World& world = shop->world;
    // The path is the same for each launch of a case, which is how stages and money carry over
    // from one Start to the next.
    Game::Testing::UseFileStore(world, saves.Path() / "prefs.db");
    Engine::AssetDatabase& db = Game::Testing::UseTestAssets(world, assets);
    db.AddMemoryFile("upgrades/SpeedUpgrade", kSpeed);
    db.AddMemoryFile("upgrades/SizeUpgrade", kSize);
    db.AddMemoryFile("upgrades/TurnUpgrade", kTurn);

    if (launch.withAds) shop->ads = &Verdalis::BuildZephAds(world);
    shop->canvas = &world.CreateGameObject("Shop").AddComponent<Engine::Canvas>();
    // Button i shows upgrade i, so the IDs must follow the order in which upgrades are pushed
    // below. The x positions come out as -240, 0 and so on in steps of 240.
    for (int i = 0; i < launch.buttons; ++i) {
      UI::UpgradeButton& b = UI::BuildUpgradeButton(world, shop->canvas->transform(), {-240.0f + 240.0f * i, 0.0f});
      b.upgradeID = i;
      b.enableRewardedOnInsufficientResource = launch.rewardedOnShortage;
      shop->buttons.push_back(&b);
    }
    // Held until Start returns, so that the components added below wake with their fields and
    // lists already filled. Without it the manager would wake before it had any resources or
    // upgrades.
    Engine::World::BuildScope scope(world);
    shop->gold = &world.CreateGameObject("Gold").AddComponent<UpgradeResource>();
    shop->gold->resourceName = "gold";
    shop->gold->tobeSaved = true;
    // Counts only until the first frame: with tobeSaved set, an amount found in the store then
    // replaces it.
    shop->gold->value = launch.gold;
    shop->manager = &world.CreateGameObject("UpgradeManager").AddComponent<UpgradeManager>();
    shop->manager->resources.push_back(shop->gold);
    if (launch.twinGold) {
      UpgradeResource& twin = world.CreateGameObject("Twin").AddComponent<UpgradeResource>();
      twin.resourceName = "gold";
      // Pushed after the real gold, so this is the one refused as a duplicate.
      shop->manager->resources.push_back(&twin);
    }
    // The position in this list is the upgrade's index in the events, in States() and in
    // OnUpgradeClicked.
    for (const char* path : launch.upgrades) shop->manager->upgrades.push_back(db.Load<ScriptableUpgrade>(path));
    for (UI::UpgradeButton* b : shop->buttons) shop->manager->upgradeButtons.push_back(b);
    return shop;
  }
};

TEST_F(UpgradeManagerTest, StartAnnouncesEveryUpgradeAtItsStoredStageAndDrawsTheButtons) {
  {
    // A separate world writes the save and is gone before Start opens the same file.
    Engine::World setup;
    Engine::PreferenceStore& store = Game::Testing::UseFileStore(setup, saves.Path() / "prefs.db");
    store.SetInt("SpeedUpgrade", 1);
    store.SetInt("SizeUpgrade", 1);  // not persistent between levels, but still read at start
    store.SetInt("Speed", 2);        // the display name is not the key
  }
  auto shop = Start();
  // Building the shop announces nothing; the values go out in the first step.
  EXPECT_THAT(journal, IsEmpty());
  shop->world.Step();
  // Both stored stages are 1, giving Speed's 6 and Size's 1.5. Had the "Speed" entry been read,
  // the first would be 8.
  EXPECT_THAT(journal, ElementsAre("0:[6]", "1:[1.5]"));
  EXPECT_EQ(shop->Button(0).upgradeNameLabel->text, "Speed");
  EXPECT_EQ(shop->Button(0).upgradeIconImage->sprite, "icon_speed");
  EXPECT_EQ(shop->Level(0), "Lvl 1");
  EXPECT_EQ(shop->Price(0), "120") << "the next stage's price";
  EXPECT_EQ(shop->Button(0).descriptionLabel->text, "<lowercase><#004DFF>+1</color> Speed increase</lowercase>");
  EXPECT_FALSE(shop->Button(0).button->interactable()) << "50 gold do not pay 120";
  EXPECT_EQ(shop->Price(1), "30") << "at its last stage a non-maxable upgrade shows that stage's price";
  EXPECT_TRUE(shop->Button(1).button->interactable());
}

// A damaged save's stage is brought into the stage table, with a warning naming the key; the shop
// then starts and draws as for that stage.
TEST_F(UpgradeManagerTest, AStoredStageOutsideTheTableIsBroughtIntoIt) {
  // The table has stages 0 to 2, so -5 becomes 0 and is announced as 5. For the huge value no
  // announcement is given, and only the range of the resulting stage is checked.
  struct Case {
    int stored;
    const char* announced;
    const char* warning;
  };
  const Case cases[] = {
      {-5, "0:[5]", "\"SpeedUpgrade\" holds -5, outside 0 to"},
      {2147483647, nullptr, "\"SpeedUpgrade\" holds 2147483647, outside 0 to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    journal.clear();
    {
      // Overwrites the entry left by the case before; this world closes before the shop opens the
      // file.
      Engine::World setup;
      Game::Testing::UseFileStore(setup, saves.Path() / "prefs.db").SetInt("SpeedUpgrade", c.stored);
    }
    auto shop = Start();
    shop->world.Step();
    ASSERT_FALSE(journal.empty());
    if (c.announced) {
      EXPECT_EQ(journal[0], c.announced);
    }
    const int stage = shop->manager->States()[0].stage;
    EXPECT_GE(stage, 0);
    EXPECT_LT(stage, shop->manager->upgrades[0]->UpgradeCount());
    // Exactly one warning: the stage is checked once in a launch, not again at each drawing.
    EXPECT_EQ(shop->world.log().Count(Engine::LogSeverity::Warning, c.warning), 1u);
  }
}

// The price check accepts equality: 50 gold against a price of 50 goes through and leaves 0.
TEST_F(UpgradeManagerTest, BuyingWithExactlyThePriceLeavesNothingAndRedrawsEveryButton) {
  auto shop = Start();
  shop->world.Step();
  // Drops the announcements made at start, so the journal holds just what the press caused.
  journal.clear();
  ASSERT_TRUE(Engine::Press(*shop->Button(0).button));
  EXPECT_THAT(journal, ElementsAre("0:[6]"));
  EXPECT_EQ(shop->gold->value, 0.0f);
  EXPECT_EQ(shop->world.preferences().GetFloat("gold", -1.0f), 0.0f);
  EXPECT_EQ(shop->StoredStage("SpeedUpgrade"), 1) << "persistent between levels: saved at once";
  EXPECT_EQ(shop->Level(0), "Lvl 1");
  EXPECT_EQ(shop->Price(0), "120");
  // Size costs 30 and could be paid before the press. Its button changes without having been
  // pressed itself, because a spend notifies the manager.
  EXPECT_FALSE(shop->Button(1).button->interactable()) << "the spend redrew the other button too";
  EXPECT_TRUE(shop->Button(1).disableDarkTint->gameObject().activeSelf());
}

TEST_F(UpgradeManagerTest, AnUpgradeNotPersistentBetweenLevelsKeepsItsStageInMemory) {
  auto shop = Start();
  shop->world.Step();
  journal.clear();
  ASSERT_TRUE(Engine::Press(*shop->Button(1).button));
  EXPECT_THAT(journal, ElementsAre("1:[1.5]"));
  EXPECT_EQ(shop->manager->States()[1].stage, 1);
  // The key was never written, as distinct from holding stage 0. The stage lives only in the
  // manager's States() and ends with the launch.
  EXPECT_EQ(shop->StoredStage("SizeUpgrade"), -1);
  EXPECT_EQ(shop->gold->value, 20.0f);
}

// The stage stops at the last entry while the charge and the announcement repeat: 100 - 30 - 30 =
// 40.
TEST_F(UpgradeManagerTest, ANonMaxableUpgradeAtItsLastStageChargesAgainAndRepeatsItsValues) {
  Launch launch;
  launch.gold = 100.0f;
  auto shop = Start(launch);
  shop->world.Step();
  // The first purchase moves Size to its last stage; the press below is the one being tested.
  shop->manager->OnUpgradeClicked(1);
  journal.clear();
  ASSERT_TRUE(Engine::Press(*shop->Button(1).button));
  EXPECT_THAT(journal, ElementsAre("1:[1.5]"));
  EXPECT_EQ(shop->manager->States()[1].stage, 1);
  EXPECT_EQ(shop->gold->value, 40.0f);
  EXPECT_EQ(shop->Level(1), "Lvl 1");
}

// With 20 gold neither Speed at 50 nor Size at 30 can be paid. Both the main button and the ad
// control lead to the same panel, and the upgrade is applied only if the ad is not refused.
TEST_F(UpgradeManagerTest, ARewardedAdPaysForAnUpgradeTheMoneyCannot) {
  struct Case {
    const char* what;
    bool pressAdControl;                // else the main button
    const char* panelButton;            // nullptr: let the countdown run out
    std::vector<std::string> expected;  // events after the request
    const char* level;
  };
  const Case cases[] = {
      {"main button, quick watch", false, Verdalis::QuickWatchButtonName, {"0:[6]", "rewarded Speed"}, "Lvl 1"},
      {"ad control, countdown runs out", true, nullptr, {"0:[6]", "rewarded Speed"}, "Lvl 1"},
      {"main button, refused", false, Verdalis::RefuseButtonName, {}, "Lvl 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Launch launch;
    launch.gold = 20.0f;
    launch.rewardedOnShortage = true;
    auto shop = Start(launch);
    shop->world.Step();
    journal.clear();
    UI::UpgradeButton& speed = shop->Button(0);
    ASSERT_TRUE(speed.adWatchButtonParent->activeSelf()) << "20 gold do not pay 50: the ad is offered";
    Engine::Button& pressed =
        c.pressAdControl ? *speed.adWatchButtonParent->GetComponent<Engine::Button>() : *speed.button;
    ASSERT_TRUE(Engine::Press(pressed));
    ASSERT_TRUE(shop->PanelShown());
    if (c.panelButton) {
      ASSERT_TRUE(Engine::Press(shop->PanelButton(c.panelButton)));
    } else {
      // Long enough for the panel's countdown to end by itself, which counts as a full watch.
      shop->world.StepSeconds(15.0f);
    }
    EXPECT_FALSE(shop->PanelShown());
    EXPECT_EQ(journal, c.expected);
    EXPECT_EQ(shop->gold->value, 20.0f) << "an ad-paid upgrade costs nothing";
    EXPECT_EQ(shop->Level(0), c.level);
    journal.clear();
    // The shop goes first because its world uses the preference file in the folder being removed.
    // Without the cleanup, Speed's stage 1 from one case would be the next one's starting point.
    shop.reset();  // the next case starts on fresh saved data
    std::filesystem::remove_all(saves.Path());
    std::filesystem::create_directories(saves.Path());
  }
}

TEST_F(UpgradeManagerTest, StagesOfPersistentUpgradesAndTheMoneySurviveARelaunch) {
  Launch launch;
  // Exactly the sum of the three purchases below: 50 + 120 + 30.
  launch.gold = 200.0f;
  {
    auto shop = Start(launch);
    shop->world.Step();
    shop->manager->OnUpgradeClicked(0);  // 50
    shop->manager->OnUpgradeClicked(0);  // 120
    shop->manager->OnUpgradeClicked(1);  // 30, not kept
    EXPECT_EQ(shop->gold->value, 0.0f);
  }
  journal.clear();
  auto shop = Start(launch);
  shop->world.Step();
  // Speed comes back at stage 2 with value 8, while Size, whose stage was not saved, starts over
  // at stage 0 with value 1.
  EXPECT_THAT(journal, ElementsAre("0:[8]", "1:[1]"));
  EXPECT_EQ(shop->gold->value, 0.0f) << "the stored amount replaces the authored 200";
  EXPECT_EQ(shop->Level(0), "Lvl 2");
  EXPECT_EQ(shop->Button(0).maxDescriptionLabel->text, "fully upgraded");
  EXPECT_TRUE(shop->Button(0).maxDescriptionLabel->gameObject().activeSelf());
  // Press reports false when the button cannot be pressed. Speed is at its last stage and, unlike
  // Size, is not nonMaxable.
  EXPECT_FALSE(Engine::Press(*shop->Button(0).button));
}

TEST_F(UpgradeManagerTest, ADrawingFailureIsLoggedAndTheOtherUpgradesAreStillDrawn) {
  struct Case {
    const char* what;
    Launch launch;
    const char* logged;
    size_t drawnButton;
  };
  Launch missingResource;
  // Turn comes first, so its failure happens before Speed is drawn; Speed must still reach button
  // 1.
  missingResource.upgrades = {"upgrades/TurnUpgrade", "upgrades/SpeedUpgrade"};
  Launch missingButton;
  // Size has index 1 and only button 0 exists.
  missingButton.buttons = 1;
  const Case cases[] = {
      {"no resource by that name", missingResource, "no resource named 'gems'", 1},
      {"no button at that index", missingButton, "no upgrade button shows upgrade 1 ('Size')", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto shop = Start(c.launch);
    shop->world.Step();
    EXPECT_TRUE(shop->world.log().Contains(Engine::LogSeverity::Error, c.logged));
    EXPECT_EQ(shop->Level(c.drawnButton), "Lvl 0");
  }
}

// The reverse mismatch, two default buttons for a single upgrade, is reported as an error as well.
TEST_F(UpgradeManagerTest, MoreButtonsThanUpgradesIsAConfigurationError) {
  Launch launch;
  launch.upgrades = {"upgrades/SpeedUpgrade"};
  auto shop = Start(launch);
  shop->world.Step();
  EXPECT_TRUE(shop->world.log().Contains(Engine::LogSeverity::Error, "it has 2 upgrade buttons for 1 upgrades"));
}

TEST_F(UpgradeManagerTest, ResourcesRedrawTheShopUntilRemovedAndNamesAreUnique) {
  Launch launch;
  launch.gold = 0.0f;
  launch.twinGold = true;
  auto shop = Start(launch);
  // Names are checked while the manager wakes, so the error is there before the first step.
  EXPECT_TRUE(shop->world.log().Contains(Engine::LogSeverity::Error, "a resource named 'gold' is already registered"));
  EXPECT_EQ(shop->manager->FindResource("gold"), shop->gold) << "the first one stays";
  shop->world.Step();
  EXPECT_FALSE(shop->Button(0).button->interactable());
  // The payment travels by name: the gold resource hears the event, earns 50 and notifies, and the
  // manager's handler redraws. Nothing calls the manager directly.
  EventBus<ResourceChangeEvent>::Emit(this, ResourceChangeEvent("gold", 50.0f));
  EXPECT_TRUE(shop->Button(0).button->interactable()) << "the change redrew the shop";
  EXPECT_FALSE(shop->Button(0).disableDarkTint->gameObject().activeSelf());

  EXPECT_TRUE(shop->manager->RemoveResource("gold"));
  // Finds nothing, since the refused twin did not move up into the freed name.
  EXPECT_FALSE(shop->manager->RemoveResource("gold"));
  EXPECT_TRUE(shop->gold->onResourceChanged.empty()) << "the redraw handler is gone with it";
  // Drawing looks the resource up by name again, so removal shows up as a logged error.
  shop->manager->DrawUpgrades();
  EXPECT_TRUE(shop->world.log().Contains(Engine::LogSeverity::Error, "no resource named 'gold'"));
}

TEST_F(UpgradeManagerTest, AResourceOutlivingTheShopIsLeftWithoutItsHandler) {
  auto shop = Start();
  shop->world.Step();
  // The manager must take its handler off the gold as it goes; otherwise the Earn below would call
  // into a destroyed object.
  shop->world.DestroyImmediate(&shop->manager->gameObject());
  EXPECT_TRUE(shop->gold->onResourceChanged.empty());
  shop->gold->Earn(5.0f);
  EXPECT_EQ(shop->gold->value, 55.0f);
}

TEST_F(UpgradeManagerTest, WithoutAnAdsServiceTheRewardedRequestIsAWarningOnly) {
  Launch launch;
  launch.gold = 0.0f;
  launch.withAds = false;
  auto shop = Start(launch);
  shop->world.Step();
  journal.clear();
  // A click that the money cannot pay for turns into an ad request, even with rewardedOnShortage
  // left off. With no service to answer, the stage and the journal stay as they were.
  shop->manager->OnUpgradeClicked(0);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_TRUE(shop->world.log().Contains(Engine::LogSeverity::Warning, "no advertisement service is registered"));
  EXPECT_EQ(shop->manager->States()[0].stage, 0);
}

}  // namespace
}  // namespace Zephlark::Orlimo::UpgradeSystem
