#pragma once
// The hidden cheat menu: a canvas shown and hidden through its canvas group, kept across scene
// loads once created. Open, it pauses the game (time scale 0) and refreshes the level info; closed,
// it resumes at time scale 1. It owns the level jumper, the three ad blockers and the stopwatch,
// initialising them when it is created, and closes itself before every level jump. While enabled it
// runs the command line's commands: "clear" deletes every saved entry (progress, money, upgrades).

#include "devtools/cheats/add_blocker.h"
#include "devtools/cheats/cheat_current_level_info_handler.h"
#include "devtools/cheats/cheat_level_loader.h"
#include "devtools/cheats/timekeeper.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "framework/events/devtools_events.h"
#include "framework/events/event_listener.h"

namespace Zephlark::Game::Cheats {

class CheatMenu : public Engine::Behaviour {
 public:
  Engine::Handle<CheatCurrentLevelInfoHandler> currentLevelInfoHandler;
  Engine::Handle<CheatLevelLoader> cheatLevelLoader;
  Engine::Handle<AddBlocker> ISAdBlocker;
  Engine::Handle<AddBlocker> RVAdBlocker;
  Engine::Handle<AddBlocker> ISAndRVAdBlocker;
  Engine::Handle<Timekeeper> timekeeper;
  Engine::Handle<Engine::Button> closeButton;

  CheatMenu() { SetFrameMoments(Engine::FrameMoment::None); }

  // Wires the panels and the close button, keeps the object across scene loads, then opens.
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  // Unbinds the panels and the close button.
  void OnDestroyed() override;

  // Both do nothing to the display without a canvas group on the menu's object, but still pause or
  // resume and announce it.
  void OpenMenu();
  void CloseMenu();
  bool IsMenuOpen() const;

  void OnCommand(Orlimo::EventSender sender, const Orlimo::CommandEvent& e);

 private:
  Engine::Handle<Engine::CanvasGroup> _canvasGroup;
  Engine::UiListenerId _closeListener = 0;
  int _levelLoadListener = 0;
};

}  // namespace Zephlark::Game::Cheats
