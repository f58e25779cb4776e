// Object-template levels: layouts built and destroyed across real frames, the content that
// describes them, the bootstrap that wires them, and the start object that loads the first level.

#include "framework/prefs/preference_keys.h"
#include "levels/prefab_level_loader.h"

#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/asset_error.h"
#include "levels/load_first_level_on_init.h"
#include "levels/prefab_test_run.h"
#include "levels/scene_level_loader.h"

namespace Zephlark::Orlimo {
namespace {

using namespace LevelTests;
using Engine::LogSeverity;
using ::testing::ElementsAre;

// A bare JSON member without braces: PrefabRun puts it after the "type" member of the loader's
// file and adds the comma between them. Tests that leave it out run on the loader's default, which
// EntriesReadTheirLayoutTypeAndAds pins to Randomized.
constexpr const char* Linear = R"("levelLoadMethodAfterCompletion": "Linear")";

// Keeps the order in which the scene lists its roots, so an ElementsAre check on the result also
// pins that the older level stands before the newer one.
std::vector<std::string> RootNames(Engine::World& world) {
  std::vector<std::string> names;
  for (Engine::GameObject* go : world.activeScene()->GetRootGameObjects()) names.push_back(go->name());
  return names;
}

TEST(PrefabLevelLoader, NextLevelReplacesTheInstanceAtTheEndOfTheFrame) {
  PrefabRun run(PrefabRunConfig().Loader(Linear));
  Engine::World& world = run.content.world;
  world.CreateScene("Game");
  run.loader().LoadLevelWithIndex(1);
  world.Step();
  // Copied before the next load, because the loader then replaces its own handle with that of the
  // new instance. This copy is what lets the test watch the old instance die.
  Engine::Handle<Engine::GameObject> first = run.loader().CurrentLevelRuntime();
  ASSERT_TRUE(first.IsAlive());

  run.loader().LoadLevelWithIndex(2);
  EXPECT_TRUE(run.content.HasLine(LogSeverity::Info, "PrefabLevelLoader: Unloading Track1"));
  EXPECT_TRUE(run.content.HasLine(LogSeverity::Info, "PrefabLevelLoader: Loading Track2"));
  EXPECT_TRUE(run.content.HasLine(LogSeverity::Info, "PrefabLevelLoader: Cleaning up"));
  // Both stand until the frame ends.
  EXPECT_THAT(RootNames(world), ElementsAre("Track1", "Track2"));
  // Ending the frame carries out the destruction that the unload asked for: the copied handle goes
  // dead and Track2 is the one root left.
  world.Step();
  EXPECT_FALSE(first.IsAlive());
  EXPECT_THAT(RootNames(world), ElementsAre("Track2"));

  // The layout written by PrefabRun has a base and two props, which makes three children. The base
  // is child 0, so child 2 is the second prop, the one placed at [1, 0, 20].
  Engine::GameObject& level = *run.loader().CurrentLevelRuntime();
  EXPECT_EQ(level.transform().parent(), nullptr);
  EXPECT_EQ(level.transform().localPosition(), glm::vec3(0.0f));
  // The glm constructor takes w first, so (1, 0, 0, 0) is the identity rotation.
  EXPECT_EQ(level.transform().localRotation(), glm::quat(1, 0, 0, 0));
  ASSERT_EQ(level.transform().childCount(), 3u);
  EXPECT_EQ(level.transform().GetChild(0)->gameObject().name(), "Base");
  EXPECT_EQ(level.transform().GetChild(2)->localPosition(), glm::vec3(1, 0, 20));
}

TEST(PrefabLevelLoader, DestroyedInstanceIsReportedAndTheLoadGoesOn) {
  PrefabRun run(PrefabRunConfig().Loader(Linear));
  run.content.world.CreateScene("Game");
  run.loader().LoadLevelWithIndex(0);
  // Destroys at once instead of at the end of the frame, so the loader's handle is already dead
  // when the next load asks IsRuntimeLevelValid. A deferred destruction would leave it alive here
  // and the ordinary unload would run.
  run.content.world.DestroyImmediate(run.loader().CurrentLevelRuntime().Get());
  run.loader().LoadLevelWithIndex(1);
  // The index in the message is 0 because level 0 was the one loaded before. The lost instance is
  // logged as an error and not thrown, which lets the load of level 1 carry on.
  EXPECT_TRUE(run.content.HasLine(LogSeverity::Error,
                                  "PrefabLevelLoader (base): Skipping unload because previousLevelIndex is 0, but "
                                  "previousLevelRuntime is invalid!"));
  // Unload is skipped altogether, so it never works on a handle whose object is gone.
  EXPECT_EQ(run.content.Count(LogSeverity::Info, "PrefabLevelLoader: Unloading"), 0u);
  EXPECT_EQ(run.LoadedName(), "Track1");
}

TEST(PrefabLevelLoader, EntriesReadTheirLayoutTypeAndAds) {
  // Three types make three levels, Track0 to Track2. No loader members are passed, so the last two
  // checks of this test see the loader's defaults.
  PrefabRun run(PrefabRunConfig().Types({"Normal", "Tutorial", "Bonus"}));
  PrefabLevelDatabase& database = PrefabLevelDatabase::Instance();
  ASSERT_EQ(LevelServiceLocator::Instance().ActiveDatabase(), &database);
  ASSERT_EQ(database.LevelCount(), 3);
  EXPECT_EQ(database.Item(1).LevelType(), LevelType::Tutorial);
  EXPECT_EQ(database.Item(2).LevelType(), LevelType::Bonus);
  // The entry's file holds just a prefab path and a type, so the name has to come from the layout
  // "levels/Track2".
  EXPECT_EQ(database.Item(2).Name(), "Track2");
  // PrefabRun writes no "levelAdRelation", which makes NoAd the value of an entry that leaves it
  // out.
  EXPECT_EQ(database.Item(0).LevelAdRelation(), LevelAdRelation::NoAd);
  EXPECT_TRUE(
      run.content.HasLine(LogSeverity::Info, "LevelServiceLocator: Registering level loader (PrefabLevelLoader)"));
  EXPECT_TRUE(
      run.content.HasLine(LogSeverity::Info, "LevelServiceLocator: Registering level database (PrefabLevelDatabase)"));
  EXPECT_EQ(run.loader().LevelLoadMethodAfterCompletion(), LevelLoadMethodAfterCompletion::Randomized);
  EXPECT_EQ(run.loader().VirtualLevelIndexPersistence(), VirtualLevelIndexPersistence::Persistent);
}

TEST(PrefabLevelLoader, BadContentIsRefusedWithItsFileAndField) {
  struct Case {
    const char* path;
    const char* text;
    // The path of the offending member inside the file, with list positions counted from zero:
    // "props[0].template" is the template of the first prop.
    const char* field;
  };
  // Each text has one fault: a template nobody registered, a missing or absent prefab, an unknown
  // enum name, a number where the ad relation is read, or a member the loader doesn't know. The
  // last case shows that a misspelt member is refused under its own name instead of being skipped
  // and leaving the default in force.
  const Case cases[] = {
      {"levels/Bad", R"({"type": "LevelLayout", "props": [{"template": "Crate"}]})", "props[0].template"},
      {"levels/BadBase", R"({"type": "LevelLayout", "base": {"template": "Nope"}})", "base.template"},
      {"db/Missing", R"({"type": "PrefabLevelDatabase", "levels": [{"prefab": "levels/Nowhere"}]})",
       "levels[0].prefab"},
      {"db/NoPrefab", R"({"type": "PrefabLevelDatabase", "levels": [{"levelType": "Normal"}]})", "levels[0].prefab"},
      {"db/Type", R"({"type": "PrefabLevelDatabase", "levels": [{"prefab": "levels/Good", "levelType": "Boss"}]})",
       "levels[0].levelType"},
      {"db/Ads", R"({"type": "PrefabLevelDatabase", "levels": [{"prefab": "levels/Good", "levelAdRelation": 2}]})",
       "levels[0].levelAdRelation"},
      {"loaders/Method", R"({"type": "PrefabLevelLoader", "levelLoadMethodAfterCompletion": "Sometimes"})",
       "levelLoadMethodAfterCompletion"},
      {"loaders/Persistence", R"({"type": "PrefabLevelLoader", "virtualLevelIndexPersistence": "Forever"})",
       "virtualLevelIndexPersistence"},
      {"loaders/Misspelt", R"({"type": "PrefabLevelLoader", "levelLoadMethod": "Linear"})", "levelLoadMethod"},
  };
  // Declared before the content so that it is destroyed after it, and the static state is reset
  // once nothing uses it any more.
  StaticStateGuard guard;
  ContentWorld content;
  // The one template known here. "Crate" and "Nope" in the first two cases are refused because
  // they are not registered.
  content.world.Service<Engine::TemplateRegistry>().Register(
      "LevelBase",
      [](Engine::World& w, Engine::Transform* p) -> Engine::GameObject& { return w.CreateGameObject("B", p); });
  // Written before the loop because the db/Type and db/Ads cases point at it. Without it they
  // would fail on their prefab and never reach the member under test.
  content.Write("levels/Good", R"({"type": "LevelLayout", "base": {"template": "LevelBase"}})");
  for (const Case& c : cases) {
    content.Write(c.path, c.text);
    try {
      content.assets->LoadAsset(c.path);
      // Reached when the load did not throw. It records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Engine::AssetError& e) {
      EXPECT_EQ(e.Field(), c.field) << e.what();
      // The error has to name the file that holds the fault: for db/Missing that is the database,
      // not the layout it points to.
      EXPECT_NE(e.File().find(c.path), std::string::npos) << e.what();
    }
  }
}

// A level places at most MaxProps props: one more and the file is refused when it is read, before
// anything of it is built.
TEST(PrefabLevelLoader, ALevelOfMoreThanTheMostPropsIsRefused) {
  StaticStateGuard guard;
  ContentWorld content;
  content.world.Service<Engine::TemplateRegistry>().Register(
      "Crate", [](Engine::World& w, Engine::Transform* p) -> Engine::GameObject& { return w.CreateGameObject("C", p); });
  // Writes a layout of the given number of equal props. The separator is empty before the first,
  // so two props give one comma and the text stays valid JSON.
  const auto layout = [](size_t props) {
    std::string text = R"({"type": "LevelLayout", "props": [)";
    for (size_t i = 0; i < props; ++i) text += std::string(i ? ", " : "") + R"({"template": "Crate"})";
    return text + "]}";
  };
  // The two files sit on either side of the limit, 1000 props and 1001, so an error of one in the
  // comparison fails one of them. The message check below spells out 1000 and has to change along
  // with MaxProps.
  content.Write("levels/Full", layout(LevelLayout::MaxProps));
  content.Write("levels/Over", layout(LevelLayout::MaxProps + 1));
  EXPECT_EQ(content.assets->Load<LevelLayout>("levels/Full")->props.size(), LevelLayout::MaxProps);
  try {
    content.assets->LoadAsset("levels/Over");
    ADD_FAILURE() << "a level of " << LevelLayout::MaxProps + 1 << " props was accepted";
  } catch (const Engine::AssetError& e) {
    EXPECT_EQ(e.Field(), "props") << e.what();
    EXPECT_NE(std::string(e.what()).find("at most 1000"), std::string::npos) << e.what();
  }
  // The refused level must not stay behind as a loaded asset, where a later request could be
  // handed a partly read layout.
  EXPECT_FALSE(content.assets->IsLoaded("levels/Over"));
}

// A part whose template fails to build takes the whole level with it: nothing of the level stays,
// and the error names the level's file and the part.
TEST(PrefabLevelLoader, ALevelWhosePartFailsToBuildIsNotBuiltAtAll) {
  StaticStateGuard guard;
  ContentWorld content;
  auto& templates = content.world.Service<Engine::TemplateRegistry>();
  templates.Register("Crate",
                     [](Engine::World& w, Engine::Transform* p) -> Engine::GameObject& { return w.CreateGameObject("C", p); });
  // Throws a plain runtime_error, so the AssetError caught below shows that Instantiate turns a
  // template's own exception into one that names the file and the part.
  templates.Register("Broken", [](Engine::World&, Engine::Transform*) -> Engine::GameObject& {
    throw std::runtime_error("no mesh");
  });
  // The broken part stands between two good ones: the first crate is already built when the
  // failure comes and has to be removed again, and the error must say props[1].
  content.Write("levels/Half", R"({"type": "LevelLayout", "props": [{"template": "Crate"}, {"template": "Broken"},
                                                                    {"template": "Crate"}]})");
  // Loading succeeds because both templates are registered; the fault shows up only once the parts
  // are built.
  const LevelLayout& layout = *content.assets->Load<LevelLayout>("levels/Half");
  // Counted after the load, so the comparison below covers just what Instantiate creates.
  const size_t before = content.world.ObjectCount();
  try {
    layout.Instantiate(content.world);
    ADD_FAILURE() << "half a level was built";
  } catch (const Engine::AssetError& e) {
    EXPECT_EQ(e.File(), "levels/Half.json");
    EXPECT_EQ(e.Field(), "props[1]");
    EXPECT_NE(std::string(e.what()).find("\"Broken\""), std::string::npos) << e.what();
  }
  // No frame is stepped between the throw and this count, so the built parts must be gone at once
  // and not at the end of a frame.
  EXPECT_EQ(content.world.ObjectCount(), before) << "parts of the level were left behind";
  // The template's own message goes to the log, while the AssetError carries the template's name.
  EXPECT_GT(content.Count(Engine::LogSeverity::Error, "no mesh"), 0u);
}

TEST(PrefabLevelLoader, BootstrapNeedsTheLocatorFirstAndOneLoader) {
  struct Case {
    std::vector<std::string> modules;
    std::string message;
  };
  // The first case lists the loader before the locator it has to register with. The other two have
  // the right order but register two loaders or two databases.
  const Case cases[] = {
      {{"modules/PrefabLevelLoader", "modules/LevelServiceLocator"},
       "No instances of LevelServiceLocator is registered! Make sure you have an instance registered on the "
       "ModuleRegistry."},
      {{"modules/LevelServiceLocator", "modules/PrefabLevelLoader", "modules/SceneLevelLoader"},
       "LevelServiceLocator: Multiple level loaders detected! Check the module registry and make sure there is only "
       "one "
       "level loader registered."},
      {{"modules/LevelServiceLocator", "modules/PrefabLevelDatabase", "modules/SceneLevelDatabase"},
       "LevelServiceLocator: Multiple level databases detected! Check the module registry and make sure there is only "
       "one level database registered."},
  };
  for (const Case& c : cases) {
    // A fresh guard and world for each case; a locator or loader left over from the previous one
    // would change which error comes up.
    StaticStateGuard guard;
    ContentWorld content;
    // All five files are written each time, but the registry lists just the modules of the case.
    content.Write("modules/LevelServiceLocator", R"({"type": "LevelServiceLocator"})");
    content.Write("modules/PrefabLevelLoader", R"({"type": "PrefabLevelLoader"})");
    content.Write("modules/SceneLevelLoader", R"({"type": "SceneLevelLoader"})");
    content.Write("modules/PrefabLevelDatabase", R"({"type": "PrefabLevelDatabase"})");
    content.Write("modules/SceneLevelDatabase", R"({"type": "SceneLevelDatabase"})");
    content.WriteRegistry(c.modules);
    try {
      Bootstrapper::Bootstrap();
      ADD_FAILURE() << "bootstrapped: " << c.message;
    } catch (const OrlimoCommonException& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(LoadFirstLevelOnInit, StartsTheFirstLevelOnItsFirstFrame) {
  PrefabRun run(PrefabRunConfig().Loader(Linear));
  // Stands for an earlier run that finished level 1, so this run has to start at 1 + 1 = 2. No
  // virtual index is stored, and it comes out as 0, hence "2/0" below.
  run.store().SetInt(Constants::PreferenceKeys::LastSuccessfulLevelIndex, 1);
  Engine::World& world = run.content.world;
  world.CreateScene("Start");
  {
    Engine::World::BuildScope scope(world);
    world.CreateGameObject("Boot").AddComponent<LoadFirstLevelOnInit>();
  }
  // Creating the object must not load anything yet; the load belongs to its first frame.
  EXPECT_FALSE(run.loader().HasFirstLevelOfTheSessionLoaded());
  world.Step();
  EXPECT_TRUE(run.loader().HasFirstLevelOfTheSessionLoaded());
  EXPECT_EQ(run.Indices(), "2/0");
  EXPECT_EQ(run.LoadedName(), "Track2");
  EXPECT_FALSE(run.progression->DidHandleCompleteForCurrentLevel);
  world.StepFrames(3);
  // The single load accounts for both events. Three further frames add none, so the component does
  // not ask for a level again.
  EXPECT_EQ(run.recorder->events.size(), 2u);
}

}  // namespace
}  // namespace Zephlark::Orlimo
