#pragma once
// The listeners a cheat panel adds to its controls, kept so that the panel removes exactly its own
// again (the menu may hold other listeners on the same controls). Each listener reaches its panel
// by handle, so a press that arrives after the panel is gone does nothing.

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_event.h"

namespace Zephlark::Game::Cheats {

class UiBindings {
 public:
  UiBindings() = default;
  UiBindings(const UiBindings&) = delete;
  UiBindings& operator=(const UiBindings&) = delete;

  // `call` runs on each click of `button` while `owner` lives; nothing when the button is null.
  template <class Owner>
  void OnClick(Engine::Button* button, Owner* owner, void (Owner::*call)()) {
    if (!button) return;
    Engine::Handle<Owner> self(owner);
    _buttons.push_back({button, button->onClick.AddListener([self, call] {
                          if (Owner* o = self.Get()) (o->*call)();
                        })});
  }
  // `call` runs with the new index on each value change of `dropdown` while `owner` lives.
  template <class Owner>
  void OnValueChanged(Engine::Dropdown* dropdown, Owner* owner, void (Owner::*call)(int)) {
    if (!dropdown) return;
    Engine::Handle<Owner> self(owner);
    _dropdowns.push_back({dropdown, dropdown->onValueChanged.AddListener([self, call](int value) {
                            if (Owner* o = self.Get()) (o->*call)(value);
                          })});
  }

  bool empty() const { return _buttons.empty() && _dropdowns.empty(); }
  // Removes every listener added here from the controls still alive.
  void Clear() {
    for (auto& b : _buttons) {
      if (Engine::Button* button = b.control.Get()) button->onClick.RemoveListener(b.id);
    }
    for (auto& d : _dropdowns) {
      if (Engine::Dropdown* dropdown = d.control.Get()) dropdown->onValueChanged.RemoveListener(d.id);
    }
    _buttons.clear();
    _dropdowns.clear();
  }

 private:
  template <class Control>
  struct Binding {
    Engine::Handle<Control> control;
    Engine::UiListenerId id;
  };
  std::vector<Binding<Engine::Button>> _buttons;
  std::vector<Binding<Engine::Dropdown>> _dropdowns;
};

}  // namespace Zephlark::Game::Cheats
