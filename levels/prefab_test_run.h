#pragma once
// One run of the game's level management for the tests: object-template levels read from memory
// content (a layout per level, the database, the loader, the locator and the progression manager
// in the registry), bootstrapped as the game does, with the level events recorded.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/template_registry.h"
#include "engine/core/component.h"
#include "levels/level_service_locator.h"
#include "levels/level_test_support.h"
#include "levels/prefab_level_loader.h"
#include "levels/progression_manager.h"

namespace Zephlark::Orlimo::LevelTests {

// Sits on every level's base; notes whether the loader was still loading when it was created.
struct LevelProbe : Engine::Behaviour {
  static inline std::vector<bool> loadingAtCreation;
  LevelProbe() { SetFrameMoments(Engine::FrameMoment::None); }
  void OnCreated() override { loadingAtCreation.push_back(PrefabLevelLoader::Instance().IsLoading()); }
};

// PrefabRunConfig().Types({"Tutorial", "Normal"}).Loader(R"("levelLoadMethodAfterCompletion": "Linear")")
struct PrefabRunConfig {
  // One entry per level: its "levelType".
  std::vector<std::string> levelTypes{"Normal", "Normal", "Normal", "Normal", "Normal"};
  // Members of the loader's file.
  std::string loaderFields;
  // The preference file; in memory when null.
  const std::filesystem::path* storeFile = nullptr;

  PrefabRunConfig& Types(std::vector<std::string> types) {
    levelTypes = std::move(types);
    return *this;
  }
  PrefabRunConfig& Loader(std::string fields) {
    loaderFields = std::move(fields);
    return *this;
  }
  PrefabRunConfig& Store(const std::filesystem::path& file) {
    storeFile = &file;
    return *this;
  }
};

class PrefabRun {
 public:
  explicit PrefabRun(const PrefabRunConfig& config = {}) : content(config.storeFile) {
    LevelProbe::loadingAtCreation.clear();
    auto& templates = content.world.Service<Engine::TemplateRegistry>();
    templates.Register("LevelBase", [](Engine::World& w, Engine::Transform* parent) -> Engine::GameObject& {
      Engine::GameObject& go = w.CreateGameObject("Base", parent);
      go.AddComponent<LevelProbe>();
      return go;
    });
    templates.Register("Prop", [](Engine::World& w, Engine::Transform* parent) -> Engine::GameObject& {
      return w.CreateGameObject("Prop", parent);
    });

    std::string entries;
    for (size_t i = 0; i < config.levelTypes.size(); ++i) {
      // Layout names differ from "Level_<index>" on purpose: the load events name levels by index.
      const std::string layout = "levels/Track" + std::to_string(i);
      content.Write(layout, R"({"type": "LevelLayout", "base": {"template": "LevelBase"},
          "props": [{"template": "Prop", "position": [0, 0, 10]}, {"template": "Prop", "position": [1, 0, 20]}]})");
      if (i > 0) entries += ", ";
      entries += R"({"prefab": ")" + layout + R"(", "levelType": ")" + config.levelTypes[i] + R"("})";
    }
    content.Write("modules/LevelServiceLocator", R"({"type": "LevelServiceLocator"})");
    content.Write("modules/ProgressionManager", R"({"type": "ProgressionManager"})");
    content.Write("modules/PrefabLevelDatabase", R"({"type": "PrefabLevelDatabase", "levels": [)" + entries + "]}");
    std::string loader = R"({"type": "PrefabLevelLoader")";
    if (!config.loaderFields.empty()) loader += ", " + config.loaderFields;
    content.Write("modules/PrefabLevelLoader", loader + "}");
    content.WriteRegistry({"modules/LevelServiceLocator", "modules/ProgressionManager", "modules/PrefabLevelDatabase",
                           "modules/PrefabLevelLoader"});
    Bootstrapper::Bootstrap();
    loader_ = &PrefabLevelLoader::Instance();
    progression = &ProgressionManager::Instance();
    recorder.emplace();
  }

  PrefabLevelLoader& loader() { return *loader_; }
  Engine::PreferenceStore& store() { return content.world.preferences(); }
  // The name of the loaded level's instance ("" when none).
  std::string LoadedName() const {
    Engine::GameObject* go = loader_->CurrentLevelRuntime().Get();
    return go ? go->name() : "";
  }
  // The loader's indices as "index/virtual".
  std::string Indices() const {
    return std::to_string(loader_->CurrentLevelIndex()) + "/" + std::to_string(loader_->VirtualCurrentLevelIndex());
  }
  // Records the loaded level as completed with success, as the success menu does.
  void Succeed() { progression->HandleLevelComplete(true); }

  StaticStateGuard guard;  // first: resets before the bootstrap and after everything else is gone
  ContentWorld content;
  ProgressionManager* progression = nullptr;
  std::optional<LevelEventRecorder> recorder;

 private:
  PrefabLevelLoader* loader_ = nullptr;
};

}  // namespace Zephlark::Orlimo::LevelTests
