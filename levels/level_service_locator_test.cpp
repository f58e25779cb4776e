// The level service locator: one loader, database and progression manager, registered once.

#include "levels/level_service_locator.h"

#include <gtest/gtest.h>

#include <memory>

#include "levels/level_test_support.h"
#include "levels/progression_manager.h"

namespace Zephlark::Orlimo {
namespace {

using namespace LevelTests;

// Each case gets its own bootstrapped locator, which is also the one that CurrentLevelStartEvent
// finds through Instance().
class LevelServiceLocatorTest : public ::testing::Test {
 protected:
  // Declared first, so it is built before the world and the locator and destroyed after them; the
  // static state is cleared on both sides of their lifetime.
  StaticStateGuard guard;
  ContentWorld content;
  LevelServiceLocator locator;

  LevelServiceLocatorTest() { locator.Bootstrap(); }
};

// Runs the same sequence for the three kinds: empty, first object, same object again, different
// object. The log totals are checked once at the end.
TEST_F(LevelServiceLocatorTest, EachKindRegistersOnceIgnoresTheSameObjectAndRefusesAnother) {
  StubLevelLoader loader, otherLoader;
  StubLevelDatabase database, otherDatabase;
  ProgressionManager manager, otherManager;

  // One row per kind. The lambdas hide the differing parameter and return types, so a single loop
  // can drive all three registrations.
  struct Kind {
    std::function<void(bool other)> registerOne;
    std::function<const void*()> active;
    // Compared as an untyped address. This matches the interface pointer from the locator because
    // each stub has a single base, which shares the object's address.
    const void* first;
    const char* same;
    const char* multiple;
  };
  const Kind kinds[] = {
      {[&](bool o) { locator.RegisterActiveLoader(o ? otherLoader : loader); },
       [&] { return static_cast<const void*>(locator.ActiveLoader()); }, &loader,
       "LevelServiceLocator: The same level loader is trying to register itself again. Ignoring.",
       "LevelServiceLocator: Multiple level loaders detected! Check the module registry and make sure there is only "
       "one "
       "level loader registered."},
      {[&](bool o) { locator.RegisterActiveDatabase(o ? otherDatabase : database); },
       [&] { return static_cast<const void*>(locator.ActiveDatabase()); }, &database,
       "LevelServiceLocator: The same level database is trying to register itself again. Ignoring.",
       "LevelServiceLocator: Multiple level databases detected! Check the module registry and make sure there is only "
       "one level database registered."},
      {[&](bool o) { locator.RegisterActiveProgressionManager(o ? otherManager : manager); },
       [&] { return static_cast<const void*>(locator.ActiveProgressionManager()); }, &manager,
       "LevelServiceLocator: The same progression manager is trying to register itself again. Ignoring.",
       "LevelServiceLocator: Multiple progression managers detected! Check the module registry and make sure there is "
       "only one progression manager registered."},
  };
  for (const Kind& kind : kinds) {
    // The slots are independent: the database slot is still empty here although the loader was
    // registered in the previous pass.
    EXPECT_EQ(kind.active(), nullptr);
    kind.registerOne(false);
    EXPECT_EQ(kind.active(), kind.first);
    kind.registerOne(false);
    EXPECT_TRUE(content.HasLine(Engine::LogSeverity::Warning, kind.same)) << kind.same;
    try {
      // This call must throw; if it returns, ADD_FAILURE reports the accepted object and the loop
      // still goes on to the next kind.
      kind.registerOne(true);
      ADD_FAILURE() << "a second object was accepted: " << kind.multiple;
    } catch (const OrlimoCommonException& e) {
      EXPECT_EQ(e.Message(), kind.multiple);
    }
    // The refused object must not have displaced the first one.
    EXPECT_EQ(kind.active(), kind.first);
  }
  EXPECT_TRUE(
      content.HasLine(Engine::LogSeverity::Info, "LevelServiceLocator: Registering level loader (StubLevelLoader)"));
  EXPECT_TRUE(content.HasLine(Engine::LogSeverity::Info,
                              "LevelServiceLocator: Registering level database (StubLevelDatabase)"));
  EXPECT_TRUE(content.HasLine(Engine::LogSeverity::Info,
                              "LevelServiceLocator: Registering progression manager (ProgressionManager)"));
  // Three kinds with one accepted registration each give 3 lines; the repeated and the refused
  // attempts must not log a registration.
  EXPECT_EQ(content.Count(Engine::LogSeverity::Info, "LevelServiceLocator: Registering"), 3u);
}

// The manager is held by a unique_ptr so that it can be destroyed in the middle of the case while
// the locator lives on.
TEST_F(LevelServiceLocatorTest, DestroyedProgressionManagerCountsAsNone) {
  auto first = std::make_unique<ProgressionManager>();
  locator.RegisterActiveProgressionManager(*first);
  first.reset();
  EXPECT_EQ(locator.ActiveProgressionManager(), nullptr);

  ProgressionManager second;
  // Must not throw: the expired token makes the slot empty, so this is a first registration and
  // not a second manager.
  locator.RegisterActiveProgressionManager(second);
  EXPECT_EQ(locator.ActiveProgressionManager(), &second);
}

TEST_F(LevelServiceLocatorTest, CurrentLevelStartEventReadsTheActiveLoader) {
  EXPECT_THROW(CurrentLevelStartEvent(), OrlimoCommonException);
  StubLevelLoader loader;
  // Two different values, so that swapped arguments in the event's construction would show.
  loader.current = 3;
  loader.virtualIndex = 11;
  locator.RegisterActiveLoader(loader);
  LevelStartEvent e = CurrentLevelStartEvent();
  EXPECT_EQ(e.LevelIndex, 3);
  EXPECT_EQ(e.VirtualIndex, 11);
}

}  // namespace
}  // namespace Zephlark::Orlimo
