#pragma once
// Menus: one user-interface canvas each, shown one at a time by the scene's MenuManager.
//
// `Menu<>` is the base every menu shares (what the manager keeps); a concrete menu derives from
// `Menu<T>` with itself as T and is opened and closed from anywhere through the statics:
//
//   class LevelStartMenu : public Menu<LevelStartMenu> {};
//   LevelStartMenu::Open();   // closes whichever menu is open first
//   LevelStartMenu::Close();  // closes whichever menu is open
//
// A deactivated menu object is neither drawn nor hit by the pointer. A derived menu that overrides
// OnCreated or OnDestroyed calls the Menu<T> version first.
//
// A menu with `closeSeconds` above 0 leaves instead of vanishing: when it closes it counts as
// closed at once (the manager's ActiveMenu moves on, OnClose runs), but its object stays drawn
// for that long, fading out with its input off, before it is switched off and OnClosed runs.
// Opening it again meanwhile stops the fade: it is switched off and on as after any close.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/standins/callback_list.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/static_state.h"
#include "framework/core/type_name.h"
#include "framework/flow/teardown.h"

namespace Zephlark::Orlimo {

template <class T = void>
class Menu;

class MenuManager;

// The base of every menu.
template <>
class Menu<void> : public Engine::Behaviour {
 public:
  // Seconds of real time a closing menu stays drawn, fading out with its input off; 0 cuts.
  float closeSeconds = 0.0f;

  // Called by the manager after the menu's object has been shown.
  virtual void OnOpen() = 0;
  // Called by the manager when the menu closes: after its object has been hidden, or, for a menu
  // that fades out, as the fade begins (its input already off).
  virtual void OnClose() = 0;
  // Called once the closed menu's object has been switched off: right after OnClose for a cut,
  // at the end of the fade otherwise (not when the menu was opened again during it).
  virtual void OnClosed() {}

  // Whether the menu has closed and is still fading out.
  bool IsClosing() const { return _closeAge >= 0.0f; }
  // How far the fade-out has gone: 0 as the menu closes, 1 as it goes; 0 when it is not closing.
  float CloseProgress() const {
    if (!IsClosing() || closeSeconds <= 0.0f) return 0.0f;
    return _closeAge >= closeSeconds ? 1.0f : _closeAge / closeSeconds;
  }

 private:
  friend class MenuManager;
  float _closeAge = -1.0f;                      // seconds since it closed; below 0: not closing
  Engine::Handle<Engine::CanvasGroup> _closeGroup;  // fades it and turns its input off
};

namespace detail {
// The manager's side of Menu<T>::Open / Close (menu_manager.cpp), kept out of this header so a
// menu does not need the manager's definition.
void OpenMenuOnManager(Menu<>* menu, const std::string& menuTypeName);
bool IsMenuManagerLive();
void CloseMenuOnManager(Menu<>* menu);
// A menu of a class that already has a live instance removes itself at the end of the frame.
void DestroyDuplicateMenu(Menu<>& menu);
// Picks the instance among the candidates: the first one not being destroyed (the previous
// level's menus are until the end of the frame the next level was built in), else the first one.
template <class T>
T* PickInstance(const std::vector<T*>& candidates) {
  for (T* c : candidates) {
    if (!IsBeingDestroyed(*c)) return c;
  }
  return candidates.empty() ? nullptr : candidates.front();
}
}  // namespace detail

template <class T>
class Menu : public Menu<> {
 public:
  // Called with the menu by the default OnOpen / OnClose (wired by content or code).
  Engine::CallbackList<T&> OpenEvent;
  Engine::CallbackList<T&> CloseEvent;

  // The menu of type T: the stored one while it lives, otherwise the first T in the loaded scenes,
  // inactive objects included (stored, possibly nothing). One that is being destroyed gives way
  // to another when there is one.
  static T* Instance() {
    T* stored = Stored().Get();
    if (stored && !IsBeingDestroyed(*stored)) return stored;
    Engine::World* world = Engine::World::Current();
    T* found = world ? detail::PickInstance(world->FindObjectsOfType<T>(true)) : nullptr;
    Stored() = Engine::Handle<T>(found);
    return found;
  }
  // Opens this menu through the scene's MenuManager; a scene that opens menus must hold one
  // (OrlimoCommonException otherwise).
  static void Open() { detail::OpenMenuOnManager(Instance(), MenuTypeName()); }
  // Closes the open menu (whichever it is), when the scene has a menu manager.
  static void Close() {
    if (detail::IsMenuManagerLive()) detail::CloseMenuOnManager(Instance());
  }

  void OnOpen() override { OpenEvent.Invoke(Self()); }
  void OnClose() override { CloseEvent.Invoke(Self()); }

  void OnCreated() override {
    T* stored = Stored().Get();
    if (stored && stored != &Self() && !IsBeingDestroyed(*stored)) {
      detail::DestroyDuplicateMenu(*this);
      return;
    }
    Stored() = Engine::Handle<T>(&Self());
    MenuTypeName();  // the name Open passes on, made now rather than at the first opening
  }
  void OnDestroyed() override {
    OpenEvent.Clear();
    CloseEvent.Clear();
  }

 protected:
  Menu() = default;

 private:
  T& Self() { return static_cast<T&>(*this); }
  static const std::string& MenuTypeName() { return FormattedTypeName<T>(); }
  static Engine::Handle<T>& Stored() {
    static Engine::Handle<T> stored = (RegisterStaticReset([] { Stored().Reset(); }), Engine::Handle<T>());
    return stored;
  }
};

}  // namespace Zephlark::Orlimo
