#pragma once
// The debug menu: a canvas of buttons for jumping between levels, hiding the other UI and wiping
// the saved data. It announces itself with DebugMenuOpenedEvent when created and
// DebugMenuClosedEvent when destroyed, and may freeze game time while it exists.
//
// The framework knows it as Zephlark::Orlimo::Common::DebugMenu; the class lives in
// Zephlark::Game because the framework's event records name it there. Every step is virtual, so
// a game's menu (the template "DebugMenuOverride") can derive from it and change any of them.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class Canvas;
class Dropdown;
}  // namespace Engine

namespace Zephlark::Orlimo {
class ILevelLoader;
}

namespace Zephlark::Game {

class DebugMenu : public Engine::Behaviour {
 public:
  // Whether the other canvases are shown. Shared by every menu and kept when a menu closes, so a
  // hidden HUD stays hidden until a menu toggles it back. ResetStaticState() sets it to true.
  static bool uiEnabled;

  // The creation step: takes the canvas, freezes time when pauseGame, announces the menu.
  void OnCreated() override;
  // The first-frame step: fills the level drop-down with "1" to the active database's level count.
  void OnFirstFrame() override;

  // Records the loaded level as a success (score 0) with the progression manager, then asks the
  // active loader for the next level.
  virtual void LoadNextLevel();
  virtual void ReloadCurrentLevel();
  // Loads the level the drop-down shows: option "n" is level index n - 1, the virtual index kept.
  // Nothing happens while the drop-down has no options.
  virtual void LoadLevelWithIndex();
  // Flips uiEnabled and enables or disables every other canvas to match (the menu's own canvas
  // and the canvases inside the menu stay as they are).
  virtual void ToggleUI();
  // Deletes every entry of the preference store: progression, money, upgrades, sacks, parameters.
  virtual void DeleteSaves();
  // Destroys the menu's object at the end of the frame.
  virtual void CloseDebugMenu();

  // The destruction step: restores the time scale when pauseGame, announces the close.
  void OnDestroyed() override;

  // Editor-set fields, for the builders.
  void SetLevelDropdown(Engine::Handle<Engine::Dropdown> dropdown) { levelDropdown = dropdown; }
  Engine::Handle<Engine::Dropdown> LevelDropdown() const { return levelDropdown; }
  void SetPauseGame(bool pause) { pauseGame = pause; }
  bool PauseGame() const { return pauseGame; }

 protected:
  // The active loader, or nullptr with an error naming `operation` in the log.
  Orlimo::ILevelLoader* ActiveLoader(const char* operation) const;

  // Level choice; filled on the first frame.
  Engine::Handle<Engine::Dropdown> levelDropdown;
  // Freeze game time while the menu is open.
  bool pauseGame = false;
  // The menu's own canvas, which ToggleUI leaves alone.
  Engine::Handle<Engine::Canvas> canvas;
  // The time scale to restore when the menu closes.
  float oldTimeScale = 1.0f;
};

}  // namespace Zephlark::Game

namespace Zephlark::Orlimo::Common {
using Game::DebugMenu;
}
