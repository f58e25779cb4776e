/*
 * Pairs the component's two editor lists by index into a map and emits them as one event with the
 * component as sender. Bad entries cost only themselves, never the event.
 */
#include "ops/analytics/configurable_analytics_tester.h"

#include <any>
#include <map>

#include "framework/core/debug_logger.h"
#include "framework/events/event_bus.h"
#include "framework/events/ops_events.h"

namespace Zephlark::Verdalis {

void ConfigurableAnalyticsTest::LaunchEvent() {
  std::map<std::string, std::any> map;
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i >= parameterNames.size()) {
      Orlimo::DebugLogger::Warning("ConfigurableAnalyticsTest: parameter " + std::to_string(i) + " of '" + name() +
                                   "' has no name and is left out");
      continue;
    }
    // emplace leaves an existing entry untouched: names {stars, mode, stars} with values {3, hard,
    // 1} give stars=3.
    if (!map.emplace(parameterNames[i], parameters[i]).second) {
      Orlimo::DebugLogger::Warning("ConfigurableAnalyticsTest: the parameter name '" + parameterNames[i] +
                                   "' is repeated on '" + name() + "'; its first value is kept");
    }
  }
  Orlimo::EventBus<Orlimo::ConfigurableEvent>::Emit(this, Orlimo::ConfigurableEvent(title, std::move(map)));
}

}  // namespace Zephlark::Verdalis
