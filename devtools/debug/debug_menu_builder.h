#pragma once
// Builds the debug menu's canvas in code and registers the templates the secret trigger uses:
// "DebugMenuSecretTrigger" (the trigger with its authored corner, radius, tap count and window)
// and "DebugMenu" (the menu). A game with its own menu registers "DebugMenuOverride" as well,
// typically with BuildDebugMenuOf<ItsMenu>, and the trigger opens that one instead.

#include <functional>

#include "devtools/debug/debug_menu.h"
#include "devtools/debug/debug_menu_secret_trigger.h"
#include "engine/core/game_object.h"

namespace Engine {
class Transform;
class World;
}  // namespace Engine

namespace Zephlark::Game {

// The authored values of the two templates.
struct DebugMenuTemplateSettings {
  DebugMenuSecretTrigger::Pivot pivot = DebugMenuSecretTrigger::Pivot::TopLeft;
  float radius = 120.0f;
  int clickCount = 5;
  float duration = 2.0f;
  // The menu freezes game time while it is open.
  bool pauseGame = false;
};

// The captions of the menu's buttons, in the order they stand.
inline constexpr const char* DebugMenuTitle = "Debug Menu";
inline constexpr const char* NextLevelCaption = "Next Level";
inline constexpr const char* ReloadLevelCaption = "Reload Level";
inline constexpr const char* LoadLevelCaption = "Load Level";
inline constexpr const char* ToggleUiCaption = "Toggle UI";
inline constexpr const char* DeleteSavesCaption = "Delete Saves";
inline constexpr const char* CloseCaption = "Close";

// Builds the menu under `parent` (a root object when null): a canvas over every other, a backdrop
// that takes the taps meant for the game, and the buttons and level drop-down bound to the
// operations of the menu `addMenu` puts on the canvas object (virtual calls, so a derived menu's
// overrides run). Built in a build scope: the menu's creation step sees pauseGame set.
Engine::GameObject& BuildDebugMenu(Engine::World& world, Engine::Transform* parent, bool pauseGame,
                                   const std::function<DebugMenu&(Engine::GameObject&)>& addMenu);

template <class TMenu = DebugMenu>
Engine::GameObject& BuildDebugMenuOf(Engine::World& world, Engine::Transform* parent = nullptr, bool pauseGame = false) {
  return BuildDebugMenu(world, parent, pauseGame,
                        [](Engine::GameObject& go) -> DebugMenu& { return go.AddComponent<TMenu>(); });
}

// Registers "DebugMenuSecretTrigger" and "DebugMenu" with the world's template registry.
void RegisterDebugMenuTemplates(Engine::World& world, const DebugMenuTemplateSettings& settings = {});

}  // namespace Zephlark::Game
