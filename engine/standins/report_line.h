#pragma once
// Building the lines of the publisher SDKs' local reports (only their .cpp files include it).

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace Engine::detail {

// The report's time: real seconds since start-up, to the millisecond.
inline double ReportSeconds(const World& world) {
  return std::round(static_cast<double>(world.time().RealTicks().value) * 1000.0 / Ticks::PerSecond) / 1000.0;
}

// {"time":<real seconds, to the millisecond>,"event":<event>}
inline nlohmann::ordered_json ReportLine(const World& world, std::string_view event) {
  return {{"time", ReportSeconds(world)}, {"event", event}};
}

// {"time":<seconds>,"event":<event>,"level":<level>} written into `buffer`, the same text the JSON
// line would dump, without building one: for the reports of every level. Empty when it does not
// fit, or for a time the JSON writer would give in exponent form (the caller then builds the line).
template <size_t N>
std::string_view LevelReportLine(char (&buffer)[N], double seconds, std::string_view event, int level) {
  if (!(seconds >= 0.0 && seconds < 1e15)) return {};
  char number[40];
  const auto written = std::to_chars(number, number + sizeof number, seconds, std::chars_format::fixed);
  if (written.ec != std::errc()) return {};
  std::string_view time(number, static_cast<size_t>(written.ptr - number));
  const bool whole = time.find('.') == std::string_view::npos;  // the JSON writer says 12.0, not 12
  const int length = std::snprintf(buffer, N, "{\"time\":%.*s%s,\"event\":\"%.*s\",\"level\":%d}",
                                   static_cast<int>(time.size()), time.data(), whole ? ".0" : "",
                                   static_cast<int>(event.size()), event.data(), level);
  if (length < 0 || static_cast<size_t>(length) >= N) return {};
  return std::string_view(buffer, static_cast<size_t>(length));
}

// One line of text; text that is not UTF-8 is written with replacement characters, not refused.
inline std::string DumpReportLine(const nlohmann::ordered_json& line) {
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Engine::detail
