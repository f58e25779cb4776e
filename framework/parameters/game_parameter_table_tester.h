#pragma once
// A developer's test bench for the parameter table, driven only by events: logs every tracked
// change and, from a button, increments an integer parameter by asking for it and requesting
// the new value.

#include <string>

#include "engine/core/component.h"
#include "framework/events/devtools_events.h"
#include "framework/events/event_listener.h"

namespace Zephlark::Orlimo {

class GameParameterTableTest : public Engine::Behaviour {
 public:
  GameParameterTableTest() { SetFrameMoments(Engine::FrameMoment::None); }

  std::string intParamNameForIncrement = "interstitialStartLevel";

  // Asks for the parameter (0 when no integer answer comes) and requests it plus one.
  void Increment();

  void OnGameParamChanged(EventSender sender, const GameParamChangedEvent& e);
  // Listens to GameParamChangedEvent while enabled.
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace Zephlark::Orlimo
