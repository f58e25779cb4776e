/*
 * Turns a flat list of alternating names and values into a parameter map and emits it without a
 * sender. A bad pair is reported and skipped.
 */
#include "ops/analytics/configurable_event_sender.h"

#include <cstdio>
#include <map>
#include <optional>

#include "framework/events/event_bus.h"
#include "framework/events/ops_events.h"

namespace Zephlark::Verdalis {

namespace {
// The item as a name: a std::string or a C string.
std::optional<std::string> NameOf(const std::any& item) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing.
  if (const auto* text = std::any_cast<std::string>(&item)) return *text;
  if (const auto* text = std::any_cast<const char*>(&item)) {
    // A null C string cannot become a std::string, so it counts as no name.
    if (*text) return std::string(*text);
  }
  return std::nullopt;
}
}  // namespace

void SendConfigurableEvent(std::string title, const std::vector<std::any>& parameterDefinitions) {
  std::map<std::string, std::any> parameters;
  for (size_t i = 0; i < parameterDefinitions.size(); i += 2) {
    std::optional<std::string> name = NameOf(parameterDefinitions[i]);
    if (i + 1 < parameterDefinitions.size() && name && parameterDefinitions[i + 1].has_value()) {
      // Assignment lets a repeated name take its last value, whereas ConfigurableAnalyticsTest
      // keeps the first.
      parameters[*name] = parameterDefinitions[i + 1];
    } else {
      std::puts("ConfigurableEvent: Invalid argument pair.");
    }
  }
  Orlimo::EventBus<Orlimo::ConfigurableEvent>::Emit(nullptr,
                                                    Orlimo::ConfigurableEvent(std::move(title), std::move(parameters)));
}

}  // namespace Zephlark::Verdalis
