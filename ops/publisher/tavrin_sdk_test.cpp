// The publisher bridge over a real level run: object-template levels loaded by the loader, the
// preference file in a temporary data folder, and the SDKs' JSON-lines reports read back from it.

#include "ops/publisher/tavrin_sdk.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/prefs_test_support.h"
#include "engine/standins/publisher_ads.h"
#include "engine/standins/publisher_analytics.h"
#include "framework/events/event_bus.h"
#include "levels/prefab_test_run.h"

namespace Zephlark::Game {
namespace {

using Engine::LogSeverity;
using Orlimo::EventBus;
using Orlimo::LevelStartEvent;
using Orlimo::NextLevelRequestedEvent;
using Orlimo::LevelTests::PrefabRun;
using Orlimo::LevelTests::PrefabRunConfig;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

// "event level" for analytics lines, "event" alone for the others.
std::vector<std::string> ReadReport(const fs::path& file) {
  // A file that cannot be opened gives an empty list, so an expectation of no reports holds
  // whether the file is empty or absent.
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // Parsing throws on a malformed line, and at() on a missing "event", so a damaged report fails
    // the case and is not skipped.
    const nlohmann::json j = nlohmann::json::parse(line);
    std::string text = j.at("event").get<std::string>();
    if (j.contains("level")) text += " " + std::to_string(j.at("level").get<int>());
    out.push_back(text);
  }
  return out;
}

// Holds a level run whose preference file lies in a temporary folder. The bridge is not built
// here, so each case can choose its folder and the moment of creation.
class TavrinSDKTest : public ::testing::Test {
 protected:
  Engine::TempFolder data;  // first: outlives the run's preference file
  fs::path storeFile = data.Path() / "prefs.sqlite";
  // The persistent store is what lets ReportFolderFor find the data folder when a case sets none.
  PrefabRun run{PrefabRunConfig().Loader(R"("levelLoadMethodAfterCompletion": "Linear")").Store(storeFile)};
  Engine::World& world = run.content.world;

  TavrinSDKTest() { world.CreateScene("Game"); }

  fs::path AnalyticsFile() const { return data.Path() / std::string(Engine::PublisherAnalytics::DefaultReportFileName); }
  fs::path AdsFile() const { return data.Path() / std::string(Engine::PublisherAds::DefaultReportFileName); }
  // What the start state does on the first tap.
  void TapToPlay() {
    EventBus<LevelStartEvent>::Emit(this, LevelStartEvent(run.loader().CurrentLevelIndex(),
                                                          run.loader().VirtualCurrentLevelIndex()));
  }
  // What the success menu's next-level button does.
  void PressNext() {
    // The event goes out before the loader advances, so the bridge still reads the index of the
    // level just finished. With the order reversed, leaving level 4 would be reported as 5.
    EventBus<NextLevelRequestedEvent>::Emit(this, NextLevelRequestedEvent{});
    run.Succeed();
    run.loader().LoadNextLevel();
    world.Step();
  }
};

// Follows one level change from end to end: start at virtual index 4, completion still at 4, then
// the next start at 5.
TEST_F(TavrinSDKTest, ReportsTheVirtualIndexOfTheLevelStartedAndOfTheLevelLeftForTheNext) {
  ASSERT_NE(BuildTavrinSDK(world), nullptr);
  run.loader().LoadFirstLevel();
  run.loader().LoadLevelWithIndex(4, std::nullopt, true);
  world.Step();
  // Reads as level index, then virtual index. They are equal here and part after the last level.
  ASSERT_EQ(run.Indices(), "4/4");

  TapToPlay();
  EXPECT_TRUE(run.content.HasLine(LogSeverity::Info, "Level Started. Notifying gorvanta"));
  PressNext();
  EXPECT_TRUE(run.content.HasLine(LogSeverity::Info, "Level Completed. Notifying gorvanta"));
  EXPECT_EQ(run.loader().VirtualCurrentLevelIndex(), 5);
  TapToPlay();

  // Linear after the last level: index 0 again, virtual index 5.
  EXPECT_EQ(run.Indices(), "0/5");
  // The final start reports 5 although the level index is back at 0, so the number keeps rising
  // when the levels repeat.
  EXPECT_THAT(ReadReport(AnalyticsFile()), ElementsAre("level_started 4", "level_completed 4", "level_started 5"));
  EXPECT_EQ(run.content.Count(LogSeverity::Error), 0u);
}

// Emits events whose fields disagree with the loader, to show that the bridge ignores them.
TEST_F(TavrinSDKTest, LevelStartReportsTheLoadersVirtualIndexNotTheEventsFields) {
  BuildTavrinSDK(world);
  run.loader().LoadLevelWithIndex(3, std::nullopt, true);
  // Loading 3 and then 1 leaves level index 1 and virtual index 4. The two differ, so a report of
  // 4 can only be the virtual one.
  run.loader().LoadLevelWithIndex(1);
  ASSERT_EQ(run.Indices(), "1/4");
  // The tutorial state starts its level with both fields 0; the start state sends the loader's.
  EventBus<LevelStartEvent>::Emit(this, LevelStartEvent(0, 0));
  EventBus<LevelStartEvent>::Emit(this, LevelStartEvent(1, 4));
  EXPECT_THAT(ReadReport(AnalyticsFile()), ElementsAre("level_started 4", "level_started 4"));
}

// Checks the start-up sequence and that a duplicate bridge adds nothing to it.
TEST_F(TavrinSDKTest, StartsTheAdsSdkOnceAndLoadsTheShownBannerWhenItIsReady) {
  TavrinSDK* bridge = BuildTavrinSDK(world);
  ASSERT_NE(bridge, nullptr);
  auto& ads = world.Service<Engine::PublisherAds>();
  // Written while the bridge is being built, before any frame, which shows that the report file
  // was opened ahead of Initialize.
  EXPECT_THAT(ReadReport(AdsFile()), ElementsAre("initialize"));
  EXPECT_FALSE(ads.isBannerLoaded()) << "no banner is asked for before the SDK says it is ready";

  // A second bridge (another scene's copy) removes itself and starts nothing.
  EXPECT_EQ(BuildTavrinSDK(world), nullptr);
  // The initialised notification arrives during this step, and OnSdkInit then asks for the banner.
  world.Step();
  EXPECT_TRUE(ads.isBannerShown());
  // Further frames must add no second load or show to the report.
  world.StepFrames(3);
  EXPECT_THAT(ReadReport(AdsFile()), ElementsAre("initialize", "initialized", "banner_load", "banner_shown"));

  // Read again as raw lines because ReadReport keeps only the event name and level, not the
  // arguments checked here. The third line is the banner_load entry.
  std::ifstream in(AdsFile());
  std::string first, second, third;
  std::getline(in, first);
  std::getline(in, second);
  std::getline(in, third);
  const nlohmann::json init = nlohmann::json::parse(first), banner = nlohmann::json::parse(third);
  EXPECT_EQ(init["appKey"], "");
  EXPECT_EQ(init["debug"], false);
  EXPECT_EQ(banner["autoShow"], true);
  EXPECT_EQ(world.FindObjectsOfType<TavrinSDK>().size(), 1u);
  EXPECT_EQ(run.content.Count(LogSeverity::Warning, "PublisherAds"), 0u);
}

// Covers the two lifetimes of the bridge: its listeners follow the enabled state, while the object
// itself outlives a scene change.
TEST_F(TavrinSDKTest, ReportsOnlyWhileEnabledAndKeepsReportingAcrossSceneLoads) {
  world.RegisterScene("Other", [](Engine::World&, Engine::Scene&) {});
  TavrinSDK* bridge = BuildTavrinSDK(world);
  Engine::Handle<TavrinSDK> handle(bridge);
  run.loader().LoadLevelWithIndex(1, std::nullopt, true);

  // Both events are emitted while the bridge is disabled, so a listener left behind by OnDisabled
  // would show up in the report.
  bridge->SetEnabled(false);
  TapToPlay();
  EventBus<NextLevelRequestedEvent>::Emit(this, NextLevelRequestedEvent{});
  EXPECT_THAT(ReadReport(AnalyticsFile()), IsEmpty());

  bridge->SetEnabled(true);
  world.LoadScene("Other");
  world.Step();
  // The handle tells whether the original object survived, which the raw pointer could not do
  // safely.
  ASSERT_TRUE(handle.IsAlive());
  EXPECT_EQ(TavrinSDK::Instance(), handle.Get());
  TapToPlay();
  // One entry only: the start emitted while disabled was dropped, not queued for later.
  EXPECT_THAT(ReadReport(AnalyticsFile()), ElementsAre("level_started 1"));
}

// Sets an explicit folder in a world that also has a preference file, so the two possible places
// compete.
TEST_F(TavrinSDKTest, ReportsGoToTheFolderSetOnTheBridgeOverThePreferenceFilesFolder) {
  Engine::TempFolder chosen;
  BuildTavrinSDK(world, chosen.Path() / "reports");
  run.loader().LoadLevelWithIndex(2, std::nullopt, true);
  TapToPlay();
  EXPECT_THAT(ReadReport(chosen.Path() / "reports" / std::string(Engine::PublisherAnalytics::DefaultReportFileName)),
              ElementsAre("level_started 2"));
  EXPECT_FALSE(fs::exists(AnalyticsFile()));
  // With an empty setting the same world still resolves to the preference file's folder, so the
  // setting alone made the difference.
  EXPECT_EQ(TavrinSDK::ReportFolderFor(world, {}), data.Path());
}

// A world whose preferences live in memory; the locator is in the registry when asked for.
struct MemoryRun {
  // Declared first, so the framework state is reset before the world is built and again after it
  // is gone.
  Orlimo::LevelTests::StaticStateGuard guard;
  Orlimo::LevelTests::ContentWorld content;
  Orlimo::LevelTests::StubLevelLoader loader;

  explicit MemoryRun(bool withLocator) {
    content.Write("modules/LevelServiceLocator", R"({"type": "LevelServiceLocator"})");
    // The module file is always written, but only the registry's list decides whether
    // bootstrapping creates the locator.
    content.WriteRegistry(withLocator ? std::vector<std::string>{"modules/LevelServiceLocator"}
                                      : std::vector<std::string>{});
    // Must follow the registry file, which it reads, and precede the Instance call below, which
    // needs the locator to exist.
    Orlimo::Bootstrapper::Bootstrap();
    if (withLocator) Orlimo::LevelServiceLocator::Instance().RegisterActiveLoader(loader);
  }
  const std::vector<std::string>& Lines() { return content.world.Service<Engine::PublisherAnalytics>().report().lines(); }
};

// Uses virtual index 7 against event fields of 0, so the kept line also proves where the number
// came from.
TEST(TavrinSDKWithoutDataFolder, KeepsTheReportsInMemory) {
  MemoryRun run(true);
  run.loader.virtualIndex = 7;
  EXPECT_EQ(TavrinSDK::ReportFolderFor(run.content.world, {}), fs::path());
  BuildTavrinSDK(run.content.world);
  EventBus<LevelStartEvent>::Emit(nullptr, LevelStartEvent(0, 0));
  // The report has no file, yet its lines can still be read from memory.
  EXPECT_FALSE(run.content.world.Service<Engine::PublisherAnalytics>().report().isOpen());
  ASSERT_EQ(run.Lines().size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(run.Lines()[0])["level"], 7);
}

// The locator lookup fails while the level number is being worked out, so the analytics call is
// not reached and no line is written.
TEST(TavrinSDKWithoutDataFolder, WithoutALevelLoaderTheReportIsDroppedWithAnError) {
  MemoryRun run(false);
  BuildTavrinSDK(run.content.world);
  EventBus<LevelStartEvent>::Emit(nullptr, LevelStartEvent(0, 0));
  EventBus<NextLevelRequestedEvent>::Emit(nullptr, NextLevelRequestedEvent{});
  EXPECT_THAT(run.Lines(), IsEmpty());
  // Two errors for two events: the first failure does not escape Emit and stop the second. The
  // text names the locator, so the null loader check was not reached.
  EXPECT_EQ(run.content.Count(LogSeverity::Error, "No instances of LevelServiceLocator"), 2u);
}

}  // namespace
}  // namespace Zephlark::Game
