#pragma once
// The game's named tunable values (the developer tools' switches), loaded once when the table is
// created and kept for the whole run. Reached directly through InterfaceBus<GameParameterTable>,
// or through events: GameParamRequestEvent is answered during its emission, and
// GameParamChangeRequestEvent runs SetValue (store write and changed event included) before its
// emission returns. Saved parameters persist in the preference store under their bare names.

#include <any>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "framework/events/devtools_events.h"
#include "framework/events/event_listener.h"
#include "framework/parameters/game_parameter.h"

namespace Zephlark::Orlimo {

class GameParameterTable : public Engine::Behaviour {
 public:
  GameParameterTable() { SetFrameMoments(Engine::FrameMoment::None); }

  // Set before the table is created; the list must not grow or shrink after that, since
  // parametersDict points into it.
  std::vector<GameParameter> parameters;
  // Name to parameter, filled when the table is created. Names are expected to be unique: a
  // repeated name is logged as an error and the first parameter with it is kept.
  std::unordered_map<std::string, GameParameter*> parametersDict;

  // The current value, or `defaultValue` (with a log line) when the table has no such name.
  std::any GetValue(const std::string& paramName, std::any defaultValue) const;
  // The parameter, or nullptr.
  GameParameter* GetParameter(const std::string& paramName);
  // Sets and (when saved) stores the value; a tracked parameter then emits GameParamChangedEvent
  // with this table as sender. An unknown name is logged as a warning and changes nothing; a value
  // of the wrong kind throws (see GameParameter::SetValue).
  void SetValue(const std::string& paramName, std::any value);
  // One log line per parameter, "name:value", in list order.
  void PrintAllParameters() const;

  void OnParamRequest(EventSender sender, const GameParamRequestEvent& e);
  void OnParamChangeRequest(EventSender sender, const GameParamChangeRequestEvent& e);

  // Keeps the table's object across scene loads, then loads every parameter in list order.
  void OnCreated() override;
  // Subscribes to the request events and registers on the interface bus (priority 0).
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace Zephlark::Orlimo
