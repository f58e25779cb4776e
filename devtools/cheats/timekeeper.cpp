/*
 * Runs a stopwatch with a start and pause button, a clear button and an optional reaction to the
 * cheat menu closing. While _isRunning is set, each frame adds to _timeInSeconds and redraws the
 * label. _startPauseCounter decides what the next press does, even to start and odd to pause, so
 * it has to stay in step with _isRunning.
 */
#include "devtools/cheats/timekeeper.h"

#include <cmath>

#include "devtools/cheats/approximately.h"
#include "engine/core/world.h"
#include "framework/events/event_bus.h"
#include "framework/utility/text_format.h"

namespace Zephlark::Game::Cheats {

using namespace Orlimo;

void Timekeeper::HandleSubscription() {
  // Without this flag a second call would add the listeners again.
  if (_subscribed) return;
  _subscribed = true;
  EventBus<CheatMenuOpenedEvent>::AddListener(
      EventListener<CheatMenuOpenedEvent>::Of<&Timekeeper::OnCheatMenuOpened>(this));
  EventBus<CheatMenuClosedEvent>::AddListener(
      EventListener<CheatMenuClosedEvent>::Of<&Timekeeper::OnCheatMenuClosed>(this));
  _bindings.OnClick(startPauseButton.Get(), this, &Timekeeper::OnStartPauseButtonClicked);
  _bindings.OnClick(clearButton.Get(), this, &Timekeeper::OnClearButtonClicked);
}

void Timekeeper::HandleUnSubscription() {
  if (!_subscribed) return;
  _subscribed = false;
  EventBus<CheatMenuOpenedEvent>::RemoveListener(
      EventListener<CheatMenuOpenedEvent>::Of<&Timekeeper::OnCheatMenuOpened>(this));
  EventBus<CheatMenuClosedEvent>::RemoveListener(
      EventListener<CheatMenuClosedEvent>::Of<&Timekeeper::OnCheatMenuClosed>(this));
  _bindings.Clear();
}

void Timekeeper::OnCheatMenuOpened(EventSender, const CheatMenuOpenedEvent&) {}

void Timekeeper::OnCheatMenuClosed(EventSender, const CheatMenuClosedEvent&) {
  // Closing the menu with the toggle on counts as a press of the button, so it pauses a clock that
  // is already running.
  const Engine::Toggle* toggle = startWhenMenuClosedToggle.Get();
  if (toggle && toggle->isOn()) OnStartPauseButtonClicked();
}

void Timekeeper::OnStartPauseButtonClicked() {
  if (_startPauseCounter % 2 != 0) {
    PauseAndSetLabel();
  } else {
    StartAndSetLabel();
  }
  ++_startPauseCounter;
}

void Timekeeper::StartAndSetLabel() {
  _isRunning = true;
  if (Engine::Text* caption = startPauseText.Get()) caption->text = "PAUSE";
}

void Timekeeper::PauseAndSetLabel() {
  _isRunning = false;
  if (Engine::Text* caption = startPauseText.Get()) caption->text = "START";
}

void Timekeeper::OnClearButtonClicked() {
  if (Approximately(_timeInSeconds, 0.0f)) return;
  // An even counter makes the next press a start, which matches the pause below.
  _startPauseCounter = 0;
  _timeInSeconds = 0.0f;
  PauseAndSetLabel();
  UpdateTimeLabel(0, 0);
}

void Timekeeper::UpdateTimeLabel(int minutes, int seconds) {
  if (Engine::Text* label = timeLabel.Get()) label->text = Format(TimeLabelFormat, minutes, seconds);
}

void Timekeeper::OnFrame() {
  if (!_isRunning) return;
  // Unscaled time keeps the clock at its normal pace when the game's time scale changes.
  _timeInSeconds += world().time().unscaledDeltaTime();
  // 125.7 s shows as 2 minutes and 5 seconds, as both casts drop the fraction.
  UpdateTimeLabel(static_cast<int>(_timeInSeconds / 60.0f), static_cast<int>(std::fmod(_timeInSeconds, 60.0f)));
}

}  // namespace Zephlark::Game::Cheats
