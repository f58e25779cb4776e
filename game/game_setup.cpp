#include "game/flow/board_money_spot.h"
#include "game/game_setup.h"

#include <cmath>
#include <string>

#include "economy/economy_asset_types.h"
#include "economy/saved_money.h"
#include "economy/ui/upgrade_ui_builders.h"
#include "engine/assets/asset_database.h"
#include "engine/scene/camera.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/core_asset_types.h"
#include "framework/core/module_registry.h"
#include "framework/core/orlimo_exception.h"
#include "framework/core/startup_configurator.h"
#include "framework/events/event_bus_config_module.h"
#include "framework/splash/splash_screen_config_module.h"
#include "game/doors/door_settings.h"
#include "game/flow/game_config.h"
#include "game/grid/grid_manager.h"
#include "game/grid/grid_settings.h"
#include "game/runner/ball_warm_up.h"
#include "levels/i_level_database.h"
#include "levels/i_level_loader.h"
#include "levels/level_service_locator.h"
#include "levels/progression_manager.h"
#include "framework/events/event_asset_types.h"
#include "framework/events/interface_bus.h"
#include "framework/parameters/game_parameter_list.h"
#include "framework/parameters/game_parameter_table.h"
#include "framework/splash/splash_asset_types.h"
#include "framework/splash/splash_scene.h"
#include "game/doors/door_asset_types.h"
#include "game/doors/door_templates.h"
#include "game/flow/flow_asset_types.h"
#include "game/flow/level_flow_builder.h"
#include "game/flow/level_play_menu.h"
#include "game/flow/level_start_menu.h"
#include "game/flow/level_success_menu.h"
#include "game/flow/screen_leave.h"
#include "game/grid/grid_asset_types.h"
#include "game/plinko/plinko_asset_types.h"
#include "game/plinko/plinko_ball.h"
#include "game/plinko/plinko_board_layout.h"
#include "game/plinko/plinko_templates.h"
#include "game/plinko/show_on_merge_state.h"
#include "game/grid/grid_templates.h"
#include "game/runner/props/collector_controller.h"
#include "game/runner/props/player_interaction_controller.h"
#include "game/runner/props/prop_templates.h"
#include "game/runner/runner_asset_types.h"
#include "game/runner/runner_templates.h"
#include "game/runner/runner_tuning.h"
#include "game/runner/player_run_controller.h"
#include "game/shooting/shooting_asset_types.h"
#include "game/shooting/shooting_templates.h"
#include "game/shooting/ui/stat_upgrade_ui_builders.h"
#include "game/shooting/upgrade_settings.h"
#include "levels/level_asset_types.h"
#include "levels/load_first_level_on_init.h"
#include "ops/fake_ad_builders.h"
#include "ops/ops_asset_types.h"
#include "ops/publisher/publisher_asset_types.h"

namespace Zephlark::Game {

namespace {

// What a level stands on, tuned by the level file's "base" record:
//   {"template": "LevelBase", "tuning": {"characterStart": [0, 0, 1], "startMoney": 0,
//     "finishZ": 188, "boardZ": 198.5, "trackLength": 200, "boardLayout": "plinko/PlinkoBoard",
//     "flow": {...}, "shooter": {...}}}
struct LevelBaseTuning {
  LevelFlowTuning flow = WithBoardViews(LevelFlowTuning{});
  PlayerShooterTuning shooter;
  glm::vec3 characterStart{0.0f, 0.0f, 1.0f};
  // The saved money of a first launch.
  static constexpr float MaxStartMoney = 1000000.0f;
  float startMoney = 0.0f;
  // Along the track: the finish line that leads into the bonus, the peg board past it, and the
  // length of the block grid under it all (0: the grid settings' own, 200 units), which ends past
  // the board.
  float finishZ = 188.0f;
  float boardZ = PlinkoBall::StandardBoardZ;
  float trackLength = 0.0f;
  static constexpr float MaxTrackLength = 2000.0f;
  std::string boardLayout = "plinko/PlinkoBoard";

  // The bonus and success cameras face the board at the end of the 200-unit track; on a level of
  // another length they move with its board (FlowWithMovedBoardViews).
  static LevelFlowTuning WithBoardViews(LevelFlowTuning flow) {
    for (CameraView& view : flow.cameraViews) {
      if (view.name == flow.plinkoCamera) {
        view.position = {0.0f, 7.8f, 185.0f};
        view.eulerAngles = {4.0f, 0.0f, 0.0f};
      } else if (view.name == flow.successCamera) {
        view.position = {0.0f, 6.5f, 186.0f};
        view.eulerAngles = {10.0f, 0.0f, 0.0f};
      }
    }
    return flow;
  }
  LevelFlowTuning FlowWithMovedBoardViews() const {
    LevelFlowTuning moved = flow;
    for (CameraView& view : moved.cameraViews) {
      if (view.name == moved.plinkoCamera || view.name == moved.successCamera) {
        view.position.z += boardZ - PlinkoBall::StandardBoardZ;
      }
    }
    return moved;
  }
};

void ReadLevelBaseTuning(Engine::AssetReader& reader, LevelBaseTuning& tuning) {
  if (reader.Has("flow")) reader.Record("flow", [&](Engine::AssetReader& r) { ReadLevelFlowTuning(r, tuning.flow); });
  if (reader.Has("shooter")) {
    reader.Record("shooter", [&](Engine::AssetReader& r) { ReadPlayerShooterTuning(r, tuning.shooter); });
  }
  tuning.characterStart = reader.Vec3("characterStart", tuning.characterStart);
  tuning.startMoney = reader.FloatInRange("startMoney", tuning.startMoney, 0.0f, LevelBaseTuning::MaxStartMoney);
  tuning.finishZ = reader.Float("finishZ", tuning.finishZ);
  tuning.boardZ = reader.Float("boardZ", tuning.boardZ);
  if (!(tuning.boardZ > tuning.finishZ)) reader.Fail("boardZ", "the board stands past the finish line");
  if (reader.Has("trackLength")) {
    tuning.trackLength = reader.FloatInRange("trackLength", 1.0f, LevelBaseTuning::MaxTrackLength);
    if (!(tuning.trackLength > tuning.boardZ)) reader.Fail("trackLength", "the track runs on under the board");
  }
  if (reader.Has("boardLayout")) {
    tuning.boardLayout = reader.String("boardLayout");
    reader.Reference<PlinkoBoardLayout>("boardLayout");  // refused here when it is not a board layout
  }
}

Engine::GameObject& BuildLevelBase(Engine::World& world, Engine::Transform* parent, const LevelBaseTuning& tuning) {
  Engine::World::BuildScope scope(world);
  auto& templates = world.Service<Engine::TemplateRegistry>();
  Engine::GameObject& base = world.CreateGameObject(LevelBaseTemplate, parent);
  Engine::Transform* at = &base.transform();

  Orlimo::UpgradeSystem::UpgradeResource& money = BuildSavedMoneyResource(world, tuning.startMoney, at);
  if (Engine::GameObject* grid = templates.Instantiate(world, GridTemplateNames::Grid, at)) {
    if (tuning.trackLength > 0.0f) {
      grid->GetComponent<GridManager>()->lengthInRows =
          static_cast<int>(std::lround(tuning.trackLength / GridSettings::Instance().nodeSize));
    }
  }

  // The character with its ball queue and, on the same object, the shooter that throws from it
  // and, beside its touch box, what touches the doors, pickups and obstacles and collects coins.
  Engine::GameObject* character = templates.Instantiate(world, RunnerTemplateNames::Character, at);
  if (character) {
    character->transform().SetLocalPosition(tuning.characterStart);
    AddPlayerShooter(world, *character, tuning.shooter, &money);
    character->AddComponent<PlayerInteractionController>();
    character->AddComponent<CollectorController>();
    for (const auto& extend : world.Service<LevelBaseExtensions>().onCharacter) extend(world, *character);
  }

  // The flow: the start and run cameras ride with the character.
  LevelFlowTuning flowTuning = tuning.FlowWithMovedBoardViews();
  if (character) {
    for (CameraView& view : flowTuning.cameraViews) {
      if (view.name == flowTuning.startCamera || view.name == flowTuning.playCamera ||
          view.name == flowTuning.secondPhaseCamera) {
        view.follow = Engine::Handle<Engine::Transform>(&character->transform());
      }
    }
  }
  LevelFlowObjects flow = BuildLevelFlow(world, at, flowTuning);

  // The end of the run: the finish line, then the peg board where the balls are caught.
  if (Engine::GameObject* finish = templates.Instantiate(world, PlinkoTemplateNames::PlinkoFinishLine, at)) {
    finish->transform().SetLocalPosition({0.0f, 0.0f, tuning.finishZ});
  }
  PlinkoBoardTuning board;
  board.shape = world.assets().Load<PlinkoBoardLayout>(tuning.boardLayout)->shape;
  PlinkoBoardObjects plinko = BuildPlinkoBoard(world, at, board);
  plinko.root->transform().SetLocalPosition({0.0f, 0.0f, tuning.boardZ});
  // On the board the finger drags sacks: the run's steering area must not take it.
  if (character) {
    if (auto* run = character->GetComponent<PlayerRunController>()) {
      if (auto* input = run->singlePointerRunnerInputHandler.Get()) {
        plinko.root->GetComponent<ShowOnMergeState>()->hideTargets.emplace_back(input->gameObject());
      }
    }
  }

  // The start screen sells the stat upgrades along its bottom (the call to tap stands in the open
  // track above the character); the money shows at the top of every screen (the success screen holds the sack shop).
  // On the tap the cards slide down out of the screen as it fades.
  UpgradeSystem::UI::BuildStatUpgradePanel(world, flow.startMenu->transform(),
                                           UpgradeSystem::Core::UpgradeSettings::FromModuleRegistry().upgrades,
                                           {0.0f, 175.0f})
      .gameObject()
      .AddComponent<SlideOutOnClose>();
  const glm::vec2 moneyAt{190.0f, 590.0f};
  Orlimo::UpgradeSystem::UI::BuildResourceUI(world, flow.startMenu->transform(), money, moneyAt);
  auto& runMoney = Orlimo::UpgradeSystem::UI::BuildResourceUI(world, flow.playMenu->transform(), money, moneyAt);
  {
    // On the board the top holds the spawner and the first pegs: the counter goes below the board.
    auto& spot = runMoney.gameObject().AddComponent<BoardMoneySpot>();
    spot.counter = Engine::Handle<Engine::RectTransform>(runMoney.GetComponent<Engine::RectTransform>());
    spot.runPosition = moneyAt;
    spot.boardPosition = {190.0f, -590.0f};
  }
  // On the success screen the board fills the top of the screen: the money sits over the track
  // just above the sack shop's button, clear of the pegs.
  Orlimo::UpgradeSystem::UI::BuildResourceUI(world, flow.successMenu->transform(), money, {0.0f, -370.0f});
  return base;
}

}  // namespace

void RegisterGameAssetTypes(Engine::AssetTypeRegistry& types) {
  Orlimo::RegisterCoreAssetTypes(types);
  Orlimo::RegisterEventAssetTypes(types);
  Orlimo::RegisterSplashAssetTypes(types);
  Orlimo::RegisterParameterAssetTypes(types);
  Orlimo::RegisterLevelAssetTypes(types);
  Verdalis::RegisterOpsAssetTypes(types);
  RegisterEconomyAssetTypes(types);
  RegisterFlowAssetTypes(types);
  RegisterGridAssetTypes(types);
  RegisterRunnerAssetTypes(types);
  RegisterShootingAssetTypes(types);
  RegisterPublisherAssetTypes(types);
  RegisterDoorAssetTypes(types);
  RegisterPlinkoAssetTypes(types);
}

void RegisterGameTemplates(Engine::World& world) {
  auto& templates = world.Service<Engine::TemplateRegistry>();
  // The runner's first, with the content's tuning over the game's defaults: the plinko bonus
  // registers its own "TrackPlinkoBall" after it, the one a thrown ball carries.
  RegisterRunnerTemplatesFromContent(world);
  RegisterFlowTemplates(templates);
  RegisterGridTemplates(templates);
  RegisterShootingTemplates(templates);
  RegisterPropTemplates(templates);
  RegisterDoorTemplates(templates);
  RegisterPlinkoTemplates(templates);
  templates.Register<LevelBaseTuning>(LevelBaseTemplate, &ReadLevelBaseTuning, &BuildLevelBase);
}

void RegisterGameScenes(Engine::World& world) {
  world.RegisterScene(Orlimo::SplashSceneName, &BuildGameSplashScene);
  world.RegisterScene(GameSceneName, &BuildGameScene);
}

void BuildGameSplashScene(Engine::World& world, Engine::Scene& scene) {
  Orlimo::BuildSplashScene(world, scene);
  // While the logo shows, the first level's grid is built ahead a little every frame, so the frame
  // that builds the level does not build 25,000 cubes too.
  world.Service<Engine::TemplateRegistry>().Instantiate(world, GridTemplateNames::WarmUp, nullptr);
  // And the first level's thrown balls, one a frame, so its throws build none.
  world.CreateGameObject("BallWarmUp").AddComponent<BallWarmUp>().ballTemplate = RunnerTemplateNames::ThrowableBall;
}

void SetupGame(Engine::World& world) {
  RegisterGameAssetTypes(world.assets().Types());
  RegisterGameTemplates(world);
  RegisterGameScenes(world);
  // Read now, so a broken parameter list stops the boot instead of the game scene's build.
  world.assets().Load<Orlimo::GameParameterList>(GameParametersAsset);
}

void BuildGameParameterTable(Engine::World& world) {
  // The table outlives scene loads: a second build of the game scene keeps the first table.
  if (Orlimo::InterfaceBus<Orlimo::GameParameterTable>::Get()) return;
  const auto* list = world.assets().Load<Orlimo::GameParameterList>(GameParametersAsset);
  Engine::GameObject& holder = world.CreateGameObject("GameParameterTable");
  holder.AddComponent<Orlimo::GameParameterTable>().parameters = list->parameters;
}

void RequireGameModules(const Orlimo::ModuleRegistry& registry) {
  const auto require = [&](bool present, const std::string& name) {
    if (present) return;
    throw Orlimo::OrlimoCommonException(std::string(Orlimo::ModuleRegistry::DefaultFileName) +
                                        ".json: field \"modules\": lists no " + name + "; the game needs one");
  };
  require(registry.GetModules<Orlimo::StartupConfigurator>(), Orlimo::StartupConfigurator::FormattedTypeName());
  require(registry.GetModules<Orlimo::EventBusConfigModule>(), Orlimo::EventBusConfigModule::FormattedTypeName());
  require(registry.GetModules<Orlimo::SplashScreenConfigModule>(),
          Orlimo::SplashScreenConfigModule::FormattedTypeName());
  require(registry.GetModules<GameConfig>(), GameConfig::FormattedTypeName());
  require(registry.GetModules<GridSettings>(), GridSettings::FormattedTypeName());
  require(registry.GetModules<UpgradeSystem::Core::UpgradeSettings>(),
          UpgradeSystem::Core::UpgradeSettings::FormattedTypeName());
  require(registry.GetModules<DoorSettings>(), DoorSettings::FormattedTypeName());
  require(registry.GetModules<Orlimo::LevelServiceLocator>(), Orlimo::LevelServiceLocator::FormattedTypeName());
  require(registry.GetModules<Orlimo::ProgressionManager>(), Orlimo::ProgressionManager::FormattedTypeName());
  require(registry.GetModules<Orlimo::ILevelLoader>(), "level loader");
  require(registry.GetModules<Orlimo::ILevelDatabase>(), "level database");
}

void BuildGameScene(Engine::World& world, Engine::Scene&) {
  Engine::World::BuildScope scope(world);
  // Shows the sky until a level brings its own camera; any camera tagged as the main one wins. It
  // looks up, over the track the splash screen built ahead for the first level.
  Engine::GameObject& backdrop = world.CreateGameObject("Backdrop Camera");
  Engine::Camera& camera = backdrop.AddComponent<Engine::Camera>();
  camera.priority = -100;
  backdrop.transform().SetPosition({0.0f, 8.0f, -10.0f});
  backdrop.transform().SetEulerAngles({-45.0f, 0.0f, 0.0f});

  Verdalis::BuildZephAds(world);
  BuildGameParameterTable(world);

  world.CreateGameObject("LevelStarter").AddComponent<Orlimo::LoadFirstLevelOnInit>();
  if (auto* extensions = world.FindService<GameSceneExtensions>()) {
    for (const auto& build : extensions->onBuild) build(world);
  }
}

}  // namespace Zephlark::Game
