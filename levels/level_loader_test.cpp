// The level loader's choices, indices, events and stored state, driven through the object-template
// loader over content, as the game runs it.

#include "framework/prefs/preference_keys.h"
#include "levels/level_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "engine/prefs/prefs_test_support.h"
#include "levels/prefab_test_run.h"

namespace Zephlark::Orlimo {
namespace {

using namespace LevelTests;
using Engine::LogSeverity;
using ::testing::ElementsAre;

// The loader's default is Randomized; tests that expect exact indices pass this field to get
// database order.
constexpr const char* Linear = R"("levelLoadMethodAfterCompletion": "Linear")";
// Starts the lines logged by the shared base class. Lines of the concrete loader start with
// "PrefabLevelLoader" alone, which is how the tests tell the two apart.
const std::string Prefix = "PrefabLevelLoader (base)";

// Init sets the virtual index either to the stored number or to -1, and the first load adds one. A
// stored 7 therefore gives 7 and then 8 when persistent, but -1 and then 0 when volatile.
TEST(LevelLoader, VirtualIndexOfTheFirstLoadFollowsThePersistenceSetting) {
  struct Case {
    const char* persistence;
    std::optional<int> stored;
    int restored;  // the virtual index before the first load
    int firstVirtual;
    std::string line;
  };
  const Case cases[] = {
      {"Volatile", 7, -1, 0,
       Prefix + ": Skipping virtual level index recovery because VirtualLevelIndexPersistence is Volatile."},
      {"Persistent", 7, 7, 8,
       Prefix + ": Recovering virtual level index because VirtualLevelIndexPersistence is Persistent and found "
                "LastSuccessfulVirtualLevelIndex of 7."},
      {"Persistent", std::nullopt, -1, 0,
       Prefix + ": Skipping virtual level index recovery because VirtualLevelIndexPersistence is Persistent, but "
                "LastSuccessfulVirtualLevelIndex does not have a value."},
  };
  // Each case gets its own store file, so the absent value of the third case is not filled by the
  // 7 of an earlier one.
  Engine::TempFolder folder;
  int n = 0;
  for (const Case& c : cases) {
    const std::filesystem::path file = folder.Path() / ("prefs" + std::to_string(n++) + ".db");
    // Written before the run is built, because the virtual index is recovered in Init and a value
    // stored later would not be picked up by the first load.
    if (c.stored) {
      Engine::World before;
      Engine::SqlitePreferenceStore::Open(file, before.log())
          ->SetInt(Constants::PreferenceKeys::LastSuccessfulVirtualLevelIndex, *c.stored);
    }
    PrefabRun run(PrefabRunConfig()
                      .Loader(R"("virtualLevelIndexPersistence": ")" + std::string(c.persistence) + "\"")
                      .Store(file));
    EXPECT_TRUE(run.content.HasLine(LogSeverity::Info, c.line)) << c.line;
    EXPECT_EQ(run.loader().VirtualCurrentLevelIndex(), c.restored);
    run.loader().LoadFirstLevel();
    EXPECT_EQ(run.loader().VirtualCurrentLevelIndex(), c.firstVirtual) << c.persistence;
  }
}

// The two ends are corrected differently: any negative index becomes 0, while one past the end
// wraps, here 7 % 5 = 2. An explicit index also needs no LoadFirstLevel before it.
TEST(LevelLoader, OutOfRangeIndicesAreCorrectedWithAWarning) {
  PrefabRun run;
  run.loader().LoadLevelWithIndex(-3);
  EXPECT_EQ(run.loader().CurrentLevelIndex(), 0);
  EXPECT_TRUE(run.content.HasLine(LogSeverity::Warning, Prefix + ": Level index negative. Given: -3. Assuming 0."));
  run.loader().LoadLevelWithIndex(7);
  EXPECT_EQ(run.loader().CurrentLevelIndex(), 2);
  EXPECT_TRUE(run.content.HasLine(
      LogSeverity::Warning, Prefix + ": Level index too high. Given: 7 LevelCount: 5. Applying modulo operator."));
  EXPECT_EQ(run.LoadedName(), "Track2");
}

// Covers the three ways the virtual index moves: it stays on a reload, takes the database index
// when overwriting is asked for, and otherwise grows by one.
TEST(LevelLoader, EveryLoadAnnouncesItselfAndMovesTheVirtualIndexByItsKind) {
  PrefabRun run(PrefabRunConfig().Loader(Linear));
  // Senders are compared by address, and the loader sends itself as an ILevelLoader. That base may
  // lie at another address than the whole loader object, so the reference has to be of the
  // interface type.
  ILevelLoader& loader = *LevelServiceLocator::Instance().ActiveLoader();
  loader.LoadFirstLevel();                            // 0, v0
  loader.LoadNextLevel();                             // 1, v1
  loader.ReloadCurrentLevel();                        // 1, v1 again
  // The current index is 1, so the missing reload flag resolves to false. Without the overwrite
  // the virtual index would have gone from 1 to 2 instead of 4.
  loader.LoadLevelWithIndex(4, std::nullopt, true);   // v becomes the index
  loader.LoadLevelWithIndex(4);                       // same index: a reload
  loader.LoadLevelWithIndex(3, std::nullopt, false);  // another index: not a reload
  // Each entry reads: previous and new database index, the reload flag, then previous and new
  // virtual index. The last pair shows the two numbers parting: both stood at 4, and loading index
  // 3 moves the virtual one on to 5.
  EXPECT_THAT(run.recorder->events,
              ElementsAre("started -1->0 reload=0 v -1->0", "completed -1->0 reload=0 v -1->0 Level_0",
                          "started 0->1 reload=0 v 0->1", "completed 0->1 reload=0 v 0->1 Level_1",
                          "started 1->1 reload=1 v 1->1", "completed 1->1 reload=1 v 1->1 Level_1",
                          "started 1->4 reload=0 v 1->4", "completed 1->4 reload=0 v 1->4 Level_4",
                          "started 4->4 reload=1 v 4->4", "completed 4->4 reload=1 v 4->4 Level_4",
                          "started 4->3 reload=0 v 4->5", "completed 4->3 reload=0 v 4->5 Level_3"));
  for (EventSender sender : run.recorder->senders) EXPECT_EQ(sender, static_cast<const void*>(&loader));
  EXPECT_EQ(run.LoadedName(), "Track3");
}

// The step from level 4 wraps to 0, a tutorial. It is accepted while the database is not completed
// and passed over for 1 afterwards. A stored 0 behaves like an absent value, and 5 counts as
// completed just as 1 does.
TEST(LevelLoader, LinearNextWrapsAndSkipsTutorialsOnlyAfterTheDatabaseWasCompleted) {
  struct Case {
    std::optional<int> didComplete;  // the stored integer, absent when nullopt
    int next;
  };
  // Level 0 is a tutorial and level 4 is loaded.
  const Case cases[] = {{std::nullopt, 0}, {0, 0}, {1, 1}, {5, 1}};
  for (const Case& c : cases) {
    PrefabRun run(PrefabRunConfig().Types({"Tutorial", "Normal", "Tutorial", "Normal", "Normal"}).Loader(Linear));
    // May be set after the run is built, since the loader asks for this entry each time it chooses
    // a level rather than keeping a copy from Init.
    if (c.didComplete) run.store().SetInt(Constants::PreferenceKeys::DidCompleteAtLeastOnce, *c.didComplete);
    run.loader().LoadLevelWithIndex(4);
    run.loader().LoadNextLevel();
    EXPECT_EQ(run.loader().CurrentLevelIndex(), c.next) << c.didComplete.value_or(-1);
  }
}

// With no stored success, LoadFirstLevel takes 0 without going through the linear choice, so the
// tutorial check does not apply. Otherwise it takes the level after the stored one.
TEST(LevelLoader, FirstLevelFollowsTheLastStoredSuccess) {
  struct Case {
    std::optional<int> lastSuccess;
    bool didComplete;
    int first;
  };
  const Case cases[] = {
      {std::nullopt, true, 0},  // level 0 directly, tutorial or not
      {3, false, 4},
      {4, false, 0},  // wraps; the tutorial is still played before the database is completed
      {4, true, 1},   // wraps and skips the tutorial
  };
  for (const Case& c : cases) {
    PrefabRun run(PrefabRunConfig().Types({"Tutorial", "Normal", "Normal", "Normal", "Normal"}).Loader(Linear));
    if (c.lastSuccess) run.store().SetInt(Constants::PreferenceKeys::LastSuccessfulLevelIndex, *c.lastSuccess);
    if (c.didComplete) run.store().SetInt(Constants::PreferenceKeys::DidCompleteAtLeastOnce, 1);
    // LoadFirstLevel sets this flag and SmartLoad relies on it to tell a first load from a later
    // one. LoadLevelWithIndex leaves it unchanged.
    EXPECT_FALSE(run.loader().HasFirstLevelOfTheSessionLoaded());
    run.loader().LoadFirstLevel();
    EXPECT_TRUE(run.loader().HasFirstLevelOfTheSessionLoaded());
    EXPECT_EQ(run.loader().CurrentLevelIndex(), c.first) << c.lastSuccess.value_or(-1) << " " << c.didComplete;
  }
}

// A damaged save's progression is brought into range where it is read, with a warning naming the
// key: the first level is one of the database, and the level numbers leave room to count on.
TEST(LevelLoader, StoredProgressionOutOfRangeIsBroughtIntoItWithAWarning) {
  struct Case {
    const char* name;
    int lastSuccess;
    int lastVirtual;
    int first;
    int firstVirtual;
    const char* warning;
  };
  // The level index is wrapped and the virtual index is clamped, then the first load steps each by
  // one. With five levels, 2147483647 becomes 2 and loads 3, and -7 becomes 3 and loads 4. The
  // level number 2147483647 becomes 1000000000 and then 1000000001, which still fits an int.
  const Case cases[] = {
      {"the largest index", 2147483647, 3, 3, 4, "LastSuccessfulLevelIndex\" holds 2147483647, outside -1 to 4; using 2"},
      {"an index below none", -7, 3, 4, 4, "LastSuccessfulLevelIndex\" holds -7, outside -1 to 4; using 3"},
      {"the largest level number", 1, 2147483647, 2, 1000000001,
       "LastSuccessfulVirtualLevelIndex\" holds 2147483647, outside -1 to 1000000000; using 1000000000"},
      {"a level number below none", 1, -9, 2, 0, "LastSuccessfulVirtualLevelIndex\" holds -9, outside -1 to 1000000000; using -1"},
  };
  Engine::TempFolder folder;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = folder.Path() / ("prefs" + std::to_string(n++) + ".db");
    {
      // The store is declared after the world whose log it was given, so it goes first at the end
      // of the block, and both are gone before the run opens the same file.
      Engine::World before;
      auto store = Engine::SqlitePreferenceStore::Open(file, before.log());
      store->SetInt(Constants::PreferenceKeys::LastSuccessfulLevelIndex, c.lastSuccess);
      store->SetInt(Constants::PreferenceKeys::LastSuccessfulVirtualLevelIndex, c.lastVirtual);
    }
    PrefabRun run(PrefabRunConfig().Loader(R"("virtualLevelIndexPersistence": "Persistent", )" + std::string(Linear)).Store(file));
    run.loader().LoadFirstLevel();
    EXPECT_EQ(run.loader().CurrentLevelIndex(), c.first);
    EXPECT_EQ(run.loader().VirtualCurrentLevelIndex(), c.firstVirtual);
    // Exactly one line per damaged value: Init checks the virtual index once, and the linear
    // branch of LoadFirstLevel checks the level index once.
    EXPECT_EQ(run.content.Count(LogSeverity::Warning, c.warning), 1u) << c.warning;
  }
}

TEST(LevelLoader, RandomModeNeedsRandomizedAndACompletedDatabase) {
  struct Case {
    const char* method;
    std::optional<int> didComplete;
    bool random;
  };
  // Both conditions are needed. A stored 0 does have a value, but a false one, so it leaves the
  // mode off just as an absent entry does.
  const Case cases[] = {
      {"Randomized", std::nullopt, false}, {"Randomized", 0, false}, {"Randomized", 1, true}, {"Linear", 1, false}};
  for (const Case& c : cases) {
    PrefabRun run(PrefabRunConfig().Loader(R"("levelLoadMethodAfterCompletion": ")" + std::string(c.method) + "\""));
    if (c.didComplete) run.store().SetInt(Constants::PreferenceKeys::DidCompleteAtLeastOnce, *c.didComplete);
    EXPECT_EQ(run.loader().IsInRandomLevelMode(), c.random) << c.method << " " << c.didComplete.value_or(-1);
  }
}

// Levels 0 and 3 are tutorials, which leaves 1, 2, 4 and 5. With the current one left out, three
// of the six indices are acceptable in each draw, and the loader draws again until it hits one.
TEST(LevelLoader, RandomNextNeverPicksTheCurrentLevelOrATutorial) {
  PrefabRun run(PrefabRunConfig().Types({"Tutorial", "Normal", "Normal", "Tutorial", "Normal", "Normal"}));
  run.store().SetInt(Constants::PreferenceKeys::DidCompleteAtLeastOnce, 1);
  run.loader().LoadLevelWithIndex(1);
  std::set<int> seen;
  bool leftLinearOrder = false;
  for (int i = 0; i < 200; ++i) {
    const int before = run.loader().CurrentLevelIndex();
    run.loader().LoadNextLevel();
    const int now = run.loader().CurrentLevelIndex();
    ASSERT_NE(now, before);
    ASSERT_NE(now, 0);
    ASSERT_NE(now, 3);
    seen.insert(now);
    // The level that linear order would give after `before`: 2 skips tutorial 3 to reach 4, and 5
    // wraps past tutorial 0 to 1. A single departure from it shows that the choice is not linear.
    const int linear = before == 2 ? 4 : before == 5 ? 1 : before + 1;
    if (now != linear) leftLinearOrder = true;
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 4, 5}));
  EXPECT_TRUE(leftLinearOrder);
  // The explicit load took the virtual index from -1 to 0, and each of the 200 next loads added
  // one.
  EXPECT_EQ(run.loader().VirtualCurrentLevelIndex(), 200);
}

// With a single level, a draw that leaves out the current one could never succeed, so
// LoadNextLevel falls back to linear order: (0 + 1) modulo 1 is 0. It passes reload as false, so
// the same level still counts as a new one and the virtual index grows.
TEST(LevelLoader, RandomModeWithOneLevelContinuesLinearly) {
  PrefabRun run(PrefabRunConfig().Types({"Normal"}));
  run.store().SetInt(Constants::PreferenceKeys::DidCompleteAtLeastOnce, 1);
  run.loader().LoadFirstLevel();
  run.loader().LoadNextLevel();
  EXPECT_EQ(run.recorder->events.back(), "completed 0->0 reload=0 v 0->1 Level_0");
}

// Follows one save through three stages: random play, a relaunch in the middle of a level, and a
// relaunch after that level was completed. The stored generator state and the stored last success
// together decide which level each launch opens.
TEST(LevelLoader, StoredRandomStateRepeatsTheLastDrawAcrossARestart) {
  Engine::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "prefs.db";
  int lastChosen = -1;
  std::string storedState;
  {
    // The player completes the whole database, then plays random levels.
    PrefabRun run(PrefabRunConfig().Store(file));
    run.content.world.random().InitState(1234);
    run.loader().LoadFirstLevel();
    // The first four rounds go through levels 1 to 4 in order. The fifth success, on level 4,
    // completes the database, so the load after it is the first random draw and leaves out 4.
    for (int i = 0; i < 5; ++i) {
      run.Succeed();
      run.loader().LoadNextLevel();
    }
    // The fifth success completed the database: the next level was already drawn.
    ASSERT_TRUE(run.loader().IsInRandomLevelMode());
    ASSERT_EQ(run.loader().VirtualCurrentLevelIndex(), 5);
    ASSERT_NE(run.loader().CurrentLevelIndex(), 4);
    for (int i = 0; i < 3; ++i) {
      run.Succeed();
      run.loader().LoadNextLevel();
    }
    lastChosen = run.loader().CurrentLevelIndex();
    // The state is rewritten at each accepted draw, so this one belongs to the draw that gave
    // lastChosen.
    storedState = run.store().GetString(PrefabLevelLoader::RandomStateKey);
    // The state saved is the one before the accepted draw: restored, it draws the same index.
    Engine::Random replay;
    ASSERT_TRUE(replay.SetState(*Engine::RandomState::FromJson(storedState)));
    // One draw is enough: rejected draws come before the saved state, not after it. The range has
    // to match the loader's own, 0 up to the five levels.
    EXPECT_EQ(replay.Range(0, 5), lastChosen);
    // Left while the level at virtual index 8 is played.
  }
  {
    PrefabRun restarted(PrefabRunConfig().Store(file));
    restarted.content.world.random().InitState(999);  // a different seed: the stored state decides
    // The level left out here is the last success, the same one that was current when lastChosen
    // was drawn, so the restored state's first draw is accepted again.
    restarted.loader().LoadFirstLevel();
    EXPECT_EQ(restarted.loader().CurrentLevelIndex(), lastChosen);
    // The last success was recorded at virtual index 7, and the first load adds one.
    EXPECT_EQ(restarted.loader().VirtualCurrentLevelIndex(), 8);
    EXPECT_EQ(restarted.store().GetString(PrefabLevelLoader::RandomStateKey), storedState);
    restarted.Succeed();  // completed (as when its bonus paid it), left before the next level
  }
  // A completed level is never played again: the draw moves on from it, the same way each time.
  int moved = -1;
  // A launch stores the state of its own accepted draw, so each one works on a copy and both begin
  // from the same saved data.
  for (int launch = 0; launch < 2; ++launch) {
    Engine::TempFolder copyFolder;
    const std::filesystem::path copy = copyFolder.Path() / "prefs.db";
    std::filesystem::copy_file(file, copy);
    // SQLite can keep recent writes in these side files, so copying the main file alone could lose
    // the last success.
    for (const char* journal : {"-wal", "-shm"}) {
      if (std::filesystem::exists(file.string() + journal)) std::filesystem::copy_file(file.string() + journal, copy.string() + journal);
    }
    PrefabRun restarted(PrefabRunConfig().Store(copy));
    // The seeds differ between the launches, so equal results can only come from the stored state.
    restarted.content.world.random().InitState(555 + launch);
    restarted.loader().LoadFirstLevel();
    // The restored state draws lastChosen first, but that is now the stored last success and is
    // rejected; the draws after it decide.
    EXPECT_NE(restarted.loader().CurrentLevelIndex(), lastChosen);
    EXPECT_EQ(restarted.loader().VirtualCurrentLevelIndex(), 9);
    if (launch == 0) moved = restarted.loader().CurrentLevelIndex();
    // Holds by definition in the first launch, which sets `moved`; the second launch is the real
    // comparison.
    EXPECT_EQ(restarted.loader().CurrentLevelIndex(), moved);
  }
}

// TryLoadRandomState gives the same warning whether the text does not parse or the generator
// refuses the state. LoadFirstLevel does not look at its result and draws in either case.
TEST(LevelLoader, UnreadableStoredRandomStateIsIgnoredWithAWarning) {
  PrefabRun run;
  run.store().SetInt(Constants::PreferenceKeys::DidCompleteAtLeastOnce, 1);
  run.store().SetString(PrefabLevelLoader::RandomStateKey, R"({"s0": 0, "s1": 0, "s2": 0, "s3": 0})");
  const Engine::RandomState before = run.content.world.random().GetState();
  run.loader().LoadFirstLevel();
  EXPECT_EQ(run.content.Count(LogSeverity::Warning, "level_loader_random_state cannot be read"), 1u);
  EXPECT_NE(run.content.world.random().GetState(), before);  // drew from the generator as it was
  // The test sets no seed, so it checks only that some level was loaded, not which one.
  EXPECT_GE(run.loader().CurrentLevelIndex(), 0);
}

TEST(LevelLoader, FirstLoadSkipsTheUnloadAndLaterLoadsUnload) {
  PrefabRun run(PrefabRunConfig().Loader(Linear));
  run.loader().LoadFirstLevel();
  // This line also shows that the prefab loader asks for unloading, since that question is settled
  // before the previous index is looked at.
  EXPECT_TRUE(run.content.HasLine(LogSeverity::Info, Prefix + ": Skipping unload because previousLevelIndex is -1."));
  EXPECT_EQ(run.content.Count(LogSeverity::Info, "PrefabLevelLoader: Unloading"), 0u);
  run.loader().LoadNextLevel();
  EXPECT_TRUE(run.content.HasLine(LogSeverity::Info, "PrefabLevelLoader: Unloading Track0"));
}

// Walks SmartLoad through its outcomes in order: first load, refusal, next level and reload. Each
// later step depends on the completion recorded just before it.
TEST(LevelLoader, SmartLoadFollowsTheLastRecordedCompletion) {
  PrefabRun run(PrefabRunConfig().Loader(Linear));
  run.loader().SmartLoad();
  EXPECT_TRUE(run.content.HasLine(
      LogSeverity::Info, Prefix + ".SmartLoad: Calling LoadFirstLevel.\nBecause the first level of the session is not "
                                  "loaded yet."));
  EXPECT_EQ(run.Indices(), "0/0");

  try {
    run.loader().SmartLoad();
    FAIL() << "SmartLoad chose without a recorded completion";
  } catch (const OrlimoCommonException& e) {
    EXPECT_EQ(e.Message(),
              Prefix +
                  ".SmartLoad: The first level of the session is already loaded, and the current level is not "
                  "completed yet. Cannot decide what to do.\nWhen a level is presently loaded, you need to call "
                  "HandleLevelComplete on the active ProgressionManager to declare the current level as completed "
                  "before trying to load a new level.");
  }
  // The exception is thrown before any load is requested, so both indices stand as they were.
  EXPECT_EQ(run.Indices(), "0/0");

  run.progression->HandleLevelComplete(true);
  run.loader().SmartLoad();
  EXPECT_EQ(run.Indices(), "1/1");
  EXPECT_TRUE(run.content.HasLine(
      LogSeverity::Info, Prefix +
                             ".SmartLoad: Calling LoadNextLevel.\nBecause the first level of the session is already "
                             "loaded before, and the current level was completed with a success."));

  run.progression->HandleLevelComplete(false);
  run.loader().SmartLoad();
  // A failed completion replays the level: neither index moves, and the event carries reload=1.
  EXPECT_EQ(run.Indices(), "1/1");
  EXPECT_EQ(run.recorder->events.back(), "completed 1->1 reload=1 v 1->1 Level_1");
  EXPECT_TRUE(run.content.HasLine(
      LogSeverity::Info, Prefix + ".SmartLoad: Calling ReloadCurrentLevel.\nBecause the first level of the session is "
                                  "already loaded before, and the current level was completed with a fail."));
}

// Asks for another level from inside a load, as a careless listener would.
struct ReentrantListener {
  int calls = 0;
  bool loadingSeen = false;
  void OnStarted(const LevelLoadStartedEvent&) {
    ++calls;
    // Already true here, because the loader raises its flag before it emits the started event.
    loadingSeen = LevelServiceLocator::Instance().ActiveLoader()->IsLoading();
    // The index is still chosen, but LoadLevelWithIndex then sees the running load, logs an error
    // and returns without throwing, so the outer load goes on undisturbed.
    LevelServiceLocator::Instance().ActiveLoader()->LoadNextLevel();
  }
};

TEST(LevelLoader, RequestDuringALoadIsRefusedAndTheLoadRunsWhileLoading) {
  PrefabRun run(PrefabRunConfig().Loader(Linear));
  ReentrantListener listener;
  auto handler = EventListener<LevelLoadStartedEvent>::Of<&ReentrantListener::OnStarted>(&listener);
  EventBus<LevelLoadStartedEvent>::AddListener(handler);
  run.loader().LoadFirstLevel();
  // The handler points at the local listener, while the bus is reached through static functions
  // and does not belong to the run, so the handler is taken off before the listener goes.
  EventBus<LevelLoadStartedEvent>::RemoveListener(handler);

  // A nested load that was let through would emit the started event again and raise this count.
  EXPECT_EQ(listener.calls, 1);
  EXPECT_TRUE(listener.loadingSeen);
  EXPECT_TRUE(run.content.HasLine(LogSeverity::Error, Prefix + ": Already loading a level! Ignoring load request."));
  EXPECT_EQ(run.Indices(), "0/0");
  EXPECT_FALSE(run.loader().IsLoading());
  // The level's creation handlers ran inside the load.
  EXPECT_THAT(LevelProbe::loadingAtCreation, ElementsAre(true));
  EXPECT_EQ(run.recorder->events.size(), 2u);
}

// Both choices stop after MaxChoiceRounds rounds and throw, where an unbounded search would hang.
TEST(LevelLoader, ChoiceWithoutAnAcceptableLevelGivesUpAndLoadsNothing) {
  struct Case {
    std::vector<std::string> types;
    const char* loaderFields;
  };
  const Case cases[] = {
      {{"Normal", "Tutorial", "Tutorial"}, ""},        // random: only the current level is not a tutorial
      {{"Tutorial", "Tutorial", "Tutorial"}, Linear},  // linear: every level is a tutorial
  };
  for (const Case& c : cases) {
    PrefabRun run(PrefabRunConfig().Types(c.types).Loader(c.loaderFields));
    run.store().SetInt(Constants::PreferenceKeys::DidCompleteAtLeastOnce, 1);
    // An explicit index is not checked for tutorials, so level 0 loads in both cases and becomes
    // the current one.
    run.loader().LoadLevelWithIndex(0);
    try {
      run.loader().LoadNextLevel();
      ADD_FAILURE() << "a level was chosen";
    } catch (const PossibleInfiniteLoopException& e) {
      EXPECT_EQ(e.Message(), "Possible infinite loop!");
    }
    // The exception leaves LoadNextLevel while it is still choosing, before LoadLevelWithIndex is
    // reached. The indices and the two recorded events are those of the explicit load.
    EXPECT_EQ(run.Indices(), "0/0");
    EXPECT_EQ(run.recorder->events.size(), 2u);
  }
}

TEST(LevelLoader, EmptyDatabaseIsReportedAndNothingLoads) {
  PrefabRun run(PrefabRunConfig().Types({}));
  EXPECT_TRUE(
      run.content.HasLine(LogSeverity::Error,
                          "PrefabLevelDatabase (base): Level count is 0. Did you forget to register your levels "
                          "on the level database?"));
  // A stored success sends LoadFirstLevel through the stored-index path, where a modulo by a level
  // count of 0 must not happen. The helpers there return early, and LoadLevelWithIndex then
  // refuses the load.
  run.store().SetInt(Constants::PreferenceKeys::LastSuccessfulLevelIndex, 2);
  run.loader().LoadFirstLevel();
  run.loader().LoadNextLevel();
  run.loader().ReloadCurrentLevel();
  // One error for each of the three calls. The level count is checked before the index is
  // corrected, so the reload's index of -1 ends here too.
  EXPECT_EQ(run.content.Count(LogSeverity::Error, "the level database has no levels"), 3u);
  EXPECT_EQ(run.Indices(), "-1/-1");
  EXPECT_TRUE(run.recorder->events.empty());
}

}  // namespace
}  // namespace Zephlark::Orlimo
