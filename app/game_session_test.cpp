// A session boots the real game from the project's content: the splash hands over to the game
// scene, the first level loads, and the level tracker follows it to its completion.

#include "app/game_session.h"

#include <gmock/gmock.h>
#include <fstream>
#include <gtest/gtest.h>

#include "app/app_test_support.h"
#include "app/autoplayer.h"
#include "economy/upgrade_resource.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/camera.h"
#include "devtools/cheats/cheat_menu_creator.h"
#include "devtools/cheats/player_cheats.h"
#include "devtools/debug/debug_menu_secret_trigger.h"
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
  // The next level's grid makes its depth pools while the last level's still stand (it goes at the
  // end of the frame), which the pool manager reports; every other warning is a fault here.
  const size_t poolWarnings = World().log().Count(Engine::LogSeverity::Warning, "PoolManager: a second pool of");
  EXPECT_EQ(session->Warnings() - poolWarnings, 0u);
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
