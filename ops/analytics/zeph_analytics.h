#pragma once
// A developer's overlay that shows each analytics event of the ops services as a short message:
// level started, completed and failed with their index and score, and custom events with their
// parameters. Each message replaces the one shown, and the overlay hides `analyticsMessageDuration`
// seconds (game time) after a message; the first hide that comes due closes it.
//
// Shown and hidden by activating the canvas's object. When that object is the overlay's own (or
// one above it), hiding it would also stop the overlay listening, so there the canvas component is
// switched on and off instead.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/events/event_listener.h"
#include "framework/events/ops_events.h"

namespace Zephlark::Verdalis {

class ZephAnalytics : public Engine::Behaviour {
 public:
  // How long a message stays, in seconds (editor-set).
  float analyticsMessageDuration = 0.0f;
  const std::string levelStartMessageFormat = "Level Started \n LevelIndex: {0} \n Score:{1}";
  const std::string levelCompletedMessageFormat = "Level Completed \n LevelIndex: {0} \n Score:{1}";
  const std::string levelFailedMessageFormat = "Level Failed \n LevelIndex: {0} \n Score:{1}";
  // Kept with the others; custom events are written out in full instead.
  const std::string customMessageFormat = "Message: {0} \n LevelIndex: {1} \n Value:{2}";
  // The overlay shown and hidden; the canvas on this object when not set.
  Engine::Handle<Engine::Canvas> analyticsMessageCanvas;
  // Receives the message.
  Engine::Handle<Engine::Text> analyticsMessageText;

  ZephAnalytics() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  void OnLevelStart(const Orlimo::LevelStartAnalyticsEvent& e);
  void OnLevelComplete(const Orlimo::LevelCompleteAnalyticsEvent& e);
  void OnLevelFailed(const Orlimo::LevelFailedAnalyticsEvent& e);
  void OnCustomEvent(const Orlimo::CustomAnalyticsEvent& e);

  // Shows the overlay with the message and schedules its hide.
  void DisplayAnalyticsMessage(const std::string& message);
  void HideCanvas();

  // "Custom event: <title>", then, when the event names its parameters, ", Parameters: " and
  // "<name>:<value>" for each parameter with nothing between them ("a:1b:2").
  static std::string CustomEventMessage(const Orlimo::CustomAnalyticsEvent& e);

 private:
  Engine::Routine HideAfter(float seconds);
  void SetShown(bool shown);
};

}  // namespace Zephlark::Verdalis
