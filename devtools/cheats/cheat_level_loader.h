#pragma once
// The level jumper of the cheat menu: reloads the current level, loads the next one (recording the
// current one as completed with success first, so the stored progression advances as in play), or
// loads the level chosen in the drop-down with the virtual level index set to that level's index.
// Every load it asks for calls LevelLoadRequestedAction first (the menu closes itself there).

#include <string>

#include "devtools/cheats/ui_bindings.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/standins/callback_list.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"

namespace Zephlark::Game::Cheats {

class CheatLevelLoader : public Engine::Behaviour {
 public:
  // Filled with the level names.
  Engine::Handle<Engine::Dropdown> levelsDropdown;
  // Shows the chosen level, through levelLoadInfoTextFormat ("{0}" is the level's name).
  Engine::Handle<Engine::Text> levelLoadInfoText;
  std::string levelLoadInfoTextFormat = "{0}";
  Engine::Handle<Engine::Button> reloadCurrentLevelButton;
  Engine::Handle<Engine::Button> loadNextLevelButton;
  Engine::Handle<Engine::Button> loadSelectedLevelButton;
  // Called before every load this panel requests.
  Engine::CallbackList<> LevelLoadRequestedAction;

  CheatLevelLoader() { SetFrameMoments(Engine::FrameMoment::None); }

  // Binds the controls, fills the drop-down and shows the chosen level (called by the cheat menu).
  void Init();
  // Binding twice binds once.
  void HandleSubscription();
  void HandleUnSubscription();
  void OnDestroyed() override { HandleUnSubscription(); }

  void OnDropdownValueChanged(int newValue);
  void UpdateLevelLoadInfoText(const std::string& levelName);

  void LoadNextLevel();
  // Nothing when the drop-down has no options.
  void LoadSelectedLevel();
  void ReloadCurrentLevel();

 private:
  UiBindings _bindings;
};

}  // namespace Zephlark::Game::Cheats
