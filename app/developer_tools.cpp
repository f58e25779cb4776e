/*
 * Splits the tools' setup in two: templates are registered whatever the build, while the trigger
 * objects and the character hook are made only when the world counts as a development build. Both
 * steps reach into the world's services, so those must be in place before either is called.
 */
#include "app/developer_tools.h"

#include "devtools/cheats/cheat_menu_builders.h"
#include "devtools/cheats/player_cheats.h"
#include "devtools/debug/debug_menu_builder.h"
#include "devtools/debug/debug_menu_secret_trigger.h"
#include "devtools/devmode/dev_mode_builder.h"
#include "engine/assets/template_registry.h"
#include "engine/core/world.h"
#include "game/game_setup.h"

namespace Zephlark::App {

void RegisterDeveloperTools(Engine::World& world) {
  Game::RegisterDebugMenuTemplates(world);
  Orlimo::DevModeSystem::RegisterDevModeTemplates(world);
  Game::Cheats::RegisterCheatTemplates(world.Service<Engine::TemplateRegistry>());
}

void StartDeveloperTools(Engine::World& world) {
  if (!Game::DebugMenuSecretTrigger::IsDevelopmentBuild(world)) return;
  Game::DebugMenuSecretTrigger::CreateAtApplicationStart(world);
  // Its own corner: the debug menu's trigger watches the top-left one.
  Game::Cheats::BuildCheatMenuCreator(world, {.pivot = Game::Cheats::CheatMenuCreator::Pivot::BottomLeft});
  // Appended beside the hooks already there, not in place of them. The lambda captures nothing, so
  // it may outlive this call.
  world.Service<Game::LevelBaseExtensions>().onCharacter.push_back(
      [](Engine::World&, Engine::GameObject& character) { character.AddComponent<Game::Cheats::PlayerCheats>(); });
}

}  // namespace Zephlark::App
