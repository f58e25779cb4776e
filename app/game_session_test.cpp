// A session boots the real game from the project's content: the splash hands over to the game
// scene, the first level loads, and the level tracker follows it to its completion.

#include "app/game_session.h"

#include <gmock/gmock.h>
#include <fstream>
#include <gtest/gtest.h>

#include "app/app_test_support.h"
#include "app/autoplayer.h"
#include "economy/upgrade_resource.h"
#include "framework/events/event_bus.h"
#include "framework/events/interface_bus.h"
#include "framework/parameters/game_parameter_table.h"
#include "framework/events/level_flow_events.h"
#include "framework/events/plinko_economy_events.h"
#include "game/grid/throwable_ball.h"
#include "game/plinko/plinko_ball.h"
#include "game/plinko/plinko_manager.h"
#include "game/plinko/plinko_sack.h"
#include "game/plinko/plinko_slot.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/camera.h"
#include "devtools/cheats/cheat_menu.h"
#include "devtools/cheats/cheat_menu_creator.h"
#include "devtools/cheats/toggle_cheat_button.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "devtools/cheats/player_cheats.h"
#include "devtools/debug/debug_menu_secret_trigger.h"
#include "devtools/devmode/dev_mode_options.h"
#include "engine/input/screen.h"
#include "framework/core/application_lifetime.h"
#include "game/doors/door.h"
#include "game/shooting/player_shooter_controller.h"
#include "levels/level_service_locator.h"
#include "levels/progression_manager.h"

namespace Zephlark::App {
namespace {

using ::testing::HasSubstr;

class GameSessionTest : public ::testing::Test {
 protected:
  Tests::TempFolder data;
  AppOptions options;
  std::unique_ptr<GameSession> session;

  GameSessionTest() {
    options.dataDir = data.Path().string();
    session = std::make_unique<GameSession>(options, nullptr);
  }
  Engine::World& World() { return session->world(); }
  // Steps until the first level has loaded (the splash takes a couple of seconds).
  void StepUntilLevelLoaded() {
    for (int i = 0; i < 600 && session->tracker().levels().empty(); ++i) World().Step();
  }
};

TEST_F(GameSessionTest, TheSplashHandsOverToTheGameSceneAndTheFirstLevelLoads) {
  std::string error;
  ASSERT_TRUE(session->Boot(&error)) << error;
  World().Step();
  ASSERT_NE(World().activeScene(), nullptr);
  EXPECT_EQ(World().activeScene()->name(), "Splash");
  StepUntilLevelLoaded();
  ASSERT_EQ(session->tracker().levels().size(), 1u);
  EXPECT_EQ(World().activeScene()->name(), "Game");
  const LevelRecord& level = session->tracker().levels()[0];
  EXPECT_EQ(level.number, 1);
  EXPECT_EQ(level.levelIndex, 0);
  EXPECT_NE(Engine::Camera::main(World()), nullptr) << "the game scene always has something to look through";
#ifndef NDEBUG
  EXPECT_NE(World().FindObjectOfType<Game::DebugMenuSecretTrigger>(), nullptr)
      << "a development build keeps the debug menu's trigger across the splash";
  EXPECT_NE(World().FindObjectOfType<Game::Cheats::CheatMenuCreator>(), nullptr);
  EXPECT_NE(World().FindObjectOfType<Game::Cheats::PlayerCheats>(), nullptr) << "on the level's character";
#endif
  EXPECT_EQ(session->Errors(), 0u);
  EXPECT_EQ(session->Warnings(), 0u);
}

TEST_F(GameSessionTest, ACompletedLevelIsSummarisedWithTheSavedMoney) {
  ASSERT_TRUE(session->Boot(nullptr));
  StepUntilLevelLoaded();
  std::vector<std::string> lines;
  session->tracker().onLevelFinished = [&](const LevelRecord& r) { lines.push_back(LevelTracker::SummaryLine(r)); };
  session->tracker().describeStats = [] { return std::string("balls thrown 12"); };
  // Paid as a money door pays: into the live resource's amount.
  for (auto* money : World().FindObjectsOfType<Orlimo::UpgradeSystem::UpgradeResource>()) {
    if (money->resourceName == LevelTracker::MoneyKey) money->value += 250.9f;
  }
  World().StepFrames(60);
  Orlimo::ProgressionManager::Instance().HandleLevelComplete(true);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(session->tracker().CompletedCount(), 1);
  EXPECT_THAT(lines[0], HasSubstr("level 1 (index 0): success in "));
  EXPECT_THAT(lines[0], HasSubstr("money 250 (+250), balls thrown 12"));
}

TEST_F(GameSessionTest, TheAutoplayerStartsTheLevelFromItsStartScreen) {
  ASSERT_TRUE(session->Boot(nullptr));
  StepUntilLevelLoaded();
  Autoplayer player(World(), 1);
  for (int i = 0; i < 60 && !session->tracker().levels()[0].started; ++i) {
    player.Update();
    World().Step();
  }
  EXPECT_TRUE(session->tracker().levels()[0].started) << player.lastAction();
  EXPECT_EQ(player.taps(), 1);
  EXPECT_EQ(player.lastAction(), "tap to play");
  // The publisher's analytics heard of the start, in the data folder.
  std::ifstream reports(data.Path() / "publisher_analytics.jsonl");
  std::string all((std::istreambuf_iterator<char>(reports)), std::istreambuf_iterator<char>());
  EXPECT_THAT(all, HasSubstr("\"event\":\"level_started\",\"level\":0")) << "with the virtual level index";
}

// What the money did during a level, heard from the game's own events and read from the store.
struct MoneyLedger {
  Engine::World& world;
  float caught = 0.0f;  // every catch on the board
  int catches = 0;
  float liveAtFinish = -1.0f, storedAtFinish = -1.0f;
  float liveAtMerge = -1.0f, storedAtMerge = -1.0f;

  explicit MoneyLedger(Engine::World& w) : world(w) {
    Orlimo::EventBus<Orlimo::FinishPassedEvent>::AddListener(FinishListener());
    Orlimo::EventBus<Orlimo::PlinkoMoneyChangedEvent>::AddListener(CatchListener());
    Orlimo::EventBus<Orlimo::MergeStateStartedEvent>::AddListener(MergeListener());
  }
  ~MoneyLedger() {
    Orlimo::EventBus<Orlimo::FinishPassedEvent>::RemoveListener(FinishListener());
    Orlimo::EventBus<Orlimo::PlinkoMoneyChangedEvent>::RemoveListener(CatchListener());
    Orlimo::EventBus<Orlimo::MergeStateStartedEvent>::RemoveListener(MergeListener());
  }
  float Live() const {
    const auto* money = LevelTracker::FindMoney(world);
    return money ? money->value : -1.0f;
  }
  float Stored() const { return world.preferences().GetFloat(LevelTracker::MoneyKey, 0.0f); }

  // Before the finish pays its 100.
  void OnFinish(Orlimo::EventSender, const Orlimo::FinishPassedEvent&) {
    liveAtFinish = Live();
    storedAtFinish = Stored();
  }
  void OnCatch(Orlimo::EventSender, const Orlimo::PlinkoMoneyChangedEvent& e) {
    caught += e.collectedMoney;
    ++catches;
  }
  // Read at the end of the frame the merge state began in, once every listener had it.
  bool mergeStarted = false;
  void OnMerge(Orlimo::EventSender, const Orlimo::MergeStateStartedEvent&) { mergeStarted = true; }
  // The level's balls, thrown and plinko, on the track and on the board, as the merge state began.
  std::vector<Engine::Handle<Engine::GameObject>> balls;
  void AfterFrame() {
    if (mergeStarted && liveAtMerge < 0.0f) {
      liveAtMerge = Live();
      storedAtMerge = Stored();
      for (auto* ball : world.FindObjectsOfType<Game::ThrowableBall>(true)) balls.emplace_back(ball->gameObject());
      for (auto* ball : world.FindObjectsOfType<Game::PlinkoBall>(true)) balls.emplace_back(ball->gameObject());
    }
  }
  Orlimo::EventListener<Orlimo::FinishPassedEvent> FinishListener() {
    return Orlimo::EventListener<Orlimo::FinishPassedEvent>::Of<&MoneyLedger::OnFinish>(this);
  }
  Orlimo::EventListener<Orlimo::PlinkoMoneyChangedEvent> CatchListener() {
    return Orlimo::EventListener<Orlimo::PlinkoMoneyChangedEvent>::Of<&MoneyLedger::OnCatch>(this);
  }
  Orlimo::EventListener<Orlimo::MergeStateStartedEvent> MergeListener() {
    return Orlimo::EventListener<Orlimo::MergeStateStartedEvent>::Of<&MoneyLedger::OnMerge>(this);
  }
};

// A fresh player's first level, played only through the autoplayer's finger: the tap to play, the
// steering, the free sack and the ones after it bought, the drags that merge them, NEXT. The money is
// checked against the level's money flow: the run's own money, the finish line's 100, the
// board's catches earned and saved at the merge state (not before), the sacks' prices spent.
TEST_F(GameSessionTest, AWholeLevelPlaysThroughTheFingerAndPaysAsTheMoneyFlowSays) {
  ASSERT_TRUE(session->Boot(nullptr));
  StepUntilLevelLoaded();
  Autoplayer player(World(), 1);
  MoneyLedger ledger(World());
  float spent = 0.0f;
  std::vector<std::string> purchases;
  int sackPriceStep = 0;
  for (int frame = 0; frame < 6000 && session->tracker().CompletedCount() < 1; ++frame) {
    const int bought = player.purchases();
    player.Update();
    if (player.purchases() > bought) {
      purchases.push_back(player.lastAction());
      spent += std::stof(player.lastAction().substr(player.lastAction().rfind(' ') + 1));
    }
    if (const auto* board = World().FindObjectOfType<Game::PlinkoManager>()) sackPriceStep = board->costForEachSack;
    World().Step();
    ledger.AfterFrame();
  }
  ASSERT_EQ(session->tracker().CompletedCount(), 1) << player.lastAction();
  // The sacks come at the board's prices: free, then one step dearer each, until the money runs short.
  const int step = sackPriceStep;
  ASSERT_GT(step, 0);
  const int bought = static_cast<int>(purchases.size());
  ASSERT_GE(bought, 2) << "the free sack and at least one paid for";
  for (int i = 0; i < bought; ++i) EXPECT_EQ(purchases[i], "buy sack for " + std::to_string(i * step));
  EXPECT_FLOAT_EQ(spent, static_cast<float>(step * bought * (bought - 1) / 2));
  EXPECT_GE(player.merges(), 1);

  ASSERT_GE(ledger.liveAtFinish, 0.0f) << "the finish line was passed";
  EXPECT_EQ(ledger.storedAtFinish, 0.0f) << "nothing of the run is saved before the merge state";
  EXPECT_GT(ledger.catches, Game::PlinkoManager::ExtraBallsOnStart)
      << "the board's start balls and the track balls the character collected after the grinder";
  const float paidIn = ledger.liveAtFinish + 100.0f + std::trunc(ledger.caught);
  EXPECT_FLOAT_EQ(ledger.liveAtMerge, paidIn);
  EXPECT_FLOAT_EQ(ledger.storedAtMerge, paidIn) << "saved at the merge state";
  const LevelRecord& level = session->tracker().levels()[0];
  EXPECT_FLOAT_EQ(level.moneyAtEnd, paidIn - spent);
  EXPECT_FLOAT_EQ(ledger.Stored(), paidIn - spent) << "the shop's spending is saved too";

  // The purchases and merges are stored: the slots' sacks hold at least every sack bought (a level-L sack is
  // 2^L first-level ones merged), and the money left could not pay for the next one.
  Engine::PreferenceStore& prefs = World().preferences();
  EXPECT_EQ(prefs.GetInt(Game::PlinkoManager::BoughtSackAmountKey, -9), bought);
  EXPECT_LT(paidIn - spent, static_cast<float>(step * bought));
  std::vector<int> stored;
  int merged = 0;
  for (int slot = 0; slot < 2; ++slot) {
    const int level = prefs.GetInt(Game::PlinkoSlot::KeyFor(slot), -9);
    ASSERT_GE(level, -1);
    if (level >= 0) {
      stored.push_back(level);
      merged += 1 << level;
    }
  }
  EXPECT_GE(merged, bought) << "a purchase with both slots full raises the lowest sack, which only adds";
  // NEXT loaded level 2, whose board holds those sacks again.
  for (int i = 0; i < 10 && session->tracker().levels().size() < 2; ++i) World().Step();
  World().Step();
  std::vector<int> sacks;
  for (auto* sack : World().FindObjectsOfType<Game::PlinkoSack>()) sacks.push_back(sack->Level());
  EXPECT_THAT(sacks, ::testing::UnorderedElementsAreArray(stored));
  ASSERT_FALSE(ledger.balls.empty());
  const auto left = std::count_if(ledger.balls.begin(), ledger.balls.end(), [](const auto& b) { return b.Get() != nullptr; });
  EXPECT_EQ(left, 0) << "of " << ledger.balls.size() << " balls of the last level";
  EXPECT_EQ(session->Errors(), 0u);
}

#ifndef NDEBUG
// A finger that taps once per call: pressed on one frame, lifted on the next.
void Tap(Engine::World& world, glm::vec2 at) {
  world.Service<Engine::Input>().QueuePointerDown(0, at);
  world.Step();
  world.Service<Engine::Input>().QueuePointerUp(0, at);
  world.Step();
}

glm::vec2 CentreOf(Engine::GameObject& menu, const char* path) {
  Engine::Transform* found = menu.transform().Find(path);
  if (!found) ADD_FAILURE() << "no " << path << " in the cheat menu";
  auto* rect = found ? found->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
  return rect ? rect->ScreenRect().center() : glm::vec2(-1.0f);
}

std::string CaptionOf(Engine::GameObject& menu, const char* path) {
  Engine::Transform* found = menu.transform().Find(path);
  auto* text = found ? found->gameObject().GetComponentInChildren<Engine::Text>() : nullptr;
  return text ? text->text : "";
}

// A tester's way in, through the finger only: five quick taps in the bottom-left corner of a
// development build open the cheat menu; its money input pays into the saved money, its ad switch
// turns interstitials off in the store (a relaunch still has them off), and its level jumper
// records the level as won and loads the next one, closing the menu.
TEST_F(GameSessionTest, ATesterOpensTheCheatMenuByTheCornerTapsAndUsesOnePanelOfEachKind) {
  ASSERT_TRUE(session->Boot(nullptr));
  StepUntilLevelLoaded();
  World().StepFrames(2);
  for (int i = 0; i < 5; ++i) Tap(World(), {6.0f, 6.0f});
  auto* menu = World().FindObjectOfType<Game::Cheats::CheatMenu>();
  ASSERT_NE(menu, nullptr) << "the build's version is the one the game parameters allow";
  Engine::GameObject& root = menu->gameObject();
  EXPECT_TRUE(menu->IsMenuOpen());
  EXPECT_EQ(World().time().timeScale(), 0.0f) << "the game pauses under the menu";

  const float before = LevelTracker::FindMoney(World())->value;
  Tap(World(), CentreOf(root, "Money/EarningInput"));
  World().Service<Engine::Input>().QueueText("250");
  World().Step();
  Tap(World(), CentreOf(root, "Money/EarnButton"));
  EXPECT_FLOAT_EQ(LevelTracker::FindMoney(World())->value, before + 250.0f);

  EXPECT_EQ(CaptionOf(root, "AdSwitches/InterstitialSwitch"), "INT ADS ON");
  Tap(World(), CentreOf(root, "AdSwitches/InterstitialSwitch"));
  EXPECT_EQ(CaptionOf(root, "AdSwitches/InterstitialSwitch"), "INT ADS OFF");
  EXPECT_EQ(World().preferences().GetInt("int_ad_enabled", -1), 0);
  EXPECT_EQ(World().preferences().GetInt("rw_ad_enabled", 1), 1) << "the other switches are left alone";

  Tap(World(), CentreOf(root, "LevelJumper/NextLevelButton"));
  for (int i = 0; i < 60 && session->tracker().levels().size() < 2; ++i) World().Step();
  Orlimo::ILevelLoader& loader = *Orlimo::LevelServiceLocator::Instance().ActiveLoader();
  EXPECT_EQ(loader.CurrentLevelIndex(), 1);
  EXPECT_EQ(loader.VirtualCurrentLevelIndex(), 1) << "level 1 counted as won";
  EXPECT_FALSE(menu->IsMenuOpen()) << "a level jump closes the menu";
  EXPECT_EQ(World().time().timeScale(), 1.0f);
  EXPECT_EQ(session->Errors(), 0u);

  // A relaunch reads the stored switch back through the game's parameter table.
  session.reset();
  session = std::make_unique<GameSession>(options, nullptr);
  ASSERT_TRUE(session->Boot(nullptr));
  StepUntilLevelLoaded();
  auto* table = Orlimo::InterfaceBus<Orlimo::GameParameterTable>::Get();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(std::any_cast<int>(table->GetValue("int_ad_enabled", 1)), 0);
  EXPECT_EQ(std::any_cast<int>(table->GetValue("banner_ad_enabled", 0)), 1);
}
TEST_F(GameSessionTest, FiveQuickTapsInTheTopRightCornerShowTheDeveloperPanel) {
  ASSERT_TRUE(session->Boot(nullptr));
  StepUntilLevelLoaded();
  World().StepFrames(2);
  auto* options = World().FindObjectOfType<Orlimo::DevModeSystem::DevModeOptions>();
  ASSERT_NE(options, nullptr) << "the game scene holds the developer panel";
  Engine::Transform* panel = options->transform().Find("DevModePanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->gameObject().activeInHierarchy());
  const Engine::Screen& screen = World().Service<Engine::Screen>();
  const glm::vec2 corner{screen.width() - 6.0f, screen.height() - 6.0f};
  for (int i = 0; i < 4; ++i) Tap(World(), corner);
  EXPECT_FALSE(panel->gameObject().activeInHierarchy()) << "four taps are not enough";
  Tap(World(), corner);
  EXPECT_TRUE(panel->gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(options->GetValue("exampleTuning"), 1.0f) << "the content's default";
}
#endif

// Seen from a component torn down with the world.
class QuitWitness final : public Engine::Behaviour {
 public:
  bool* sawQuitting = nullptr;
  void OnDestroyed() override { *sawQuitting = Orlimo::ApplicationLifetime::IsQuitting(); }
};

TEST_F(GameSessionTest, TheApplicationSaysItIsQuittingBeforeItsWorldEnds) {
  ASSERT_TRUE(session->Boot(nullptr));
  StepUntilLevelLoaded();
  bool sawQuitting = false;
  World().CreateGameObject("Witness").AddComponent<QuitWitness>().sawQuitting = &sawQuitting;
  World().Step();
  EXPECT_FALSE(Orlimo::ApplicationLifetime::IsQuitting());
  session.reset();
  EXPECT_TRUE(sawQuitting) << "so nothing torn down makes a singleton afresh";
  EXPECT_FALSE(Orlimo::ApplicationLifetime::IsQuitting()) << "cleared for the next session in this process";
}

TEST_F(GameSessionTest, EveryLevelOfTheDatabaseBuildsCleanly) {
  ASSERT_TRUE(session->Boot(nullptr));
  StepUntilLevelLoaded();
  Orlimo::ILevelLoader& loader = *Orlimo::LevelServiceLocator::Instance().ActiveLoader();
  const int count = Orlimo::LevelServiceLocator::Instance().ActiveDatabase()->LevelCount();
  EXPECT_GE(count, 3);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    loader.LoadLevelWithIndex(i);
    World().StepFrames(3);
    EXPECT_EQ(loader.CurrentLevelIndex(), i);
    EXPECT_FALSE(World().FindObjectsOfType<Game::Door>().empty()) << "every level has doors to run through";
    EXPECT_NE(World().FindObjectOfType<Game::PlayerShooterController>(), nullptr);
  }
  EXPECT_EQ(session->Errors(), 0u);
  EXPECT_EQ(session->Warnings(), 0u) << "a level replacing another builds cleanly too";
}

TEST_F(GameSessionTest, ContentThatDoesNotBootIsReportedNotThrown) {
  Tests::TempFolder assets;
  Tests::CopyContent(assets.Path());
  std::filesystem::remove(assets.Path() / "ModuleRegistry.json");
  options.assetsDir = assets.Path().string();
  GameSession broken(options, nullptr);
  session.reset();
  std::string error;
  EXPECT_FALSE(broken.Boot(&error));
  EXPECT_THAT(error, HasSubstr("ModuleRegistry"));
  EXPECT_EQ(broken.Errors(), 1u);
}

}  // namespace
}  // namespace Zephlark::App
