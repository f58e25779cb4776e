#include "game/game_setup.h"

#include "engine/assets/asset_database.h"
#include "engine/scene/camera.h"
#include "framework/core/core_asset_types.h"
#include "framework/events/event_asset_types.h"
#include "framework/splash/splash_asset_types.h"
#include "framework/splash/splash_scene.h"
#include "levels/level_asset_types.h"
#include "levels/load_first_level_on_init.h"
#include "economy/economy_asset_types.h"
#include "game/flow/flow_asset_types.h"
#include "game/flow/level_flow_builder.h"
#include "game/grid/grid_asset_types.h"
#include "game/grid/grid_templates.h"
#include "ops/fake_ad_builders.h"
#include "ops/ops_asset_types.h"

namespace Zephlark::Game {

void RegisterGameAssetTypes(Engine::AssetTypeRegistry& types) {
  Orlimo::RegisterCoreAssetTypes(types);
  Orlimo::RegisterEventAssetTypes(types);
  Orlimo::RegisterSplashAssetTypes(types);
  Orlimo::RegisterLevelAssetTypes(types);
  Verdalis::RegisterOpsAssetTypes(types);
  RegisterEconomyAssetTypes(types);
  RegisterFlowAssetTypes(types);
  RegisterGridAssetTypes(types);
}

void RegisterGameTemplates(Engine::TemplateRegistry& templates) {
  RegisterFlowTemplates(templates);
  RegisterGridTemplates(templates);
  // The level base: what every level stands on, each part from its subsystem's own template.
  templates.Register(LevelBaseTemplate, [](Engine::World& world, Engine::Transform* parent) -> Engine::GameObject& {
    auto& registry = world.Service<Engine::TemplateRegistry>();
    Engine::GameObject& base = world.CreateGameObject(LevelBaseTemplate, parent);
    // The flow first: its states, camera rig and menus; then the track's block grid.
    for (const char* part : {"LevelFlow", GridTemplateNames::Grid}) {
      registry.Instantiate(world, part, &base.transform());
    }
    return base;
  });
}

void RegisterGameScenes(Engine::World& world) {
  Orlimo::RegisterSplashScene(world);
  world.RegisterScene(GameSceneName, &BuildGameScene);
}

void SetupGame(Engine::World& world) {
  RegisterGameAssetTypes(world.assets().Types());
  RegisterGameTemplates(world.Service<Engine::TemplateRegistry>());
  RegisterGameScenes(world);
}

void BuildGameScene(Engine::World& world, Engine::Scene&) {
  Engine::World::BuildScope scope(world);
  // Shows the sky until a level brings its own camera; any camera tagged as the main one wins.
  Engine::GameObject& backdrop = world.CreateGameObject("Backdrop Camera");
  Engine::Camera& camera = backdrop.AddComponent<Engine::Camera>();
  camera.priority = -100;
  backdrop.transform().SetPosition({0.0f, 8.0f, -10.0f});
  backdrop.transform().SetEulerAngles({30.0f, 0.0f, 0.0f});

  Verdalis::BuildZephAds(world);

  world.CreateGameObject("LevelStarter").AddComponent<Orlimo::LoadFirstLevelOnInit>();
}

}  // namespace Zephlark::Game
