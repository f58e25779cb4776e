#include "framework/flow/menu_manager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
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
  _closing.reserve(menus.size());
  for (size_t i = 0; i < menus.size(); ++i) {
    Menu<>* menu = menus[i].Get();
    if (!menu) continue;
    // A menu that fades out gets its fading group now, with the level, not at its first close.
    if (menu->closeSeconds > 0.0f) EnsureCloseGroup(*menu);
    // Showing runs the menu's creation handling (it registers as its class's instance); hiding
    // again leaves every menu closed.
    menu->gameObject().SetActive(true);
    menu->gameObject().SetActive(false);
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
  if (live->IsClosing()) {
    // Back before its fade ended: it goes off and on like any menu closed and opened again.
    StopFadeOut(*live);
    live->gameObject().SetActive(false);
    live = target.Get();
    if (!live) return;
  }
  _activeMenu = target;
  live->gameObject().SetActive(true);
  live->OnOpen();
}

void MenuManager::CloseMenu(Menu<>*) { CloseMenuInternal(); }

void MenuManager::CloseMenuInternal() {
  Menu<>* active = _activeMenu.Get();
  if (!active) return;
  Engine::Handle<Menu<>> closing(active);
  const bool fades = active->closeSeconds > 0.0f && active->gameObject().activeInHierarchy() && isActiveAndEnabled();
  if (fades) {
    BeginFadeOut(*active);
  } else {
    active->gameObject().SetActive(false);
  }
  // Cleared before OnClose, so a close handler that opens another menu does not close this one
  // a second time.
  _activeMenu.Reset();
  active->OnClose();
  if (!fades) {
    if (Menu<>* still = closing.Get()) still->OnClosed();
  }
}

bool MenuManager::HasClosingMenu() const {
  return std::any_of(_closing.begin(), _closing.end(), [](const Engine::Handle<Menu<>>& m) {
    const Menu<>* menu = m.Get();
    return menu && menu->IsClosing();
  });
}

Engine::CanvasGroup& MenuManager::EnsureCloseGroup(Menu<>& menu) {
  Engine::CanvasGroup* group = menu._closeGroup.Get();
  if (!group) {
    group = &menu.gameObject().AddComponent<Engine::CanvasGroup>();
    menu._closeGroup = Engine::Handle<Engine::CanvasGroup>(group);
  }
  return *group;
}

void MenuManager::BeginFadeOut(Menu<>& menu) {
  Engine::CanvasGroup* group = &EnsureCloseGroup(menu);
  group->alpha = 1.0f;
  group->interactable = false;
  group->blocksRaycasts = false;
  menu._closeAge = 0.0f;
  _closing.emplace_back(&menu);
}

void MenuManager::StopFadeOut(Menu<>& menu) {
  menu._closeAge = -1.0f;
  if (Engine::CanvasGroup* group = menu._closeGroup.Get()) {
    group->alpha = 1.0f;
    group->interactable = true;
    group->blocksRaycasts = true;
  }
  std::erase_if(_closing, [&menu](const Engine::Handle<Menu<>>& m) { return m.Get() == &menu || !m.Get(); });
}

void MenuManager::FinishFadeOut(Menu<>& menu) {
  Engine::Handle<Menu<>> handle(&menu);
  StopFadeOut(menu);
  menu.gameObject().SetActive(false);
  if (Menu<>* still = handle.Get()) still->OnClosed();
}

void MenuManager::OnFrame() {
  if (_closing.empty()) return;
  const float dt = world().time().unscaledDeltaTime();
  bool anyDone = false;
  for (const Engine::Handle<Menu<>>& handle : _closing) {
    Menu<>* menu = handle.Get();
    if (!menu || !menu->IsClosing()) continue;
    menu->_closeAge += dt;
    const float t = menu->CloseProgress();
    // Quick at first, so the screen answers the press at once.
    if (Engine::CanvasGroup* group = menu->_closeGroup.Get()) group->alpha = (1.0f - t) * (1.0f - t);
    anyDone = anyDone || t >= 1.0f;
  }
  // Switching a menu off runs its handlers, which may open or close menus: one at a time, from a
  // fresh look at the list.
  while (anyDone) {
    anyDone = false;
    for (const Engine::Handle<Menu<>>& handle : _closing) {
      Menu<>* menu = handle.Get();
      if (menu && menu->IsClosing() && menu->CloseProgress() >= 1.0f) {
        FinishFadeOut(*menu);
        anyDone = true;
        break;
      }
    }
  }
  std::erase_if(_closing, [](const Engine::Handle<Menu<>>& m) { return !m.Get() || !m.Get()->IsClosing(); });
}

void MenuManager::OnDisabled() {
  // A manager going away with its level leaves its menus to go with it.
  while (!_closing.empty()) {
    Menu<>* menu = _closing.back().Get();
    if (!menu || !menu->IsClosing() || IsBeingDestroyed(*menu)) {
      if (menu) StopFadeOut(*menu);
      else _closing.pop_back();
      continue;
    }
    FinishFadeOut(*menu);
  }
}

}  // namespace Zephlark::Orlimo
