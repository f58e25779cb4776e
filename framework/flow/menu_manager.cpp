/*
 * Carries out the opening and closing that the Menu<T> statics ask for. Those calls pass through
 * the detail functions, which look up the manager and forward to it; the manager then hides the
 * open menu before showing the next. _activeMenu alone records which menu is open, so it is
 * updated before any OnOpen or OnClose handler runs.
 */
#include "framework/flow/menu_manager.h"

#include "engine/core/world.h"
#include "framework/core/orlimo_exception.h"
#include "framework/core/static_state.h"

namespace Zephlark::Orlimo {

namespace {
Engine::Handle<MenuManager>& StoredManager() {
  // The reset is registered once, on first use. Its lambda calls StoredManager again, so it must
  // run only after this initialization has finished.
  static Engine::Handle<MenuManager> stored =
      (RegisterStaticReset([] { StoredManager().Reset(); }), Engine::Handle<MenuManager>());
  return stored;
}
}  // namespace

namespace detail {

void OpenMenuOnManager(Menu<>* menu, const std::string& menuTypeName) {
  MenuManager* manager = MenuManager::Instance();
  if (!manager) {
    throw OrlimoCommonException("MenuManager: there is no MenuManager in the loaded scenes to open " + menuTypeName +
                                "! Add a MenuManager to the scene that opens menus and list its menus on it.");
  }
  if (!menu) {
    throw OrlimoCommonException("MenuManager: there is no " + menuTypeName +
                                " in the loaded scenes to open! Add the menu to the scene and list it on its MenuManager.");
  }
  manager->OpenMenu(*menu);
}

// Runs the full lookup, so it may also replace the stored handle.
bool IsMenuManagerLive() { return MenuManager::Instance() != nullptr; }

void CloseMenuOnManager(Menu<>* menu) {
  if (MenuManager* manager = MenuManager::Instance()) manager->CloseMenu(menu);
}

void DestroyDuplicateMenu(Menu<>& menu) { menu.world().Destroy(&menu); }

}  // namespace detail

MenuManager* MenuManager::Instance() {
  MenuManager* stored = StoredManager().Get();
  if (stored && !IsBeingDestroyed(*stored)) return stored;
  Engine::World* world = Engine::World::Current();
  MenuManager* found = world ? detail::PickInstance(world->FindObjectsOfType<MenuManager>(true)) : nullptr;
  StoredManager() = found;
  return found;
}

void MenuManager::OnCreated() {
  MenuManager* stored = StoredManager().Get();
  // An earlier Instance() call may have stored this very manager; it then passes the check and
  // still initializes.
  if (stored && stored != this && !IsBeingDestroyed(*stored)) {
    world().Destroy(this);  // the first manager stays in charge
    return;
  }
  // Stored before Initialize, since an OnOpen handler run there may look up the manager.
  StoredManager() = this;
  Initialize();
}

void MenuManager::Initialize() {
  for (size_t i = 0; i < menus.size(); ++i) {
    Menu<>* menu = menus[i].Get();
    if (!menu) continue;
    // Showing runs the menu's creation handling (it registers as its class's instance); hiding
    // again leaves every menu closed.
    menu->gameObject().SetActive(true);
    menu->gameObject().SetActive(false);
    // The index counts empty slots too; a negative, too large or empty one opens nothing. With
    // index 1 of 3, menu 1 opens before menu 2 is shown and hidden.
    if (hasInitialMenu && static_cast<int>(i) == initialMenuIndex) OpenMenuInternal(*menu);
  }
}

void MenuManager::OpenMenu(Menu<>& menu) {
  if (_activeMenu.Get() == &menu) return;
  OpenMenuInternal(menu);
}

void MenuManager::OpenMenuInternal(Menu<>& menu) {
  Engine::Handle<Menu<>> target(&menu);  // closing the open menu may destroy objects
  if (_activeMenu.Get()) CloseMenuInternal();
  Menu<>* live = target.Get();
  if (!live) return;
  _activeMenu = target;
  live->gameObject().SetActive(true);
  live->OnOpen();
}

void MenuManager::CloseMenu(Menu<>*) { CloseMenuInternal(); }

void MenuManager::CloseMenuInternal() {
  Menu<>* active = _activeMenu.Get();
  if (!active) return;
  active->gameObject().SetActive(false);
  // Cleared before OnClose, so a close handler that opens another menu does not close this one
  // a second time.
  _activeMenu.Reset();
  active->OnClose();
}

}  // namespace Zephlark::Orlimo
