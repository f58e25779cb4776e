// Level entries and the database base: the ads an entry allows, indexing, and the database's
// two bootstrap passes.

#include "levels/level_database.h"

#include <gtest/gtest.h>

#include "levels/level_test_support.h"

namespace Zephlark::Orlimo {
namespace {

using namespace LevelTests;

// A minimal entry whose relation starts as NoAd, so a later change to Default through the
// interface is visible.
struct TestLevel : ILevel {
  std::string name;
  Orlimo::LevelAdRelation relation = Orlimo::LevelAdRelation::NoAd;

  explicit TestLevel(std::string n, Orlimo::LevelAdRelation r = Orlimo::LevelAdRelation::NoAd)
      : name(std::move(n)), relation(r) {}
  Orlimo::LevelType LevelType() const override { return Orlimo::LevelType::Normal; }
  std::string Name() const override { return name; }
  Orlimo::LevelAdRelation LevelAdRelation() const override { return relation; }
  void SetLevelAdRelation(Orlimo::LevelAdRelation value) override { relation = value; }
};

// Passes itself as the first template argument, from which the base forms the "TestDatabase" name
// expected in the log lines. The vector is public so that tests can compare entries by address.
class TestDatabase : public LevelDatabase<TestDatabase, TestLevel> {
 public:
  std::vector<TestLevel> levels;
  const std::vector<TestLevel>& Levels() const override { return levels; }
  std::vector<TestLevel>& Levels() override { return levels; }
  void SetLevels(std::vector<TestLevel> value) override { levels = std::move(value); }
};

TEST(LevelEntry, AdRelationDecidesWhichAdsAreAllowed) {
  struct Case {
    LevelAdRelation relation;
    bool inter;
    bool rewarded;
  };
  // One row for each of the four relations, so both helpers are checked for every named value.
  const Case cases[] = {
      {LevelAdRelation::NoAd, false, false},
      {LevelAdRelation::NoInterstitial, false, true},
      {LevelAdRelation::NoRewarded, true, false},
      {LevelAdRelation::Default, true, true},
  };
  for (const Case& c : cases) {
    TestLevel level("L", c.relation);
    EXPECT_EQ(level.CanShowInter(), c.inter) << ToString(c.relation);
    EXPECT_EQ(level.CanShowRewarded(), c.rewarded) << ToString(c.relation);
  }
}

// Members are destroyed in reverse order, so the database goes before the locator that may still
// point to it, and the guard goes last.
class LevelDatabaseTest : public ::testing::Test {
 protected:
  StaticStateGuard guard;
  ContentWorld content;
  LevelServiceLocator locator;
  TestDatabase database;

  // The database's second pass reaches the locator through LevelServiceLocator::Instance(), so the
  // locator is bootstrapped first.
  LevelDatabaseTest() { locator.Bootstrap(); }
};

TEST_F(LevelDatabaseTest, IndexesItsEntriesAndRegistersInTheSecondPass) {
  database.SetLevels({TestLevel("A"), TestLevel("B"), TestLevel("C")});
  database.Bootstrap();
  // The first pass only checks the level count; registration waits for the second, so the locator
  // still has no database here.
  EXPECT_EQ(locator.ActiveDatabase(), nullptr);
  database.BootstrapSecondPass();

  ILevelDatabase* active = locator.ActiveDatabase();
  ASSERT_EQ(active, &database);
  EXPECT_EQ(active->LevelCount(), 3);
  EXPECT_EQ(active->Item(1).Name(), "B");
  // Comparing addresses proves that the call returns the stored entry itself, here "C" at index 2,
  // and not a copy.
  EXPECT_EQ(&database.GetLevelWithIndex(2), &database.levels[2]);
  // The developer tools change an entry's ads through the interface.
  active->Item(0).SetLevelAdRelation(LevelAdRelation::Default);
  // Item returns a reference into the vector, so the change made through the interface shows in
  // the database's own entry.
  EXPECT_EQ(database.levels[0].relation, LevelAdRelation::Default);
  EXPECT_EQ(content.Count(Engine::LogSeverity::Error), 0u);
  EXPECT_TRUE(
      content.HasLine(Engine::LogSeverity::Info, "LevelServiceLocator: Registering level database (TestDatabase)"));
}

// A count of 0 makes Init log an error without throwing, which leaves the second pass free to
// register the database as usual.
TEST_F(LevelDatabaseTest, EmptyDatabaseIsReportedAndStillRegisters) {
  database.Bootstrap();
  database.BootstrapSecondPass();
  EXPECT_TRUE(content.HasLine(
      Engine::LogSeverity::Error,
      "TestDatabase (base): Level count is 0. Did you forget to register your levels on the level database?"));
  EXPECT_EQ(locator.ActiveDatabase(), &database);
}

}  // namespace
}  // namespace Zephlark::Orlimo
