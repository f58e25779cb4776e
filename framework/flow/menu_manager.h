#pragma once
// The scene's one menu manager: shows at most one of its menus at a time. Opening a menu closes
// the open one first (its OnClose runs before the new menu's OnOpen); closing closes whichever
// menu is open. On creation every menu is shown once and hidden again, so each registers as its
// class's instance and starts hidden; a second manager in the scene removes itself. A manager or
// menu that is being destroyed does not count: the next level, built in the frame in which the
// previous one was destroyed, brings its own that take over. A menu with closeSeconds above 0
// fades out over that time when it closes (see menu.h); the manager runs the fades.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/flow/menu.h"

namespace Zephlark::Orlimo {

class MenuManager : public Engine::Behaviour {
 public:
  MenuManager() { SetFrameMoments(Engine::FrameMoment::Frame); }

  // Every menu of the scene (editor-set).
  std::vector<Engine::Handle<Menu<>>> menus;
  // Open the menu at initialMenuIndex when the manager is created.
  bool hasInitialMenu = false;
  int initialMenuIndex = 0;

  // The stored manager while it lives, otherwise the first one in the loaded scenes (inactive
  // objects included); nullptr when the scenes hold none. One that is being destroyed (the
  // previous level's) gives way to another when there is one.
  static MenuManager* Instance();

  // Opens `menu` unless it is already the open one (then nothing happens, OnOpen included).
  void OpenMenu(Menu<>& menu);
  // Closes the open menu; the argument is not compared with it.
  void CloseMenu(Menu<>* menu);

  // The open menu, or nullptr. A menu fading out after its close is not open.
  Menu<>* ActiveMenu() const { return _activeMenu.Get(); }
  // Whether a closed menu is still fading out (the screen is changing).
  bool HasClosingMenu() const;

  void OnCreated() override;
  void OnFrame() override;
  // Fades still running end at once: their menus are switched off.
  void OnDisabled() override;

 private:
  void Initialize();
  void OpenMenuInternal(Menu<>& menu);
  void CloseMenuInternal();
  // The group that fades a closing menu out, added to the menu the first time.
  Engine::CanvasGroup& EnsureCloseGroup(Menu<>& menu);
  void BeginFadeOut(Menu<>& menu);
  void StopFadeOut(Menu<>& menu);
  void FinishFadeOut(Menu<>& menu);

  Engine::Handle<Menu<>> _activeMenu;
  std::vector<Engine::Handle<Menu<>>> _closing;  // menus fading out, in the order they closed
};

}  // namespace Zephlark::Orlimo
