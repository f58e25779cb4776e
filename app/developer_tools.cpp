/*
 * Hooks the developer tools into a world in two phases: templates and asset types first, then, in
 * development builds, live triggers and callbacks left in the game's extension lists.
 * GameSession::Boot runs the second after the bootstrap but before it loads the splash scene.
 */
#include "app/developer_tools.h"

#include "devtools/cheats/cheat_menu_builders.h"
#include "devtools/cheats/player_cheats.h"
#include "devtools/debug/debug_menu_builder.h"
#include "devtools/debug/debug_menu_secret_trigger.h"
#include "devtools/devmode/dev_mode_builder.h"
#include "devtools/devmode/dev_mode_settings_asset.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/template_registry.h"
#include "engine/core/world.h"
#include "game/game_setup.h"

namespace Zephlark::App {

void RegisterDeveloperTools(Engine::World& world) {
  Game::RegisterDebugMenuTemplates(world);
  Orlimo::DevModeSystem::RegisterDevModeTemplates(world);
  Game::Cheats::RegisterCheatTemplates(world.Service<Engine::TemplateRegistry>());
  // Must precede Boot's LoadAll, which reads every content file, the developer settings included.
  Orlimo::DevModeSystem::RegisterDevModeAssetTypes(world.assets().Types());
}

void StartDeveloperTools(Engine::World& world) {
  // Player builds leave here with the templates registered but no trigger or callback added.
  if (!Game::DebugMenuSecretTrigger::IsDevelopmentBuild(world)) return;
  Game::DebugMenuSecretTrigger::CreateAtApplicationStart(world);
  // Its own corner: the debug menu's trigger watches the top-left one.
  Game::Cheats::BuildCheatMenuCreator(world, {.pivot = Game::Cheats::CheatMenuCreator::Pivot::BottomLeft});
  world.Service<Game::LevelBaseExtensions>().onCharacter.push_back(
      [](Engine::World&, Engine::GameObject& character) { character.AddComponent<Game::Cheats::PlayerCheats>(); });
  // Read now, so a broken settings file stops the boot; the panel goes into the game scene.
  const auto* devMode = world.assets().Load<Orlimo::DevModeSystem::DevModeSettingsAsset>(DevModeSettingsAsset);
  // The callback outlives this function, so it captures the settings member by value, not the
  // local devMode pointer.
  world.Service<Game::GameSceneExtensions>().onBuild.push_back([settings = devMode->settings](Engine::World& w) {
    Orlimo::DevModeSystem::BuildDevModePanel(w, nullptr, settings);
  });
}

}  // namespace Zephlark::App
