#pragma once
// The cheat menu's stopwatch: starts paused at 0 and runs in real time, also while the game is
// paused and while the menu is open. One button starts and pauses it, another clears it; with the
// toggle on, closing the cheat menu presses start/pause. Shows "mm : ss".

#include "devtools/cheats/ui_bindings.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/events/devtools_events.h"
#include "framework/events/event_listener.h"

namespace Zephlark::Game::Cheats {

class Timekeeper : public Engine::Behaviour {
 public:
  static constexpr const char* TimeLabelFormat = "{0:00} : {1:00}";

  Engine::Handle<Engine::Text> timeLabel;
  Engine::Handle<Engine::Button> startPauseButton;
  Engine::Handle<Engine::Button> clearButton;
  // The start/pause button's caption: "PAUSE" while running, "START" while paused.
  Engine::Handle<Engine::Text> startPauseText;
  Engine::Handle<Engine::Toggle> startWhenMenuClosedToggle;

  Timekeeper() { SetFrameMoments(Engine::FrameMoment::Frame); }

  // The same as HandleSubscription.
  void Init() { HandleSubscription(); }
  // Subscribes to the cheat menu's events and binds the two buttons; binding twice binds once.
  void HandleSubscription();
  void HandleUnSubscription();
  void OnDestroyed() override { HandleUnSubscription(); }

  void OnCheatMenuOpened(Orlimo::EventSender sender, const Orlimo::CheatMenuOpenedEvent& e);
  void OnCheatMenuClosed(Orlimo::EventSender sender, const Orlimo::CheatMenuClosedEvent& e);
  // Starts a paused stopwatch, pauses a running one.
  void OnStartPauseButtonClicked();
  void StartAndSetLabel();
  void PauseAndSetLabel();
  // Nothing at 0; otherwise pauses and resets to 0.
  void OnClearButtonClicked();
  void UpdateTimeLabel(int minutes, int seconds);

  // While running, adds the frame's real duration.
  void OnFrame() override;

  bool IsRunning() const { return _isRunning; }
  float TimeInSeconds() const { return _timeInSeconds; }

 private:
  UiBindings _bindings;
  bool _subscribed = false;
  int _startPauseCounter = 0;
  bool _isRunning = false;
  float _timeInSeconds = 0.0f;
};

}  // namespace Zephlark::Game::Cheats
