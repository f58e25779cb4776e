#pragma once
// Building the lines of the publisher SDKs' local reports (only their .cpp files include it).

#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace Engine::detail {

// {"time":<real seconds, to the millisecond>,"event":<event>}
inline nlohmann::ordered_json ReportLine(const World& world, std::string_view event) {
  double seconds = std::round(static_cast<double>(world.time().RealTicks().value) * 1000.0 / Ticks::PerSecond) / 1000.0;
  return {{"time", seconds}, {"event", event}};
}

// One line of text; text that is not UTF-8 is written with replacement characters, not refused.
inline std::string DumpReportLine(const nlohmann::ordered_json& line) {
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Engine::detail
