/*
 * Checks how parameter lists are read, by loading small JSON texts through an asset database held
 * in memory. One test covers the values given to omitted fields, the other the messages for
 * refused lists. Both go through the fixture's Load, which wraps the entries in a complete list
 * file.
 */
#include "framework/parameters/game_parameter_list.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"

namespace Zephlark::Orlimo {
namespace {

class GameParameterListTest : public ::testing::Test {
 protected:
  // Declared before db, which takes it in its initialiser; members are constructed in declaration
  // order.
  Engine::Log log;
  Engine::AssetDatabase db{"/nonexistent-parameter-test-root", log};
  int files = 0;

  GameParameterListTest() { RegisterParameterAssetTypes(db.Types()); }

  GameParameterList* Load(const std::string& entries) {
    // The counter gives every list its own path, so several loads in one test do not share a file.
    const std::string path = "parameters/List" + std::to_string(files++);
    db.AddMemoryFile(path, R"({"type": "GameParameterList", "parameters": [)" + entries + "]}");
    return db.Load<GameParameterList>(path);
  }
};

TEST_F(GameParameterListTest, ReadsEachParameterWithTheTablesDefaultsForWhatIsLeftOut) {
  const GameParameterList* list = Load(R"(
    {"name": "cheatMenuLastVersion", "parameterType": "String", "defaultValueString": "1.2.3", "isSaved": false},
    {"name": "int_ad_enabled", "defaultValueString": "1"},
    {"name": "gravity", "parameterType": "Decimal", "defaultValueString": "9.5", "isTracked": false})");
  // ASSERT stops the test here on a wrong count, before the indexing below could run past the end.
  ASSERT_EQ(list->parameters.size(), 3u);
  const GameParameter& version = list->parameters[0];
  EXPECT_EQ(version.parameterType, GameParameterType::String);
  EXPECT_EQ(version.defaultValueString, "1.2.3");
  EXPECT_FALSE(version.isSaved);
  EXPECT_TRUE(version.isTracked);
  const GameParameter& ads = list->parameters[1];
  EXPECT_EQ(ads.parameterType, GameParameterType::Integer);
  EXPECT_TRUE(ads.isSaved);
  EXPECT_FALSE(list->parameters[2].isTracked);
}

TEST_F(GameParameterListTest, RefusesAListTheTableCouldNotHoldNamingTheEntry) {
  struct Case {
    const char* entries;
    const char* said;
  };
  // Each row pairs bad entries with a text the error must contain. "three" and "1,5" fail in
  // CheckDefault, whose message quotes the parameter's name, so those rows look for the name in
  // quotes.
  const Case cases[] = {
      {R"({"name": "a", "defaultValueString": "1"}, {"name": "a", "defaultValueString": "2"})", "listed twice"},
      {R"({"name": "", "defaultValueString": "1"})", "needs a name"},
      {R"({"name": "lives", "defaultValueString": "three"})", "\"lives\""},
      {R"({"name": "speed", "parameterType": "Decimal", "defaultValueString": "1,5"})", "\"speed\""},
      {R"({"name": "mode", "parameterType": "Colour", "defaultValueString": "red"})", "parameterType"},
      {R"({"name": "x", "defaultValueString": "1", "isSaved": "yes"})", "isSaved"},
      {R"({"defaultValueString": "1"})", "name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    try {
      Load(c.entries);
      // Reached only when Load did not throw. The failure is non-fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.said), std::string::npos) << what;
      EXPECT_NE(what.find("parameters["), std::string::npos) << "the entry is named: " << what;
    }
  }
}

}  // namespace
}  // namespace Zephlark::Orlimo
