/*
 * Loads the parameters, indexes them by name and serves reads and writes both through direct calls
 * and through events on the bus. OnCreated fills the index that the lookups depend on; enabling
 * and disabling connect and disconnect the bus listeners. Event requests end in the same GetValue
 * and SetValue as direct calls, so logging, saving and change announcements are the same on both
 * routes.
 */
#include "framework/parameters/game_parameter_table.h"

#include <exception>
#include <utility>

#include "engine/core/world.h"
#include "framework/core/debug_logger.h"
#include "framework/core/value_text.h"
#include "framework/events/event_bus.h"
#include "framework/events/interface_bus.h"

namespace Zephlark::Orlimo {

namespace {
// Adding and removing both build their listener through this helper, so the two calls name the
// same method and the same table.
EventListener<GameParamRequestEvent> RequestListener(GameParameterTable* table) {
  return EventListener<GameParamRequestEvent>::Of<&GameParameterTable::OnParamRequest>(table);
}
EventListener<GameParamChangeRequestEvent> ChangeRequestListener(GameParameterTable* table) {
  return EventListener<GameParamChangeRequestEvent>::Of<&GameParameterTable::OnParamChangeRequest>(table);
}
}  // namespace

void GameParameterTable::OnCreated() {
  world().DontDestroyOnLoad(gameObject());
  Engine::PreferenceStore& store = world().preferences();
  for (GameParameter& parameter : parameters) {
    // One bad default must not take the other parameters with it.
    try {
      parameter.LoadDefaultValue(store);
    } catch (const std::exception& e) {
      DebugLogger::Error(e.what());
    }
    // The index holds the address of the element, so the parameters must not be added to, removed,
    // reordered or renamed after this. A parameter whose default failed to load is indexed too,
    // with its value as it was. emplace leaves an existing key alone, which is why the first of
    // two equal names wins.
    if (!parametersDict.emplace(parameter.name, &parameter).second) {
      DebugLogger::Error("Game Parameter table has more than one parameter named " + parameter.name +
                         "; the first one is used.");
    }
  }
}

void GameParameterTable::OnEnabled() {
  EventBus<GameParamRequestEvent>::AddListener(RequestListener(this));
  EventBus<GameParamChangeRequestEvent>::AddListener(ChangeRequestListener(this));
  InterfaceBus<GameParameterTable>::Register(this, 0);
}

void GameParameterTable::OnDisabled() {
  EventBus<GameParamRequestEvent>::RemoveListener(RequestListener(this));
  EventBus<GameParamChangeRequestEvent>::RemoveListener(ChangeRequestListener(this));
  InterfaceBus<GameParameterTable>::Remove(this);
}

std::any GameParameterTable::GetValue(const std::string& paramName, std::any defaultValue) const {
  auto it = parametersDict.find(paramName);
  // The caller's default stands in for an unknown name only; a known parameter without a value
  // returns an empty any.
  if (it != parametersDict.end()) return it->second->value;
  DebugLogger::Info("Game Parameter table does not have value for " + paramName);
  return defaultValue;
}

GameParameter* GameParameterTable::GetParameter(const std::string& paramName) {
  auto it = parametersDict.find(paramName);
  return it == parametersDict.end() ? nullptr : it->second;
}

void GameParameterTable::SetValue(const std::string& paramName, std::any value) {
  GameParameter* parameter = GetParameter(paramName);
  if (parameter == nullptr) {
    DebugLogger::Warning("Game Parameter table does not have parameter " + paramName + "; nothing was set.");
    return;
  }
  // The text is made before the value is moved away below. The line is therefore logged even when
  // the parameter then refuses the value.
  DebugLogger::Info("Set Game Parameter " + paramName + " to " + ValueText(value));
  parameter->SetValue(std::move(value), world().preferences());
  if (parameter->isTracked) {
    // Reached only if SetValue did not throw. The event carries the stored value, not the one
    // passed in: setting a Decimal to the int 3 announces the float 3. Setting an equal value is
    // announced as well.
    EventBus<GameParamChangedEvent>::Emit(this, GameParamChangedEvent(parameter->name, parameter->value));
  }
}

void GameParameterTable::PrintAllParameters() const {
  for (const GameParameter& parameter : parameters) {
    auto it = parametersDict.find(parameter.name);
    // Comparing addresses prints just the entry that lookups by this name would find.
    if (it == parametersDict.end() || it->second != &parameter) continue;  // a repeated name
    DebugLogger::Info(parameter.name + ":" + ValueText(parameter.value));
  }
}

void GameParameterTable::OnParamRequest(EventSender, const GameParamRequestEvent& e) {
  // An unknown name is answered with an empty any, so the requester's function is called either
  // way.
  if (e.outFunction) e.outFunction(GetValue(e.parameterName, std::any()));
}

void GameParameterTable::OnParamChangeRequest(EventSender, const GameParamChangeRequestEvent& e) {
  SetValue(e.parameterName, e.value);
}

}  // namespace Zephlark::Orlimo
