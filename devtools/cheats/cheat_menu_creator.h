#pragma once
// Opens the hidden cheat menu: `clickCount` taps of the primary pointer within `duration` seconds
// (real time, so it works while the game is paused), each less than `radius` pixels from the
// `pivot` corner of the screen, on a build whose version equals the allowed one (the game
// parameter "cheatMenuLastVersion", or DEFAULT_LAST_VERSION_FOR_MENU without a parameter table).
// The menu is made from the `cheatMenuPrefab` template on the first success and reopened after.
// While the menu is open the creator is disabled and counts no taps. Kept across scene loads.

#include <deque>
#include <string>

#include <glm/vec2.hpp>

#include "devtools/cheats/cheat_menu.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/events/devtools_events.h"
#include "framework/events/event_listener.h"

namespace Zephlark::Game::Cheats {

class CheatMenuCreator : public Engine::Behaviour {
 public:
  enum class Pivot { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

  static constexpr const char* CHEAT_MENU_LAST_VERSION_PARAM_NAME = "cheatMenuLastVersion";
  static constexpr const char* DEFAULT_LAST_VERSION_FOR_MENU = "2.7.19";

  Pivot pivot = Pivot::TopLeft;
  // Tap distance from the corner, in screen pixels.
  float radius = 120.0f;
  int clickCount = 5;
  // Seconds within which the taps must fall.
  float duration = 2.0f;
  // The object template the menu is built from.
  std::string cheatMenuPrefab = "CheatMenu";

  CheatMenuCreator() { SetFrameMoments(Engine::FrameMoment::Frame); }

  // Keeps the object across scene loads and listens to the menu opening and closing.
  void OnCreated() override;
  void OnDestroyed() override;
  void OnFrame() override;

  void OpenCheatMenu();
  // The corner in screen pixels, origin at the bottom left.
  glm::vec2 GetPivotPosition() const;
  bool CheatMenuCheckVersion() const;

  void OnCheatMenuOpened(Orlimo::EventSender sender, const Orlimo::CheatMenuOpenedEvent& e);
  void OnCheatMenuClosed(Orlimo::EventSender sender, const Orlimo::CheatMenuClosedEvent& e);

  CheatMenu* Menu() const { return _cheatMenu.Get(); }
  // The unscaled times of the recent corner taps, oldest first.
  const std::deque<float>& ClickTimers() const { return _clickTimers; }

 private:
  // Not capped at clickCount: a tap past it makes the count differ, so a failed check is not
  // repeated by further taps inside the same window.
  std::deque<float> _clickTimers;
  Engine::Handle<CheatMenu> _cheatMenu;
};

}  // namespace Zephlark::Game::Cheats
