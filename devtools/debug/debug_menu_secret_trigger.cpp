/*
 * Opens the debug menu after enough quick taps near one screen corner. OnFrame queues the time of
 * each tap within the radius, calls OpenDebugMenu when the queue reaches clickCount, and drops old
 * taps. The opened and closed events switch the trigger off and on, whoever opened the menu.
 * CreateAtApplicationStart makes the trigger from its template in development builds only.
 */
#include "devtools/debug/debug_menu_secret_trigger.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/assets/template_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "framework/core/debug_logger.h"
#include "framework/core/runtime_platform.h"
#include "framework/events/event_bus.h"

namespace Zephlark::Game {

namespace {

using OpenedListener = Orlimo::EventListener<Orlimo::DebugMenuOpenedEvent>;
using ClosedListener = Orlimo::EventListener<Orlimo::DebugMenuClosedEvent>;

}  // namespace

// The editor counts as development even when NDEBUG is defined. Without a platform service, the
// build flag alone decides.
bool DebugMenuSecretTrigger::IsDevelopmentBuild(const Engine::World& world) {
  if (const auto* platform = world.FindService<Orlimo::RuntimePlatformInfo>(); platform && platform->isEditor) {
    return true;
  }
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

// Callers must expect nullptr: outside development builds, when the template cannot be
// instantiated, and when its object carries no trigger.
DebugMenuSecretTrigger* DebugMenuSecretTrigger::CreateAtApplicationStart(Engine::World& world) {
  if (!IsDevelopmentBuild(world)) return nullptr;
  Engine::GameObject* go = world.Service<Engine::TemplateRegistry>().Instantiate(world, TemplateName, nullptr);
  if (!go) return nullptr;  // the registry has logged why
  auto* trigger = go->GetComponentInChildren<DebugMenuSecretTrigger>(true);
  if (!trigger) Orlimo::DebugLogger::Error("DebugMenuSecretTrigger: The template " + std::string(TemplateName) + " made no trigger");
  return trigger;
}

// Corners are in pixels with the origin at the bottom left and y upwards, the space OnFrame
// compares the mouse position in. On a 1920 by 1080 screen TopRight is (1920, 1080). The size is
// read at each call, so a resized screen moves the corner.
glm::vec2 DebugMenuSecretTrigger::GetPivotPosition() const {
  const auto& screen = world().Service<Engine::Screen>();
  const auto width = static_cast<float>(screen.width());
  const auto height = static_cast<float>(screen.height());
  switch (pivot) {
    case Pivot::TopLeft: return {0.0f, height};
    case Pivot::TopRight: return {width, height};
    case Pivot::BottomLeft: return {0.0f, 0.0f};
    case Pivot::BottomRight: return {width, 0.0f};
  }
  return {0.0f, 0.0f};
}

void DebugMenuSecretTrigger::OpenDebugMenu() {
  Engine::World& w = world();
  auto& templates = w.Service<Engine::TemplateRegistry>();
  // Looked up at each opening, so an override registered after the trigger was created is still
  // used.
  const std::string_view menu = templates.Contains(MenuOverrideTemplateName) ? MenuOverrideTemplateName : MenuTemplateName;
  templates.Instantiate(w, menu, nullptr);
}

void DebugMenuSecretTrigger::OnCreated() {
  // Only a root object is marked to survive level loads; a trigger placed under a parent is left
  // to that parent's lifetime.
  if (!transform().parent()) world().DontDestroyOnLoad(gameObject());
  // The maximum keeps a zero or negative clickCount from turning into a huge size_t.
  _clickTimers.reserve(static_cast<size_t>(std::max(clickCount, 1)));
  Orlimo::EventBus<Orlimo::DebugMenuOpenedEvent>::AddListener(OpenedListener::Of<&DebugMenuSecretTrigger::OnDebugMenuOpened>(this));
  Orlimo::EventBus<Orlimo::DebugMenuClosedEvent>::AddListener(ClosedListener::Of<&DebugMenuSecretTrigger::OnDebugMenuClosed>(this));
}

void DebugMenuSecretTrigger::OnDestroyed() {
  if (!Orlimo::EventBusConfigModule::TryGetInstance()) return;  // the buses ended with the run
  // The listeners are rebuilt from the same method and object as in OnCreated, so each pair must
  // stay in step or the removal would not match what was added.
  Orlimo::EventBus<Orlimo::DebugMenuOpenedEvent>::RemoveListener(OpenedListener::Of<&DebugMenuSecretTrigger::OnDebugMenuOpened>(this));
  Orlimo::EventBus<Orlimo::DebugMenuClosedEvent>::RemoveListener(ClosedListener::Of<&DebugMenuSecretTrigger::OnDebugMenuClosed>(this));
}

void DebugMenuSecretTrigger::OnFrame() {
  Engine::World& w = world();
  // Unscaled time lets taps age even while the game's time scale is 0.
  const float now = w.time().unscaledTime();
  const Engine::Input& input = w.Service<Engine::Input>();
  // A count below one turns the gesture off. The queue is emptied on reaching clickCount, so it
  // never grows past the capacity reserved when the trigger was created.
  if (clickCount >= 1 && input.GetMouseButtonDown(0) &&
      glm::distance(input.mousePosition(), GetPivotPosition()) < radius) {
    _clickTimers.push_back(now);
    if (static_cast<int>(_clickTimers.size()) == clickCount) {
      // Emptied before opening, so the next opening needs a full set of taps. With clickCount 5
      // and duration 2, taps at 0, 0.4, 0.8, 1.2 and 1.6 s open the menu on the fifth.
      _clickTimers.clear();
      OpenDebugMenu();
    }
  }
  // Taps at least `duration` old no longer count, pressed this frame or not.
  const auto fresh = std::find_if(_clickTimers.begin(), _clickTimers.end(), [&](float t) { return now - t < duration; });
  _clickTimers.erase(_clickTimers.begin(), fresh);
}

void DebugMenuSecretTrigger::OnDebugMenuOpened(const Orlimo::DebugMenuOpenedEvent&) { SetEnabled(false); }

void DebugMenuSecretTrigger::OnDebugMenuClosed(const Orlimo::DebugMenuClosedEvent&) { SetEnabled(true); }

}  // namespace Zephlark::Game
