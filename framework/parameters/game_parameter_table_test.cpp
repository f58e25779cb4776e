/*
 * Exercises the parameter table in whole runs of the game: default texts, saved values, change
 * events, requests over the bus and bad content. A test builds a GameRun, drives its table by
 * direct calls or by events, then looks at the values, the preference store, the recorded changes
 * and the log. The buses are reached through static calls, so a GameRun resets static state at
 * both ends. Runs that must share saves do so through a store file on disk.
 */
#include "framework/parameters/game_parameter_table.h"

#include <limits>
#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/prefs/prefs_test_support.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "framework/core/debug_logger.h"
#include "framework/core/orlimo_exception.h"
#include "framework/core/static_state.h"
#include "framework/core/value_text.h"
#include "framework/events/event_bus.h"
#include "framework/events/interface_bus.h"
#include "framework/parameters/game_parameter_table_tester.h"

namespace Zephlark::Orlimo {
namespace {

using ::testing::ElementsAre;

GameParameter Param(std::string name, GameParameterType type, std::string defaultText, bool isSaved = true,
                    bool isTracked = true) {
  GameParameter p;
  p.name = std::move(name);
  p.parameterType = type;
  p.defaultValueString = std::move(defaultText);
  p.isSaved = isSaved;
  p.isTracked = isTracked;
  return p;
}

// One run of the game: a world (with the given store, or a memory one), the event bus module and
// a parameter table built the way a scene builds it; records every GameParamChangedEvent.
class GameRun {
 public:
  // The parameters are assigned after the component is added but while the build scope is still
  // open. Tests expect errors about bad default texts right after construction, so the table has
  // to find its list filled by the time the scope closes.
  explicit GameRun(std::vector<GameParameter> parameters, const std::filesystem::path* storeFile = nullptr) {
    if (storeFile) world.SetPreferences(Engine::SqlitePreferenceStore::Open(*storeFile, world.log()));
    busConfig.logEmit = false;
    busConfig.Bootstrap();
    EventBus<GameParamChangedEvent>::AddListener(EventListener<GameParamChangedEvent>::Of<&GameRun::OnChanged>(this));
    Engine::World::BuildScope scope(world);
    table = &world.CreateGameObject("Game Parameters").AddComponent<GameParameterTable>();
    table->parameters = std::move(parameters);
  }

  // Marks whether the sender is this run's table, so an expected "table: tracked=2" checks the
  // announcer as well as the name and value.
  void OnChanged(EventSender sender, const GameParamChangedEvent& e) {
    changes.push_back((sender == table ? "table: " : "other: ") + e.parameterName + "=" + ValueText(e.value));
  }
  // The fallback "absent" tells a name the table lacks from a parameter that exists.
  std::string Text(const std::string& name) { return ValueText(table->GetValue(name, std::string("absent"))); }
  bool Logged(Engine::LogSeverity severity, const std::string& text) { return world.log().Contains(severity, text); }

  // Reset first and last; the bus module outlives the world, whose end disables the table.
  struct StaticStateGuard {
    StaticStateGuard() { ResetStaticState(); }
    ~StaticStateGuard() { ResetStaticState(); }
  } guard;
  // Members are built top down and destroyed bottom up, so guard, busConfig and world must stay
  // declared in this order.
  EventBusConfigModule busConfig;
  Engine::World world;
  GameParameterTable* table = nullptr;
  std::vector<std::string> changes;
};

TEST(GameParameterTable, SavedValuesSurviveARestartAndUnsavedOnesReturnToTheirDefaults) {
  struct Case {
    GameParameter parameter;
    std::any newValue;
    const char* fresh;
    const char* afterRestart;
  };
  // The padded " 1.5 " must read as 1.5 and an empty Integer default as 0. The session_taps row is
  // unsaved: it is set to 9 in the first run and reads -2 again in the second.
  const std::vector<Case> cases = {
      {Param("int_ad_enabled", GameParameterType::Integer, "5"), 7, "5", "7"},
      {Param("ad_cooldown", GameParameterType::Decimal, " 1.5 "), 2.25f, "1.5", "2.25"},
      {Param("last_seen_version", GameParameterType::String, "1.0.0"), std::string("1.2.0"), "1.0.0", "1.2.0"},
      {Param("session_taps", GameParameterType::Integer, "-2", false), 9, "-2", "-2"},
      {Param("greeting", GameParameterType::String, "hi", false), std::string("bye"), "hi", "hi"},
      {Param("no_default", GameParameterType::Integer, ""), 1, "0", "1"},
  };
  std::vector<GameParameter> parameters;
  for (const Case& c : cases) parameters.push_back(c.parameter);

  Engine::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "prefs.db";
  {
    // The block ends the first run before the second starts. With both alive, the second's reset
    // of static state would strike the first while it still ran.
    GameRun first(parameters, &file);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.parameter.name);
      EXPECT_EQ(first.Text(c.parameter.name), c.fresh);
      first.table->SetValue(c.parameter.name, c.newValue);
    }
    // Saved values sit under their bare names, with their own kind.
    Engine::PreferenceStore& store = first.world.preferences();
    // The fallbacks of -1 differ from the expected numbers, so a missing key cannot pass for a
    // saved one.
    EXPECT_EQ(store.GetInt("int_ad_enabled", -1), 7);
    EXPECT_EQ(store.GetFloat("ad_cooldown", -1.0f), 2.25f);
    EXPECT_EQ(store.GetString("last_seen_version"), "1.2.0");
    EXPECT_FALSE(store.HasKey("session_taps"));
    EXPECT_FALSE(store.HasKey("greeting"));
  }
  GameRun second(parameters, &file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter.name);
    EXPECT_EQ(second.Text(c.parameter.name), c.afterRestart);
  }
  // The cast throws unless the reloaded value is a float, which the text comparison above would
  // not show.
  EXPECT_EQ(std::any_cast<float>(second.table->GetValue("ad_cooldown", {})), 2.25f);
}

// A saved decimal that is no number (a damaged save) reads as its default, with a warning.
TEST(GameParameterTable, ASavedDecimalThatIsNoNumberReadsAsItsDefault) {
  Engine::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "prefs.db";
  // Both passes use the same file, so infinity overwrites the NaN of the first pass.
  for (float stored : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    {
      Engine::World setup;
      Engine::SqlitePreferenceStore::Open(file, setup.log())->SetFloat("ad_cooldown", stored);
    }
    GameRun run({Param("ad_cooldown", GameParameterType::Decimal, "1.5")}, &file);
    EXPECT_EQ(run.Text("ad_cooldown"), "1.5");
    EXPECT_TRUE(run.Logged(Engine::LogSeverity::Warning, "\"ad_cooldown\" holds")) << stored;
  }
}

TEST(GameParameterTable, OnlyTrackedParametersAnnounceTheirChanges) {
  // The two flags of quiet make it saved but untracked; tracked keeps the defaults, true for both.
  GameRun run({Param("tracked", GameParameterType::Integer, "1"), Param("quiet", GameParameterType::Integer, "1", true, false)});
  run.table->SetValue("tracked", 2);
  run.table->SetValue("quiet", 3);
  EXPECT_THAT(run.changes, ElementsAre("table: tracked=2"));
  EXPECT_EQ(run.Text("quiet"), "3");
  EXPECT_EQ(run.world.preferences().GetInt("quiet"), 3);  // persisted all the same
  // Info lines are looked for only when the logger writes them, so the test also holds with info
  // logging off.
  if (DebugLogger::InfoEnabled) {
    EXPECT_TRUE(run.Logged(Engine::LogSeverity::Info, "Set Game Parameter quiet to 3"));
  }
}

TEST(GameParameterTable, EventsReadAndChangeWithinTheEmission) {
  GameRun run({Param("interstitialStartLevel", GameParameterType::Integer, "3")});
  std::vector<std::string> answers;
  // The callback writes to a local by reference, which works because the answer comes before Emit
  // returns.
  const auto ask = [&](const std::string& name) {
    EventBus<GameParamRequestEvent>::Emit(nullptr, GameParamRequestEvent(name, [&](const std::any& v) {
                                            answers.push_back(ValueText(v));
                                          }));
  };
  ask("interstitialStartLevel");
  ask("missing");
  // A missing name is still answered, with an empty value that prints as "null"; silence is what a
  // disabled table gives.
  EXPECT_THAT(answers, ElementsAre("3", "null"));

  EventBus<GameParamChangeRequestEvent>::Emit(nullptr, GameParamChangeRequestEvent("interstitialStartLevel", 8));
  // Stored and announced before the emission returned.
  EXPECT_EQ(run.world.preferences().GetInt("interstitialStartLevel"), 8);
  // The request had no sender, yet the change is announced in the table's own name.
  EXPECT_THAT(run.changes, ElementsAre("table: interstitialStartLevel=8"));

  // Through the interface bus while enabled; neither way once disabled.
  EXPECT_EQ(InterfaceBus<GameParameterTable>::Get(), run.table);
  run.table->SetEnabled(false);
  EXPECT_EQ(InterfaceBus<GameParameterTable>::Get(), nullptr);
  answers.clear();
  ask("interstitialStartLevel");
  EventBus<GameParamChangeRequestEvent>::Emit(nullptr, GameParamChangeRequestEvent("interstitialStartLevel", 1));
  EXPECT_TRUE(answers.empty());
  // Direct calls still work on a disabled table, and the value shows that the request for 1 never
  // reached it.
  EXPECT_EQ(run.Text("interstitialStartLevel"), "8");
}

TEST(GameParameterTable, IncrementAddsOneAndTheBenchLogsTheChange) {
  GameRun run({Param("interstitialStartLevel", GameParameterType::Integer, "3")});
  // The bench's default parameter name matches the one above, so Increment asks, gets 3 and
  // requests 4.
  auto& bench = run.world.CreateGameObject("bench").AddComponent<GameParameterTableTest>();
  bench.Increment();
  EXPECT_EQ(run.Text("interstitialStartLevel"), "4");
  if (DebugLogger::InfoEnabled) {
    EXPECT_EQ(run.world.log().Count(Engine::LogSeverity::Info, "Game Parameter changed interstitialStartLevel:4"), 1u);
  }

  // A name the table lacks: the request gets no answer, so the bench asks for 0 + 1, which the
  // table refuses to invent.
  bench.intParamNameForIncrement = "unknown";
  // The bench's count stays 0 unless an answer holds an int, so this requests 1 for a name that
  // must not be created.
  bench.Increment();
  EXPECT_EQ(run.table->GetParameter("unknown"), nullptr);
  EXPECT_TRUE(run.Logged(Engine::LogSeverity::Warning, "does not have parameter unknown"));

  // Disabled, the bench hears nothing more.
  bench.SetEnabled(false);
  // The table itself is still enabled and changes to 10; only the bench's listener is gone.
  run.table->SetValue("interstitialStartLevel", 10);
  if (DebugLogger::InfoEnabled) {
    EXPECT_FALSE(run.Logged(Engine::LogSeverity::Info, "Game Parameter changed interstitialStartLevel:10"));
  }
}

TEST(GameParameterTable, AbsentNamesGetTheCallersDefault) {
  GameRun run({Param("a", GameParameterType::Integer, "1")});
  EXPECT_EQ(std::any_cast<int>(run.table->GetValue("nope", 42)), 42);
  EXPECT_EQ(run.table->GetParameter("nope"), nullptr);
  ASSERT_NE(run.table->GetParameter("a"), nullptr);
  // The pointer leads into the table's own vector, not to a copy, so it is good only until that
  // vector reallocates.
  EXPECT_EQ(run.table->GetParameter("a"), &run.table->parameters[0]);
  if (DebugLogger::InfoEnabled) {
    EXPECT_TRUE(run.Logged(Engine::LogSeverity::Info, "Game Parameter table does not have value for nope"));
  }
}

TEST(GameParameterTable, BadContentIsReportedWithoutLosingTheOtherParameters) {
  // The text 3000000000 is a number but exceeds the 32-bit maximum of 2147483647, so it is refused
  // just like "five".
  GameRun run({Param("broken", GameParameterType::Integer, "five"), Param("fine", GameParameterType::Decimal, "0.5"),
           Param("fine", GameParameterType::Decimal, "9"), Param("too_big", GameParameterType::Integer, "3000000000")});
  EXPECT_TRUE(run.Logged(Engine::LogSeverity::Error, "\"five\" of \"broken\" is not a valid Integer"));
  EXPECT_TRUE(run.Logged(Engine::LogSeverity::Error, "\"3000000000\" of \"too_big\" is not a valid Integer"));
  EXPECT_TRUE(run.Logged(Engine::LogSeverity::Error, "more than one parameter named fine"));
  EXPECT_EQ(run.Text("fine"), "0.5");  // the first one
  // The name exists, so the caller's default of 1 is not used; the parameter simply has no value.
  EXPECT_FALSE(run.table->GetValue("broken", 1).has_value());

  // A value of the wrong kind changes nothing, neither the value nor the store.
  EXPECT_THROW(run.table->SetValue("fine", std::string("lots")), OrlimoCommonException);
  EXPECT_EQ(run.Text("fine"), "0.5");
  // No key also means that reading a default does not write it to the store.
  EXPECT_FALSE(run.world.preferences().HasKey("fine"));
  EXPECT_TRUE(run.changes.empty());
  // Through the bus the error is logged and the delivery goes on.
  EventBus<GameParamChangeRequestEvent>::Emit(nullptr, GameParamChangeRequestEvent("fine", true));
  EXPECT_EQ(run.Text("fine"), "0.5");
  // An int is a fine decimal.
  run.table->SetValue("fine", 2);
  // The int 2 must have been converted on the way in, since the cast to float throws on a kept
  // int.
  EXPECT_EQ(std::any_cast<float>(run.table->GetValue("fine", {})), 2.0f);
}

TEST(GameParameterTable, LivesAcrossSceneLoadsAndPrintsItsValues) {
  GameRun run({Param("level", GameParameterType::Integer, "2"), Param("name", GameParameterType::String, "Ann", false)});
  run.world.RegisterScene("Game", [](Engine::World& w, Engine::Scene&) { w.CreateGameObject("Level"); });
  run.world.LoadScene("Game");
  run.world.StepFrames(2);
  ASSERT_EQ(run.world.FindObjectOfType<GameParameterTable>(), run.table);
  // The table's object sits in the kept scene, so loading "Game" leaves the same instance in
  // place.
  EXPECT_EQ(run.table->gameObject().scene(), &run.world.KeptScene());
  // Earlier records are dropped because the match below demands exactly the printed lines, in
  // table order.
  run.world.log().ClearRecords();
  run.table->PrintAllParameters();
  if (DebugLogger::InfoEnabled) {
    std::vector<std::string> lines;
    for (const auto& r : run.world.log().Records()) lines.push_back(r.text);
    EXPECT_THAT(lines, ElementsAre("level:2", "name:Ann"));
  }
}

}  // namespace
}  // namespace Zephlark::Orlimo
