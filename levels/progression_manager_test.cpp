// The progression manager read from content and bootstrapped through the registry, recording
// completions of levels reported by a stub loader over a database of five levels.

#include "framework/prefs/preference_keys.h"
#include "levels/progression_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/core/runtime_platform.h"
#include "levels/level_service_locator.h"
#include "levels/level_test_support.h"

namespace Zephlark::Orlimo {
namespace {

using namespace LevelTests;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the real manager and locator against a stub loader and database, so a test sets the loaded
// level by hand and reads the result from the preference store, the flags and the recorded events.
// Members are destroyed in reverse order, which keeps the guard to the very end.
class ProgressionManagerTest : public ::testing::Test {
 protected:
  StaticStateGuard guard;
  ContentWorld content;
  StubLevelLoader loader;
  StubLevelDatabase database{5};
  ProgressionManager* manager = nullptr;
  // Refers to the store of the world above, so it has to be declared after the content.
  Engine::PreferenceStore& store = content.world.preferences();

  // The stubs are not content modules, so they are registered by hand after the bootstrap. That
  // works because the manager asks the locator for them when it needs them.
  ProgressionManagerTest() {
    content.Write("modules/LevelServiceLocator", R"({"type": "LevelServiceLocator"})");
    content.Write("modules/ProgressionManager", R"({"type": "ProgressionManager"})");
    content.WriteRegistry({"modules/LevelServiceLocator", "modules/ProgressionManager"});
    Bootstrapper::Bootstrap();
    manager = LevelServiceLocator::Instance().ActiveProgressionManager();
    LevelServiceLocator::Instance().RegisterActiveLoader(loader);
    LevelServiceLocator::Instance().RegisterActiveDatabase(database);
    // Starts each test with level 0 loaded and not yet handled, so a completion passes the safety
    // checks.
    Loaded(0, 0);
  }

  // The stub loader now holds level `index` with virtual index `virtualIndex`, announced as a load.
  void Loaded(int index, int virtualIndex) {
    // The old indices are kept before they are overwritten, because the event reports both where
    // the load came from and where it went.
    const int before = loader.current;
    const int virtualBefore = loader.virtualIndex;
    loader.firstLoaded = true;
    loader.current = index;
    loader.virtualIndex = virtualIndex;
    // Emitting the event is what clears the manager's handled flag; changing the stub's fields
    // alone would not.
    EventBus<LevelLoadCompletedEvent>::Emit(&loader,
                                            LevelLoadCompletedEvent(before, index, false, virtualBefore, virtualIndex));
  }
  bool Has(std::string_view key) const { return store.HasKey(key); }
  // The fallback of -100 is no index these tests use, so a missing entry can't pass for a stored
  // one.
  int Int(std::string_view key) const { return store.GetInt(key, -100); }
};

TEST_F(ProgressionManagerTest, BootstrapRegistersWithTheLocator) {
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager, &ProgressionManager::Instance());
  EXPECT_EQ(ProgressionManager::LevelCount(), 5);
}

TEST_F(ProgressionManagerTest, SuccessStoresProgressionAndTheLastLevelMarksTheDatabaseCompleted) {
  struct Case {
    int index;
    int virtualIndex;
    bool completesDatabase;
  };
  // Of five levels, index 3 is not the last and index 4 is. The virtual indices 8 and 9 lie beyond
  // the level count and must not influence the mark.
  const Case cases[] = {{3, 8, false}, {4, 9, true}};
  for (const Case& c : cases) {
    // Removes what the previous case stored, and the load that follows clears its handled flag.
    // Otherwise the second completion would be refused.
    store.DeleteAll();
    Loaded(c.index, c.virtualIndex);
    // Created after the load, so it holds the completion event alone.
    LevelEventRecorder recorder;
    EXPECT_FALSE(ProgressionManager::HasAnyProgressionData());

    manager->HandleLevelComplete(true, 120);

    EXPECT_EQ(Int(Constants::PreferenceKeys::LastSuccessfulLevelIndex), c.index);
    EXPECT_EQ(Int(Constants::PreferenceKeys::LastSuccessfulVirtualLevelIndex), c.virtualIndex);
    EXPECT_EQ(Has(Constants::PreferenceKeys::DidCompleteAtLeastOnce), c.completesDatabase) << c.index;
    if (c.completesDatabase) {
      // The mark is a bool entry, kept in the store as the integer 1.
      EXPECT_EQ(Int(Constants::PreferenceKeys::DidCompleteAtLeastOnce), 1);
    }
    EXPECT_TRUE(manager->WasLatestCompleteASuccess);
    EXPECT_TRUE(manager->DidHandleCompleteForCurrentLevel);
    EXPECT_TRUE(ProgressionManager::HasAnyProgressionData());
    EXPECT_THAT(recorder.events, ElementsAre("level-completed " + std::to_string(c.index) + " v" +
                                             std::to_string(c.virtualIndex) + " success=1 score=120"));
    EXPECT_THAT(recorder.senders, ElementsAre(manager));
  }
}

TEST_F(ProgressionManagerTest, FailKeepsTheStoredProgressionAndOnlyRecordsTheOutcome) {
  // Stores 0 for both indices. The failed level 1 below must leave them at 0.
  manager->HandleLevelComplete(true);
  Loaded(1, 1);
  manager->HandleLevelComplete(false);
  EXPECT_FALSE(manager->WasLatestCompleteASuccess);
  EXPECT_TRUE(manager->DidHandleCompleteForCurrentLevel);
  EXPECT_EQ(Int(Constants::PreferenceKeys::LastSuccessfulLevelIndex), 0);
  EXPECT_EQ(Int(Constants::PreferenceKeys::LastSuccessfulVirtualLevelIndex), 0);
  EXPECT_FALSE(Has(Constants::PreferenceKeys::DidCompleteAtLeastOnce));
}

TEST_F(ProgressionManagerTest, SecondCompletionOfOneLoadIsIgnoredUntilTheNextLoad) {
  Loaded(2, 6);
  manager->HandleLevelComplete(true);
  LevelEventRecorder recorder;
  // Uses the opposite result on purpose: had the refusal come after the outcome was written,
  // WasLatestCompleteASuccess would now be false.
  manager->HandleLevelComplete(false);
  EXPECT_TRUE(content.HasLine(Engine::LogSeverity::Warning,
                              "ProgressionManager: Complete of level 2 already handled! Ignoring."));
  EXPECT_TRUE(manager->WasLatestCompleteASuccess);
  EXPECT_THAT(recorder.events, IsEmpty());

  Loaded(2, 6);  // the same level again clears the flag too
  EXPECT_FALSE(manager->DidHandleCompleteForCurrentLevel);
  manager->HandleLevelComplete(false);
  // The recorder has been listening since before the refused call, so the list starts with the
  // load 2->2 and shows that the refusal emitted nothing.
  EXPECT_THAT(recorder.events,
              ElementsAre("completed 2->2 reload=0 v 6->6 Level_2", "level-completed 2 v6 success=0 score=0"));
}

TEST_F(ProgressionManagerTest, InsideTheEditorRepeatedCompletionsAreRecordedAgain) {
  // The manager finds this service through the current world and turns its checks off by default,
  // so the same level can be completed twice.
  content.world.Service<RuntimePlatformInfo>().isEditor = true;
  LevelEventRecorder recorder;
  manager->HandleLevelComplete(true);
  manager->HandleLevelComplete(true);
  EXPECT_EQ(recorder.events.size(), 2u);
  // Forcing the checks on inside the editor refuses the third.
  manager->HandleLevelComplete(true, 0, std::nullopt, std::nullopt, true);
  // The first two completions still set the handled flag even though nobody checked it, which is
  // why the forced check refuses the third.
  EXPECT_EQ(recorder.events.size(), 2u);
}

TEST_F(ProgressionManagerTest, NothingIsRecordedBeforeTheFirstLevelOfTheRun) {
  // The fixture has already announced a load, so the flag is taken back. The index stays at 0,
  // which shows that the refusal rests on the flag and not on the index.
  loader.firstLoaded = false;
  LevelEventRecorder recorder;
  manager->HandleLevelComplete(true);
  EXPECT_TRUE(content.HasLine(Engine::LogSeverity::Error,
                              "ProgressionManager: Cannot handle level complete, no levels are loaded yet!"));
  EXPECT_THAT(recorder.events, IsEmpty());
  EXPECT_FALSE(ProgressionManager::HasAnyProgressionData());
  EXPECT_FALSE(manager->DidHandleCompleteForCurrentLevel);
}

TEST_F(ProgressionManagerTest, OverridesAndSwitchesLimitWhatIsRecorded) {
  Loaded(3, 7);
  LevelEventRecorder recorder;
  // Level 3 is loaded but level 2 is named, so 2 is stored and level 3 remains unhandled. The
  // virtual index is not overridden and stays at the loaded 7.
  manager->HandleLevelComplete(true, 0, 2, std::nullopt);
  EXPECT_FALSE(manager->DidHandleCompleteForCurrentLevel);
  EXPECT_EQ(Int(Constants::PreferenceKeys::LastSuccessfulLevelIndex), 2);
  EXPECT_THAT(recorder.events, ElementsAre("level-completed 2 v7 success=1 score=0"));

  store.DeleteAll();
  // Not refused, because the call before left the level unhandled. Only the virtual index is
  // overridden here, so the level index still matches the loaded one and the flag is set; the
  // final false keeps the level index out of the store.
  manager->HandleLevelComplete(true, 0, std::nullopt, 40, std::nullopt, true, false);
  EXPECT_FALSE(Has(Constants::PreferenceKeys::LastSuccessfulLevelIndex));
  EXPECT_EQ(Int(Constants::PreferenceKeys::LastSuccessfulVirtualLevelIndex), 40);
  EXPECT_TRUE(manager->DidHandleCompleteForCurrentLevel);

  // Every switch off: only the event.
  Loaded(4, 8);
  store.DeleteAll();
  // Set to false so that a success which ignored its switch would show. Level 4 is loaded for the
  // same reason: as the last of five it would otherwise mark the database completed.
  manager->WasLatestCompleteASuccess = false;
  manager->HandleLevelComplete(true, 0, std::nullopt, std::nullopt, std::nullopt, false, false, false, false, false);
  EXPECT_FALSE(ProgressionManager::HasAnyProgressionData());
  EXPECT_FALSE(Has(Constants::PreferenceKeys::LastSuccessfulVirtualLevelIndex));
  EXPECT_FALSE(manager->DidHandleCompleteForCurrentLevel);
  EXPECT_FALSE(manager->WasLatestCompleteASuccess);
  // The switches hold back what is recorded, not what is announced: the event still reports a
  // success.
  EXPECT_EQ(recorder.events.back(), "level-completed 4 v8 success=1 score=0");
}

TEST_F(ProgressionManagerTest, APaidLevelIsStoredAsCompletedWithoutBeingHandledOrAnnounced) {
  Loaded(3, 7);
  LevelEventRecorder recorder;
  // Leaves the handled flag clear, so the ordinary completion later in this test is accepted and
  // not refused as a repeat.
  manager->RecordPaidLevel();
  EXPECT_EQ(Int(Constants::PreferenceKeys::LastSuccessfulLevelIndex), 3);
  EXPECT_EQ(Int(Constants::PreferenceKeys::LastSuccessfulVirtualLevelIndex), 7);
  EXPECT_FALSE(Has(Constants::PreferenceKeys::DidCompleteAtLeastOnce)) << "level 3 of five is not the last";
  EXPECT_FALSE(manager->DidHandleCompleteForCurrentLevel);
  EXPECT_THAT(recorder.events, IsEmpty());
  // The next-level button then records and announces the completion as always.
  manager->HandleLevelComplete(true);
  EXPECT_TRUE(manager->DidHandleCompleteForCurrentLevel);
  EXPECT_THAT(recorder.events, ElementsAre("level-completed 3 v7 success=1 score=0"));
  // The second store writes the same indices again, so the value stays at 7 and does not move on
  // to 8.
  EXPECT_EQ(Int(Constants::PreferenceKeys::LastSuccessfulVirtualLevelIndex), 7);
}

TEST(ProgressionManagerRegistry, SecondProgressionManagerStopsTheBootstrap) {
  StaticStateGuard guard;
  ContentWorld content;
  content.Write("modules/LevelServiceLocator", R"({"type": "LevelServiceLocator"})");
  content.Write("modules/ProgressionManager", R"({"type": "ProgressionManager"})");
  // A second file of the same type makes a second manager, which the locator has to turn down.
  content.Write("modules/OtherProgressionManager", R"({"type": "ProgressionManager"})");
  content.WriteRegistry(
      {"modules/LevelServiceLocator", "modules/ProgressionManager", "modules/OtherProgressionManager"});
  EXPECT_THROW(Bootstrapper::Bootstrap(), OrlimoCommonException);
  // The manager listed first stays registered after the failed bootstrap. Comparing pointers works
  // because loading the path again gives back the same object.
  EXPECT_EQ(LevelServiceLocator::Instance().ActiveProgressionManager(),
            content.assets->Load<ProgressionManager>("modules/ProgressionManager"));
}

}  // namespace
}  // namespace Zephlark::Orlimo
