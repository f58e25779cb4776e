/*
 * Shows analytics events as text on a canvas and hides it again after a delay. While enabled, the
 * component listens for four event types; each handler formats its event and passes the text to
 * DisplayAnalyticsMessage, which shows the canvas, sets the label and starts a timed hide. Showing
 * and hiding both go through SetShown, which picks what to switch.
 */
#include "ops/analytics/zeph_analytics.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/core/debug_logger.h"
#include "framework/events/event_bus.h"
#include "framework/utility/text_format.h"

namespace Zephlark::Verdalis {

using namespace Orlimo;

namespace {
// The handler is a template argument, so adding and removing build the same listener from the same
// method and object.
template <class E, void (ZephAnalytics::*Handler)(const E&)>
void Subscribe(ZephAnalytics* self, bool on) {
  const auto listener = EventListener<E>::template Of<Handler>(self);
  if (on) {
    EventBus<E>::AddListener(listener);
  } else {
    EventBus<E>::RemoveListener(listener);
  }
}

void SubscribeAll(ZephAnalytics* self, bool on) {
  Subscribe<LevelStartAnalyticsEvent, &ZephAnalytics::OnLevelStart>(self, on);
  Subscribe<LevelFailedAnalyticsEvent, &ZephAnalytics::OnLevelFailed>(self, on);
  Subscribe<LevelCompleteAnalyticsEvent, &ZephAnalytics::OnLevelComplete>(self, on);
  Subscribe<CustomAnalyticsEvent, &ZephAnalytics::OnCustomEvent>(self, on);
}
}  // namespace

void ZephAnalytics::OnCreated() {
  // A canvas that is already set wins over the one on this object.
  if (!analyticsMessageCanvas.Get()) analyticsMessageCanvas = gameObject().GetComponent<Engine::Canvas>();
}

void ZephAnalytics::OnEnabled() { SubscribeAll(this, true); }
void ZephAnalytics::OnDisabled() { SubscribeAll(this, false); }

void ZephAnalytics::OnLevelStart(const LevelStartAnalyticsEvent& e) {
  DisplayAnalyticsMessage(Format(levelStartMessageFormat, e.levelIndex, e.score));
}

void ZephAnalytics::OnLevelComplete(const LevelCompleteAnalyticsEvent& e) {
  DisplayAnalyticsMessage(Format(levelCompletedMessageFormat, e.levelIndex, e.score));
}

void ZephAnalytics::OnLevelFailed(const LevelFailedAnalyticsEvent& e) {
  DisplayAnalyticsMessage(Format(levelFailedMessageFormat, e.levelIndex, e.score));
}

void ZephAnalytics::OnCustomEvent(const CustomAnalyticsEvent& e) { DisplayAnalyticsMessage(CustomEventMessage(e)); }

std::string ZephAnalytics::CustomEventMessage(const CustomAnalyticsEvent& e) {
  std::string text = "Custom event: " + e.title;
  // Without names the values are dropped too, so title "x" with the value 1 gives just "Custom
  // event: x".
  if (e.paramNames.empty()) return text;
  text += ", Parameters: ";
  // The values set the length: a name beyond the last value is not written.
  for (size_t i = 0; i < e.parameters.size(); ++i) {
    // A value without a name is written with an empty one rather than read past the names.
    if (i < e.paramNames.size()) text += e.paramNames[i];
    text += ":";
    AppendText(text, e.parameters[i]);
  }
  return text;
}

void ZephAnalytics::DisplayAnalyticsMessage(const std::string& message) {
  SetShown(true);
  if (Engine::Text* label = analyticsMessageText.Get()) label->text = message;
  // Earlier hides are left running. With a duration of 2 s, messages at 0 s and 1 s are both
  // closed at 2 s.
  StartRoutine(HideAfter(analyticsMessageDuration));
}

void ZephAnalytics::HideCanvas() { SetShown(false); }

Engine::Routine ZephAnalytics::HideAfter(float seconds) {
  co_await Engine::WaitForSeconds(seconds);
  HideCanvas();
}

void ZephAnalytics::SetShown(bool shown) {
  // Looked up on every call, since the hide runs later and the canvas may be gone by then.
  Engine::Canvas* canvas = analyticsMessageCanvas.Get();
  if (!canvas) {
    DebugLogger::Warning("ZephAnalytics: no analyticsMessageCanvas is set on '" + name() +
                         "' and it has no canvas of its own, so the message cannot be shown");
    return;
  }
  Engine::GameObject& overlay = canvas->gameObject();
  // True also when the overlay is this very object, which is the case of a component sitting on
  // its own canvas.
  if (transform().IsChildOf(overlay.transform())) {
    canvas->SetEnabled(shown);
  } else {
    overlay.SetActive(shown);
  }
}

}  // namespace Zephlark::Verdalis
