// A session boots the real game from the project's content: the splash hands over to the game
// scene, the first level loads, and the level tracker follows it to its completion.

#include "app/game_session.h"

#include <gmock/gmock.h>
#include <fstream>
#include <map>
#include <optional>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/app_test_support.h"
#include "app/autoplayer.h"
#include "economy/upgrade_resource.h"
#include "framework/events/event_bus.h"
#include "framework/events/interface_bus.h"
#include "framework/parameters/game_parameter_table.h"
#include "framework/events/level_flow_events.h"
#include "framework/events/plinko_economy_events.h"
#include "game/grid/grid_manager.h"
#include "game/grid/throwable_ball.h"
#include "game/plinko/plinko_ball.h"
#include "game/plinko/plinko_ball_pool.h"
#include "game/plinko/plinko_manager.h"
#include "game/plinko/plinko_sack.h"
#include "game/plinko/plinko_slot.h"
#include "game/runner/ball_warm_up.h"
#include "game/runner/player_queue_controller.h"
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
#include "engine/standins/floating_numbers.h"
#include "framework/core/application_lifetime.h"
#include "game/doors/door.h"
#include "game/doors/door_data.h"
#include "game/doors/door_pass_feedback.h"
#include "game/flow/hole_hint.h"
#include "game/flow/level_earnings_view.h"
#include "game/flow/run_stats_view.h"
#include "game/flow/steer_hint.h"
#include "game/plinko/plinko_merge_tutorial.h"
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
  // Lets the autoplayer tap for up to a second, until the first level has started.
  void PlayUntilTheLevelStarts(Autoplayer& player) {
    for (int i = 0; i < 60 && !session->tracker().levels()[0].started; ++i) {
      player.Update();
      World().Step();
    }
  }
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

// The splash screen builds the first level's grid ahead, a part every frame; the level's grid
// takes it over when the level loads, whole from that frame on, and nothing of the warm-up stays.
TEST_F(GameSessionTest, TheFirstLevelsGridIsBuiltWhileTheSplashShows) {
  std::string error;
  ASSERT_TRUE(session->Boot(&error)) << error;
  const auto grids = [&] { return World().FindObjectsOfType<Game::GridManager>(true); };
  int splashFrames = 0, framesBuilding = 0;
  bool builtBeforeTheLevel = false;
  size_t mostObjectsInAFrame = 0;
  for (int i = 0; i < 600 && session->tracker().levels().empty(); ++i) {
    const size_t before = World().ObjectCount();
    World().Step();
    if (session->tracker().levels().empty()) {
      mostObjectsInAFrame = std::max(mostObjectsInAFrame, World().ObjectCount() - std::min(before, World().ObjectCount()));
      ++splashFrames;
      const auto found = grids();
      ASSERT_EQ(found.size(), 1u) << "frame " << i;
      EXPECT_EQ(Orlimo::InterfaceBus<Game::GridManager>::Get(), nullptr) << "nothing digs into the warm-up";
      builtBeforeTheLevel = found[0]->IsBuilt();
      if (!builtBeforeTheLevel) ++framesBuilding;
    }
  }
  ASSERT_EQ(session->tracker().levels().size(), 1u);
  EXPECT_TRUE(builtBeforeTheLevel) << "the splash screen was over before the grid";
  EXPECT_GT(framesBuilding, 5) << "the grid was built in a few big frames";
  EXPECT_LT(mostObjectsInAFrame, 10000u);
  Game::GridManager* level = Orlimo::InterfaceBus<Game::GridManager>::Get();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->IsBuilt()) << "the level's grid is whole from its load";
  World().Step();
  EXPECT_EQ(grids().size(), 1u) << "the warm-up went once taken over";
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
  PlayUntilTheLevelStarts(player);
  EXPECT_TRUE(session->tracker().levels()[0].started) << player.lastAction();
  EXPECT_EQ(player.taps(), 1);
  EXPECT_EQ(player.lastAction(), "tap to play");
  // The publisher's analytics heard of the start, in the data folder.
  std::ifstream reports(data.Path() / "publisher_analytics.jsonl");
  std::string all((std::istreambuf_iterator<char>(reports)), std::istreambuf_iterator<char>());
  EXPECT_THAT(all, HasSubstr("\"event\":\"level_started\",\"level\":0")) << "with the virtual level index";
}

// A player who puts a finger down on the start screen and drags sideways: that one gesture starts
// the level and steers, the steering hint goes once the character has moved, and the run's end takes
// the hint away (it never shows on the board). Mouse and touch pointers alike, at a desktop's and a
// phone's density (a phone's short drag is many pixels).
TEST_F(GameSessionTest, TheFingerThatStartsTheLevelSteersInTheSameDrag) {
  struct Case {
    int pointerId;
    float dpi;
  };
  for (const Case c : {Case{0, 0.0f}, Case{2, 480.0f}}) {
    SCOPED_TRACE(::testing::Message() << "pointer " << c.pointerId << ", dpi " << c.dpi);
    Tests::TempFolder fresh;  // a new player: steering not learned yet
    AppOptions newPlayer = options;
    newPlayer.dataDir = fresh.Path().string();
    session = std::make_unique<GameSession>(newPlayer, nullptr);
    ASSERT_TRUE(session->Boot(nullptr));
    StepUntilLevelLoaded();
    ASSERT_EQ(session->tracker().levels().size(), 1u);
    if (c.dpi > 0.0f) World().Service<Engine::Screen>().SetReportedDpi(c.dpi);
    World().StepFrames(5);
    ASSERT_FALSE(session->tracker().levels()[0].started);
    const auto* character = Orlimo::InterfaceBus<Engine::Transform>::Get();
    ASSERT_NE(character, nullptr);
    const float startX = character->position().x;
    auto* hint = World().FindObjectOfType<Game::SteerHint>(true);
    ASSERT_NE(hint, nullptr);

    Engine::Input& input = World().Service<Engine::Input>();
    const Engine::Screen& screen = World().Service<Engine::Screen>();
    const glm::vec2 from{screen.width() * 0.4f, screen.height() * 0.3f};
    // A third of an inch to the right, a frame per move.
    const float travel = screen.dpi() / 3.0f;
    input.QueuePointerDown(c.pointerId, from);
    World().Step();
    EXPECT_TRUE(session->tracker().levels()[0].started) << "the press starts the level";
    EXPECT_TRUE(hint->IsShown()) << "the hint shows as the run begins";
    for (int i = 1; i <= 10; ++i) {
      input.QueuePointerMove(c.pointerId, from + glm::vec2(travel * static_cast<float>(i) / 10.0f, 0.0f));
      World().Step();
    }
    World().StepFrames(30);
    EXPECT_GT(character->position().x, startX + 0.3f) << "the same drag steered right";
    EXPECT_FALSE(hint->IsShown()) << "the hint goes once the player has steered";
    input.QueuePointerUp(c.pointerId, from + glm::vec2(travel, 0.0f));
    World().Step();
    EXPECT_EQ(session->Errors(), 0u);
    session.reset();  // before its data folder goes
  }
}

TEST_F(GameSessionTest, TheSteeringHintLeavesWithTheRunAndNeverShowsOnTheBoard) {
  ASSERT_TRUE(session->Boot(nullptr));
  StepUntilLevelLoaded();
  Autoplayer player(World(), 1);
  PlayUntilTheLevelStarts(player);
  ASSERT_TRUE(session->tracker().levels()[0].started);
  World().StepFrames(5);
  auto* hint = World().FindObjectOfType<Game::SteerHint>(true);
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->IsShown()) << "a tap without a drag has not steered yet";
  // The finish line ends the running: nothing steers from here to the board.
  Orlimo::EventBus<Orlimo::FinishPassedEvent>::Emit(nullptr, Orlimo::FinishPassedEvent{});
  World().Step();
  EXPECT_FALSE(hint->IsShown());
  EXPECT_EQ(World().preferences().GetInt(Game::SteerHint::SteeredKey, 0), 0) << "not learned: the next level shows it again";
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

// What a newcomer is shown during a level, checked frame by frame: the steering hint, the pop-up
// and the stats change of every door passed, the merge hand's slide between the two sacks, and
// the success screen's sum of the level's earnings.
struct CueWatcher {
  Engine::World& world;
  const Autoplayer& player;

  // Steering hint: shown before the first drag, gone (for good) once the finger has steered.
  int hintFramesBeforeSteer = 0;
  int hintFramesAfterSteer = 0;
  int framesSinceSteer = -1;

  // Doors: what each passed door's pop-up said, and the doors passed at each place on the track.
  struct Passed {
    std::string header;
    float amount = 0.0f;
    float z = 0.0f;
    bool popupShown = false;
  };
  std::vector<Passed> passed;
  std::vector<Engine::Handle<Game::DoorPassFeedback>> doors;
  std::map<std::string, int> expectedChanges;  // by stat header, doors that changed it

  // Merge hand: frames it slid, how far its slide ends were from the sacks on the screen, and
  // how far along it went.
  int slideFrames = 0;
  float worstEndError = 0.0f;
  float worstOffPath = 0.0f;
  float leastProgress = 1.0f, mostProgress = 0.0f;

  CueWatcher(Engine::World& w, const Autoplayer& p) : world(w), player(p) {
    for (auto* door : world.FindObjectsOfType<Game::DoorPassFeedback>()) doors.emplace_back(door);
  }

  void AfterFrame() {
    WatchHint();
    WatchDoors();
    WatchMergeHand();
  }

  // Looked up once (the walk over the world's objects is too slow for every frame).
  template <class T>
  static T* Cached(Engine::World& world, Engine::Handle<T>& handle) {
    if (!handle.Get()) {
      if (T* found = world.FindObjectOfType<T>(true)) handle = Engine::Handle<T>(found);
    }
    return handle.Get();
  }
  Engine::Handle<Game::SteerHint> hintHandle;
  Engine::Handle<Game::HoleHint> holeHintHandle;
  int holeHintFrames = 0;
  Engine::Handle<Game::PlinkoMergeTutorial> tutorialHandle;

  // The finger has steered once the character has moved sideways from where it stood.
  std::optional<float> startX;
  void WatchHint() {
    const auto* hint = Cached(world, hintHandle);
    const bool shown = hint && hint->IsShown();
    if (const Engine::Transform* character = Orlimo::InterfaceBus<Engine::Transform>::Get()) {
      const float x = character->position().x;
      if (!startX) startX = x;
      if (framesSinceSteer < 0 && player.steers() > 0 && std::fabs(x - *startX) > 0.3f) framesSinceSteer = 0;
    }
    if (framesSinceSteer >= 0) ++framesSinceSteer;
    if (shown && framesSinceSteer < 0) ++hintFramesBeforeSteer;
    // The drag that moved the character counts as steering within a few frames.
    if (shown && framesSinceSteer > 30) ++hintFramesAfterSteer;
    if (const auto* holes = Cached(world, holeHintHandle); holes && holes->IsShown()) ++holeHintFrames;
  }

  void WatchDoors() {
    for (auto& handle : doors) {
      Game::DoorPassFeedback* feedback = handle.Get();
      if (!feedback || !feedback->passed()) continue;
      const Game::Door* door = feedback->GetComponent<Game::Door>();
      Passed p;
      p.header = door->doorData->header;
      p.amount = Game::DoorPassFeedback::PassAmount(*door->doorData, door->initialValue);
      p.z = feedback->transform().position().z;
      for (auto* popup : world.FindObjectsOfType<Engine::FloatingNumberPopup>()) {
        if (popup->label() && popup->label()->text == feedback->lastText()) p.popupShown = true;
      }
      EXPECT_EQ(feedback->lastText(), Game::DoorPassFeedback::PassText(*door->doorData, door->initialValue));
      if (p.amount != 0.0f) ++expectedChanges[p.header];
      passed.push_back(p);
      handle = {};  // seen; the door goes away after its punch
    }
  }

  void WatchMergeHand() {
    const auto* tutorial = Cached(world, tutorialHandle);
    const auto* manager = Game::PlinkoManager::Instance();
    const Engine::Camera* camera = Engine::Camera::main(world);
    if (!tutorial || !manager || !camera || !tutorial->IsMergeTutorialPlaying()) return;
    const std::vector<Game::PlinkoSack*> sacks = manager->GetActiveSacks();
    if (sacks.size() != 2) return;
    ++slideFrames;
    // The canvas is the screen at 720 x 1280: one unit is one pixel.
    const glm::vec2 offset(tutorial->_mergeOffset);
    const glm::vec2 from = glm::vec2(camera->WorldToScreenPoint(sacks[0]->transform().position())) + offset;
    const glm::vec2 to = glm::vec2(camera->WorldToScreenPoint(sacks[1]->transform().position())) + offset;
    worstEndError = std::max({worstEndError, glm::distance(tutorial->MergeFrom(), from),
                              glm::distance(tutorial->MergeTo(), to)});
    const glm::vec2 hand(tutorial->tutorialHandSprite.Get()->localPosition());
    const glm::vec2 path = to - from;
    const float along = glm::dot(hand - from, path) / std::max(glm::dot(path, path), 1e-6f);
    worstOffPath = std::max(worstOffPath, glm::distance(hand, from + path * std::clamp(along, 0.0f, 1.0f)));
    leastProgress = std::min(leastProgress, along);
    mostProgress = std::max(mostProgress, along);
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
  CueWatcher cues(World(), player);
  std::optional<Game::LevelEarnings> earnings;
  std::vector<int> statChanges;  // by stat, as the merge state began
  Engine::Handle<Game::LevelEarningsView> earningsView;
  float spent = 0.0f;
  std::vector<std::string> purchases;
  int sackPriceStep = 0;
  std::string hintOnceBought;  // the buy-a-sack line, read as the second sack is bought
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
    cues.AfterFrame();
    if (const auto* view = CueWatcher::Cached(World(), earningsView);
        view && earnings && hintOnceBought.empty() && player.purchases() >= 2 && view->sackHintText.Get()) {
      hintOnceBought = view->sackHintText.Get()->gameObject().activeInHierarchy() ? view->sackHintText.Get()->text : "(hidden)";
    }
    if (const auto* view = CueWatcher::Cached(World(), earningsView); view && view->summed() && !earnings) {
      earnings = view->earnings();
      // A fresh player has no sack on the first board: the screen says why the board paid little.
      ASSERT_NE(view->sackHintText.Get(), nullptr);
      EXPECT_TRUE(earnings->noSack);
      EXPECT_TRUE(view->sackHintText.Get()->gameObject().activeInHierarchy()) << "the buy-a-sack hint is shown";
      EXPECT_EQ(view->sackHintText.Get()->text, Game::LevelEarningsView::NoSackHint);
      EXPECT_EQ(view->runText.Get()->text, fmt::format("+{}", static_cast<int>(earnings->run)));
      EXPECT_EQ(view->totalText.Get()->text, fmt::format("+{}", static_cast<int>(earnings->total)));
      EXPECT_TRUE(view->CoinsFlying()) << "coins fly to the counter as the sum shows";
      if (const auto* stats = World().FindObjectOfType<Game::RunStatsView>(true)) {
        for (int stat = 0; stat < Game::RunStatsView::StatCount; ++stat) {
          statChanges.push_back(stats->changes(static_cast<Game::RunStatsView::Stat>(stat)));
        }
      }
    }
  }
  ASSERT_EQ(session->tracker().CompletedCount(), 1) << player.lastAction();
  // Once the advice was taken the line says so, instead of asking for a sack that stands there.
  EXPECT_EQ(hintOnceBought, Game::LevelEarningsView::SackBoughtHint);

  // The steering hint taught the drag, then went away once the finger had steered.
  EXPECT_GT(cues.hintFramesBeforeSteer, 0) << "shown after the tap, before the first drag";
  EXPECT_EQ(cues.hintFramesAfterSteer, 0) << "and never again after it";
  EXPECT_EQ(World().preferences().GetInt(Game::SteerHint::SteeredKey, 0), 1) << "the save remembers it";
  // The first holes came with their one-line hint, for a few seconds.
  EXPECT_GT(cues.holeHintFrames, 60);
  EXPECT_LE(cues.holeHintFrames, static_cast<int>(Game::HoleHint::ShowSeconds * 60.0f) + 1);

  // Every door passed said what it gave, and the stats column showed each change; where doors
  // stand side by side the character passed only one of them.
  ASSERT_GE(cues.passed.size(), 2u);
  for (size_t i = 1; i < cues.passed.size(); ++i) {
    EXPECT_NE(cues.passed[i].z, cues.passed[i - 1].z) << "never two doors at one place on the track";
  }
  for (const auto& p : cues.passed) EXPECT_TRUE(p.popupShown) << p.header;
  ASSERT_EQ(statChanges.size(), 3u) << "read as the merge state began";
  const std::pair<const char*, Game::RunStatsView::Stat> statOf[] = {
      {"Power", Game::RunStatsView::Power}, {"Fire Rate", Game::RunStatsView::FireRate},
      {"Distance", Game::RunStatsView::Distance}};
  for (const auto& [header, stat] : statOf) {
    EXPECT_EQ(statChanges[stat], cues.expectedChanges[header]) << header;
  }

  // The merge hand slid between the two sacks where they were on the screen.
  EXPECT_GT(cues.slideFrames, 10);
  // Within a few pixels: the hand is placed at the tweens' stage, a frame behind a camera that is
  // still swinging to the success view (a camera mix-up puts it hundreds of pixels away).
  EXPECT_LT(cues.worstEndError, 6.0f) << "the slide's ends are the sacks' screen points";
  EXPECT_LT(cues.worstOffPath, 6.0f) << "the hand stays on the way from one sack to the other";
  EXPECT_LT(cues.leastProgress, 0.2f);
  EXPECT_GT(cues.mostProgress, cues.leastProgress + 0.2f) << "it slides, it does not stand still";

  // The success screen summed up what the level earned, and its parts add up to the money gained.
  ASSERT_TRUE(earnings.has_value());
  EXPECT_FLOAT_EQ(earnings->finish, 100.0f);
  EXPECT_FLOAT_EQ(earnings->board, std::trunc(ledger.caught));
  EXPECT_FLOAT_EQ(earnings->run, ledger.liveAtFinish);
  EXPECT_FLOAT_EQ(earnings->total, ledger.liveAtMerge) << "a fresh player starts at 0";
  EXPECT_FLOAT_EQ(earnings->run + earnings->finish + earnings->board, earnings->total);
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
  // 2^L first-level ones merged), and the shopping stopped because the money left could not pay for the
  // next one or no slot was free for it (both hold sacks of different levels, which do not merge).
  Engine::PreferenceStore& prefs = World().preferences();
  EXPECT_EQ(prefs.GetInt(Game::PlinkoManager::BoughtSackAmountKey, -9), bought);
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
  const bool noFreeSlot = stored.size() == 2 && stored[0] != stored[1];
  EXPECT_TRUE(paidIn - spent < static_cast<float>(step * bought) || noFreeSlot)
      << paidIn - spent << " left for a sack of " << step * bought << " with a free slot";
  // NEXT loaded level 2 once the success screen had faded out; its board holds those sacks again.
  for (int i = 0; i < 60 && session->tracker().levels().size() < 2; ++i) World().Step();
  World().Step();
  std::vector<int> sacks;
  for (auto* sack : World().FindObjectsOfType<Game::PlinkoSack>()) sacks.push_back(sack->Level());
  EXPECT_THAT(sacks, ::testing::UnorderedElementsAreArray(stored));
  ASSERT_FALSE(ledger.balls.empty());
  // They are the session's pools: thrown balls kept for reuse, moved into level 2 (or still
  // waiting where the warm-up built them), and plinko balls back in theirs, out of play. Nothing of
  // level 1 lies around, and nothing was thrown away to be built again.
  const auto* queue2 = World().FindObjectOfType<Game::PlayerQueueController>();
  ASSERT_NE(queue2, nullptr);
  const Engine::Transform* level2 = queue2->transform().root();
  const auto* warmUp = World().FindObjectOfType<Game::BallWarmUp>(true);
  const Engine::Transform* shelf = warmUp ? &warmUp->transform() : nullptr;
  auto& plinkoPool = World().Service<Game::PlinkoBallPool>();
  for (const auto& handle : ledger.balls) {
    const Engine::GameObject* go = handle.Get();
    ASSERT_NE(go, nullptr) << "kept for the session";
    if (const auto* ball = go->GetComponent<Game::ThrowableBall>()) {
      EXPECT_TRUE(go->transform().root() == level2 || go->transform().root() == shelf) << go->name();
      EXPECT_TRUE(ball->returnsToPool);
      continue;
    }
    const auto* plinko = go->GetComponent<Game::PlinkoBall>();
    ASSERT_NE(plinko, nullptr);
    EXPECT_TRUE(plinkoPool.Owns(*plinko)) << go->name();
    // Level 2's board may have taken one for its first balls already.
    EXPECT_TRUE(!go->activeInHierarchy() || go->transform().root() == level2) << go->name() << " out of play";
  }

  // Level 2's board has those sacks to catch with: its success screen gives no buy-a-sack hint.
  Engine::Handle<Game::LevelEarningsView> secondView;
  const Game::LevelEarningsView* second = nullptr;
  for (int frame = 0; frame < 8000 && !(second && second->summed()); ++frame) {
    player.Update();
    World().Step();
    second = CueWatcher::Cached(World(), secondView);
  }
  ASSERT_TRUE(second && second->summed()) << "level 2 reached its merge state";
  EXPECT_FALSE(second->earnings().noSack);
  ASSERT_NE(second->sackHintText.Get(), nullptr);
  EXPECT_FALSE(second->sackHintText.Get()->gameObject().activeSelf());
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
