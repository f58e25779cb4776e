/*
 * Turns level and custom events into one-line JSON text stamped with the world's real time and
 * passes each line to the report file object that SetReportFile opens. Level events are first
 * formatted in a stack buffer, with a JSON object as the fallback; custom events are built as JSON
 * objects from the start.
 */
#include "engine/standins/publisher_analytics.h"

#include "engine/standins/report_line.h"

namespace Engine {

using detail::DumpReportLine;
using detail::LevelReportLine;
using detail::ReportLine;
using detail::ReportSeconds;

bool PublisherAnalytics::SetReportFile(const std::filesystem::path& dataFolder, std::string_view fileName) {
  return _report.Open(dataFolder, fileName);
}

void PublisherAnalytics::LevelStarted(int levelIndex) { LevelReport("level_started", levelIndex); }

void PublisherAnalytics::LevelCompleted(int levelIndex) { LevelReport("level_completed", levelIndex); }

void PublisherAnalytics::LevelReport(std::string_view event, int levelIndex) {
  // Written into a buffer: a level's start and end report allocate nothing.
  char buffer[128];
  // `text` points into `buffer`, so it is written before the function returns.
  if (std::string_view text = LevelReportLine(buffer, ReportSeconds(_world), event, levelIndex); !text.empty()) {
    _report.WriteLine(text);
    return;
  }
  auto line = ReportLine(_world, event);
  line["level"] = levelIndex;
  _report.WriteLine(DumpReportLine(line));
}

void PublisherAnalytics::CustomEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& p : parameters) {
    // Each value keeps its own JSON type: int64_t 120 becomes 120, true becomes true. A repeated
    // name keeps its last value.
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  }
  auto line = ReportLine(_world, "custom");
  line["name"] = name;
  line["params"] = std::move(params);
  _report.WriteLine(DumpReportLine(line));
}

}  // namespace Engine
