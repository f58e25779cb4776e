#pragma once
// The publisher's analytics SDK, local: no network. Each report is appended as one JSON line to a
// file in the data folder:
//   {"time":12.5,"event":"level_started","level":3}
//   {"time":80.1,"event":"level_completed","level":3}
//   {"time":81.0,"event":"custom","name":"shop_opened","params":{"gold":120}}
// `time` is the real time since start-up in seconds.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/world.h"
#include "engine/standins/json_lines_file.h"

namespace Engine {

struct AnalyticsParameter {
  std::string name;
  std::variant<int64_t, double, bool, std::string> value;
};

class PublisherAnalytics final : public WorldService {
 public:
  static constexpr std::string_view DefaultReportFileName = "publisher_analytics.jsonl";

  explicit PublisherAnalytics(World& world) : _world(world), _report(world.log(), "PublisherAnalytics") {}

  // Where reports go: <dataFolder>/<fileName>. Returns false (logged) when it cannot be opened.
  bool SetReportFile(const std::filesystem::path& dataFolder, std::string_view fileName = DefaultReportFileName);

  void LevelStarted(int levelIndex);
  void LevelCompleted(int levelIndex);
  void CustomEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {});

  const JsonLinesFile& report() const { return _report; }

 private:
  void LevelReport(std::string_view event, int levelIndex);

  World& _world;
  JsonLinesFile _report;
};

}  // namespace Engine
