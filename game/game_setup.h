#pragma once
// The composition root of the game: every asset type, object template and scene of the game is
// registered here, from each subsystem's own Register function, so the app and the tests boot the
// same game. Register everything before Bootstrapper::Bootstrap and before the first scene loads.

#include <functional>
#include <vector>

#include "engine/assets/asset_type_registry.h"
#include "engine/assets/template_registry.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace Zephlark::Orlimo {
class ModuleRegistry;
}

namespace Zephlark::Game {

// The scene the splash hands over to (build index 1): the level's home.
inline constexpr const char* GameSceneName = "Game";
// The game parameter table's content (the developer tools' switches).
inline constexpr const char* GameParametersAsset = "parameters/GameParameters";
// The template every level layout stands on.
inline constexpr const char* LevelBaseTemplate = "LevelBase";

// Parts the program adds to every level's character as the level base builds it, inside the
// base's build scope (the developer tools' keyboard cheats): the tools build on the game, so the
// game names them only through this list.
class LevelBaseExtensions final : public Engine::WorldService {
 public:
  explicit LevelBaseExtensions(Engine::World&) {}
  std::vector<std::function<void(Engine::World&, Engine::GameObject& character)>> onCharacter;
};

// What the program adds to the game scene as it is built (the developer tools' panel), for the
// same reason as LevelBaseExtensions.
class GameSceneExtensions final : public Engine::WorldService {
 public:
  explicit GameSceneExtensions(Engine::World&) {}
  std::vector<std::function<void(Engine::World&)>> onBuild;
};

// Every configuration asset class of the framework, the level management, ops, economy and game.
void RegisterGameAssetTypes(Engine::AssetTypeRegistry& types);
// Every object template, the level base among them, in the world's template registry (the
// runner's tuned by its content file: register the asset types first).
void RegisterGameTemplates(Engine::World& world);
// The splash scene (build index 0), then the game scene (build index 1).
void RegisterGameScenes(Engine::World& world);
// The framework's splash scene, and the grid warm-up (GridWarmUp) that builds the first level's
// grid while it shows.
void BuildGameSplashScene(Engine::World& world, Engine::Scene& scene);

// All three, on the world's asset database and template registry.
void SetupGame(Engine::World& world);

// Throws OrlimoCommonException naming the registry's file and the first module the game needs
// that it does not list (a configuration module, the level loader, database or progression
// manager), so a registry that lacks one stops the game before the bootstrap and the save.
void RequireGameModules(const Orlimo::ModuleRegistry& registry);

// The game scene: a fallback camera over the sky, the ads facade and the object that asks the
// level loader for the first level of the run on its first frame.
void BuildGameScene(Engine::World& world, Engine::Scene& scene);
// The game parameter table, with the parameters of GameParametersAsset, unless one is already up.
void BuildGameParameterTable(Engine::World& world);

}  // namespace Zephlark::Game
