/*
 * Builds an ordered JSON object per call, stamped with the world's real time, and hands it as one
 * line of text to the report.
 */
#include "engine/standins/publisher_analytics.h"

#include "engine/standins/report_line.h"

namespace Engine {

using detail::DumpReportLine;
using detail::ReportLine;

bool PublisherAnalytics::SetReportFile(const std::filesystem::path& dataFolder, std::string_view fileName) {
  return _report.Open(dataFolder, fileName);
}

void PublisherAnalytics::LevelStarted(int levelIndex) {
  auto line = ReportLine(_world, "level_started");
  line["level"] = levelIndex;
  _report.WriteLine(DumpReportLine(line));
}

void PublisherAnalytics::LevelCompleted(int levelIndex) {
  auto line = ReportLine(_world, "level_completed");
  line["level"] = levelIndex;
  _report.WriteLine(DumpReportLine(line));
}

void PublisherAnalytics::CustomEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& p : parameters) {
    // The visit stores the value under its own JSON type, so int64_t 120 is written as 120, not
    // "120"; a repeated name overwrites the earlier value but keeps its first position.
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  }
  auto line = ReportLine(_world, "custom");
  line["name"] = name;
  line["params"] = std::move(params);
  _report.WriteLine(DumpReportLine(line));
}

}  // namespace Engine
