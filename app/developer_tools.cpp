#include "app/developer_tools.h"

#include "devtools/debug/debug_menu_builder.h"
#include "devtools/debug/debug_menu_secret_trigger.h"
#include "devtools/devmode/dev_mode_builder.h"
#include "engine/core/world.h"

namespace Zephlark::App {

void RegisterDeveloperTools(Engine::World& world) {
  Game::RegisterDebugMenuTemplates(world);
  Orlimo::DevModeSystem::RegisterDevModeTemplates(world);
}

void StartDeveloperTools(Engine::World& world) { Game::DebugMenuSecretTrigger::CreateAtApplicationStart(world); }

}  // namespace Zephlark::App
