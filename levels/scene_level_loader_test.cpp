// Scene levels: loads that finish on a later frame, Single loads that replace every scene and
// Additive loads beside the game's scene that unload the previous level first.

#include "levels/scene_level_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "levels/level_test_support.h"
#include "levels/progression_manager.h"

namespace Zephlark::Orlimo {
namespace {

using namespace LevelTests;
using Engine::LogSeverity;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// A path's position here is its level index, and SceneRun gives the scene at index i a single root
// object named "Root" plus i. The folders differ on purpose, so that a bare level name cannot be
// mistaken for a path.
const char* const ScenePaths[] = {"levels/forest/Level0.scene", "levels/Level1.scene", "levels/desert/Level2.scene"};

// Notes, when each load completes, whether the loaded level's objects exist yet.
struct CompletionProbe {
  // One entry per completion event, in the order the events arrived.
  std::vector<bool> levelObjectsExisted;
  void OnCompleted(const LevelLoadCompletedEvent& e) {
    // The object is looked up by the index the event reports, so a load of level 1 asks for
    // "Root1". False means the event came before the scene was built.
    levelObjectsExisted.push_back(
        Engine::World::Current()->FindGameObject("Root" + std::to_string(e.CurrentLevelIndexAfterLoad())) != nullptr);
  }
};

// One bootstrapped game with a "Game" scene, a level database and a loader in the given load mode.
// Tests drive `loader`, advance frames through `content.world` and read the outcome from Roots()
// and `probe`.
class SceneRun {
 public:
  // The world and the module files have to be ready before Bootstrap, which creates the services
  // from them. `mode` goes into the loader's file as text, exactly as given.
  explicit SceneRun(const char* mode, std::vector<std::string> paths = {ScenePaths[0], ScenePaths[1], ScenePaths[2]}) {
    Engine::World& world = content.world;
    for (size_t i = 0; i < paths.size(); ++i) {
      // Such a path stays in the database but has no registered scene, so its load fails while the
      // levels after it keep their indices.
      if (paths[i].find("Missing") != std::string::npos) continue;
      // The index is captured by value because the builder runs when the scene is loaded, long
      // after this loop has ended.
      world.RegisterScene(paths[i],
                          [i](Engine::World& w, Engine::Scene&) { w.CreateGameObject("Root" + std::to_string(i)); });
    }
    // Camera marks the game's own scene: a Single load must remove it and an Additive load must
    // leave it.
    world.CreateScene("Game");
    world.CreateGameObject("Camera");
    std::string entries;
    for (const std::string& p : paths)
      entries += (entries.empty() ? "" : ", ") + (R"({"sceneReference": ")" + p + "\"}");
    content.Write("modules/LevelServiceLocator", R"({"type": "LevelServiceLocator"})");
    content.Write("modules/ProgressionManager", R"({"type": "ProgressionManager"})");
    content.Write("modules/SceneLevelDatabase", R"({"type": "SceneLevelDatabase", "levels": [)" + entries + "]}");
    content.Write("modules/SceneLevelLoader", std::string(R"({"type": "SceneLevelLoader",
        "levelLoadMethodAfterCompletion": "Linear", "LevelSceneLoadMode": ")") +
                                                  mode + "\"}");
    content.WriteRegistry({"modules/LevelServiceLocator", "modules/ProgressionManager", "modules/SceneLevelDatabase",
                           "modules/SceneLevelLoader"});
    Bootstrapper::Bootstrap();
    loader = &SceneLevelLoader::Instance();
    EventBus<LevelLoadCompletedEvent>::AddListener(Listener());
  }
  // The bus is static and the listener points into `probe`, so it has to go before the members are
  // destroyed. A destructor's body runs ahead of that.
  ~SceneRun() { EventBus<LevelLoadCompletedEvent>::RemoveListener(Listener()); }

  // Names of the root objects of every loaded scene.
  std::vector<std::string> Roots() const {
    std::vector<std::string> names;
    for (Engine::Scene* scene : content.world.LoadedScenes()) {
      for (Engine::GameObject* go : scene->GetRootGameObjects()) names.push_back(go->name());
    }
    return names;
  }

  // Declared first, so it is constructed before the world and destroyed after it, and encloses
  // everything the run does.
  StaticStateGuard guard;
  ContentWorld content;
  SceneLevelLoader* loader = nullptr;
  CompletionProbe probe;

 private:
  // Built from the same method and the same probe each time, so the listener passed for removal
  // matches the one that was added.
  EventListener<LevelLoadCompletedEvent> Listener() {
    return EventListener<LevelLoadCompletedEvent>::Of<&CompletionProbe::OnCompleted>(&probe);
  }
};

TEST(SceneLevel, NameIsTheBareFileNameOfItsScene) {
  SceneLevel level;
  level.sceneReference = SceneAssetReference("levels/forest/Level7.scene");
  EXPECT_EQ(level.Name(), "Level7");
  // Neither a folder nor an extension, so there is nothing to strip and the whole text is the
  // name.
  level.sceneReference = SceneAssetReference("Level8");
  EXPECT_EQ(level.Name(), "Level8");
}

TEST(SceneLevelLoader, SingleLoadsReplaceEverySceneOnTheNextFrame) {
  SceneRun run("Single");
  EXPECT_EQ(SceneLevelDatabase::Instance().Item(2).Name(), "Level2");
  run.loader->LoadFirstLevel();
  // The load has only been requested at this point; the old scene stays until the next Step.
  EXPECT_THAT(run.Roots(), ElementsAre("Camera"));
  run.content.world.Step();
  EXPECT_THAT(run.Roots(), ElementsAre("Root0"));
  // The runtime scene carries its full path as name, unlike the level's Name(), which is the bare
  // "Level0".
  EXPECT_EQ(run.loader->CurrentLevelRuntime().scene()->name(), ScenePaths[0]);

  run.loader->LoadNextLevel();
  run.content.world.Step();
  EXPECT_THAT(run.Roots(), ElementsAre("Root1"));
  // Both events came inside the load calls, a frame before the new root objects existed. Listeners
  // cannot count on finding the level's objects yet.
  EXPECT_THAT(run.probe.levelObjectsExisted, ElementsAre(false, false));
  // Once for each of the two loads: a Single load replaces the old scene by itself, so the base
  // loader is told to skip the unload.
  EXPECT_EQ(
      run.content.Count(LogSeverity::Info,
                        "SceneLevelLoader (base): Skipping unload because the loader specified it doesn't need an "
                        "unload call."),
      2u);
  EXPECT_EQ(run.content.Count(LogSeverity::Info, "SceneLevelLoader: Unloading"), 0u);
  EXPECT_TRUE(run.content.HasLine(LogSeverity::Info, "SceneLevelLoader: Loading levels/Level1.scene"));
  EXPECT_TRUE(run.content.HasLine(LogSeverity::Info, "SceneLevelLoader: Cleaning up"));
}

TEST(SceneLevelLoader, AdditiveLoadsUnloadThePreviousLevelAndKeepTheGameScene) {
  SceneRun run("Additive");
  run.loader->LoadFirstLevel();
  // With no level loaded before, the previous index is -1 and there is nothing to unload.
  EXPECT_TRUE(run.content.HasLine(LogSeverity::Info,
                                  "SceneLevelLoader (base): Skipping unload because previousLevelIndex is -1."));
  run.content.world.Step();
  EXPECT_THAT(run.Roots(), ElementsAre("Camera", "Root0"));

  run.loader->LoadNextLevel();
  // The unload of level 0 is logged within the call, while the change of root objects is checked
  // after the next frame.
  EXPECT_TRUE(run.content.HasLine(LogSeverity::Info, "SceneLevelLoader: Unloading levels/forest/Level0.scene"));
  run.content.world.Step();
  EXPECT_THAT(run.Roots(), ElementsAre("Camera", "Root1"));
  EXPECT_THAT(run.probe.levelObjectsExisted, ElementsAre(false, false));
}

TEST(SceneLevelLoader, TwoAdditiveLoadsInOneFrameLeaveOnlyTheLastLevel) {
  SceneRun run("Additive");
  run.loader->LoadFirstLevel();
  run.content.world.Step();
  run.loader->LoadNextLevel();  // Level1 requested, not built yet ...
  run.loader->LoadNextLevel();  // ... and already replaced by Level2
  run.content.world.StepFrames(2);
  // Only the set of objects matters here, not the order in which the scenes are listed.
  EXPECT_THAT(run.Roots(), UnorderedElementsAre("Camera", "Root2"));
  EXPECT_EQ(run.content.Count(LogSeverity::Error), 0u);
  EXPECT_EQ(run.loader->CurrentLevelIndex(), 2);
}

TEST(SceneLevelLoader, UnknownSceneLeavesAnInvalidLevelThatIsNotUnloaded) {
  // Level 0 has no scene to load and level 1 does, so the builder for the second path creates
  // "Root1".
  SceneRun run("Additive", {"levels/Missing.scene", ScenePaths[1]});
  run.loader->LoadFirstLevel();
  EXPECT_FALSE(run.loader->IsRuntimeLevelValid(run.loader->CurrentLevelRuntime()));
  EXPECT_EQ(run.content.Count(LogSeverity::Error, "levels/Missing.scene"), 1u);
  run.loader->LoadNextLevel();
  // The failed load still made level 0 the current one, so the previous index is 0 rather than -1.
  // It is the invalid runtime level that stops the unload.
  EXPECT_TRUE(run.content.HasLine(LogSeverity::Error,
                                  "SceneLevelLoader (base): Skipping unload because previousLevelIndex is 0, but "
                                  "previousLevelRuntime is invalid!"));
  run.content.world.Step();
  EXPECT_THAT(run.Roots(), ElementsAre("Camera", "Root1"));
}

TEST(SceneLevelLoader, LoadModeOutsideTheEnumerationFailsEveryLoadButLeavesTheLoaderUsable) {
  SceneRun run("Single");
  // A value that no enumerator has, set after the bootstrap so that only the load itself meets it.
  run.loader->LevelSceneLoadMode = static_cast<Engine::LoadSceneMode>(7);
  try {
    run.loader->LoadFirstLevel();
    FAIL() << "loaded with an unknown mode";
  } catch (const ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.ParamName(), "LevelSceneLoadMode");
    EXPECT_EQ(e.ActualValue(), "7");
  }
  // The exception must not leave the loading flag set, or the next load would be refused as
  // "Already loading".
  EXPECT_FALSE(run.loader->IsLoading());
  run.loader->LevelSceneLoadMode = Engine::LoadSceneMode::Single;
  run.loader->LoadNextLevel();
  EXPECT_EQ(run.content.Count(LogSeverity::Error, "Already loading"), 0u);
  run.content.world.Step();
  // The failed load did not count as reaching level 0, so LoadNextLevel goes to level 0 and not to
  // level 1.
  EXPECT_THAT(run.Roots(), ElementsAre("Root0"));
}

}  // namespace
}  // namespace Zephlark::Orlimo
