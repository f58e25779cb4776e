#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/standins/publisher_ads.h"
#include "engine/standins/publisher_analytics.h"
#include "engine/standins/report_line.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class PublisherSdkTest : public ::testing::Test {
 protected:
  PublisherSdkTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests that run at the same time out of each other's files;
    // anything left at that path is removed first.
    folder = fs::temp_directory_path() / ("plinkoroll_sdk_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(folder);
    // Half a second per frame is exact in binary, so three steps give 1.5 and five give 2.5 in the
    // expected text, with no rounding noise.
    world.SetManualFrameTime(0.5f);
  }
  ~PublisherSdkTest() override { fs::remove_all(folder); }

  // A line that is not valid JSON makes parse throw, which fails the test; a file that cannot be
  // opened gives an empty list.
  static std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  static std::vector<std::string> ReadRaw(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  fs::path folder;
  World world;
};

TEST_F(PublisherSdkTest, AnalyticsReportsAreJsonLinesInTheDataFolder) {
  auto& analytics = world.Service<PublisherAnalytics>();
  ASSERT_TRUE(analytics.SetReportFile(folder / "data", "analytics.jsonl")) << "the folder is made when missing";
  world.StepFrames(3);  // 1.5 s
  analytics.LevelStarted(3);
  world.StepFrames(2);
  analytics.LevelCompleted(3);
  analytics.CustomEvent("shop_opened", {{"gold", int64_t{120}}, {"ratio", 0.5}, {"first", true}, {"tab", std::string("sacks")}});

  const fs::path file = folder / "data" / "analytics.jsonl";
  auto raw = ReadRaw(file);
  ASSERT_EQ(raw.size(), 3u);
  // Level lines are compared as raw text, so field order and number format count too. The custom
  // line is parsed first, so the order of its parameters does not matter.
  EXPECT_EQ(raw[0], R"({"time":1.5,"event":"level_started","level":3})");
  EXPECT_EQ(raw[1], R"({"time":2.5,"event":"level_completed","level":3})");
  auto custom = nlohmann::json::parse(raw[2]);
  EXPECT_EQ(custom["event"], "custom");
  EXPECT_EQ(custom["name"], "shop_opened");
  EXPECT_EQ(custom["params"], (nlohmann::json{{"gold", 120}, {"ratio", 0.5}, {"first", true}, {"tab", "sacks"}}));
  EXPECT_EQ(analytics.report().lines().size(), 3u);
}

// A level's report is written without building a JSON line; its text must be the one the JSON
// line would give, whatever the time (whole seconds, milliseconds, large and tiny times).
TEST(LevelReportLineTest, ReadsAsTheJsonLineWould) {
  // 0.0, 2.0 and 100.0 need the added ".0"; 12.345 and 123456.789 check that both writers choose
  // the same shortest digits.
  const double times[] = {0.0, 0.001, 0.1, 1.5, 2.0, 12.345, 59.999, 100.0, 100000.0, 123456.789, 1e9 + 0.5, 86400.25};
  for (double seconds : times) {
    SCOPED_TRACE(seconds);
    nlohmann::ordered_json json = {{"time", seconds}, {"event", "level_completed"}};
    json["level"] = -12;
    char buffer[128];
    EXPECT_EQ(detail::LevelReportLine(buffer, seconds, "level_completed", -12), detail::DumpReportLine(json));
  }
  // The full line takes 46 characters, so 16 bytes cannot hold it; the result must be empty, not a
  // cut-off line.
  char small[16];
  EXPECT_TRUE(detail::LevelReportLine(small, 1.5, "level_started", 3).empty()) << "too long for the buffer";
  char buffer[128];
  // 1e16 is above the 1e15 limit, so it is turned down before any formatting, even though the
  // buffer is large enough.
  EXPECT_TRUE(detail::LevelReportLine(buffer, 1e16, "level_started", 3).empty()) << "left to the JSON writer";
}

TEST_F(PublisherSdkTest, ReportsAppendAcrossRuns) {
  {
    // The inner scope destroys the first World before the second opens the same file, standing for
    // two runs of the game.
    World first;
    first.Service<PublisherAnalytics>().SetReportFile(folder, "a.jsonl");
    first.Service<PublisherAnalytics>().LevelStarted(0);
  }
  auto& analytics = world.Service<PublisherAnalytics>();
  analytics.SetReportFile(folder, "a.jsonl");
  analytics.LevelStarted(1);
  // The file is read while the second World is still alive, so a line has to be readable from disk
  // once the report call has returned.
  auto lines = ReadLines(folder / "a.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["level"], 0);
  EXPECT_EQ(lines[1]["level"], 1);
}

TEST_F(PublisherSdkTest, AdsInitialiseOnALaterFrameOnceAndThenLoadTheBanner) {
  auto& ads = world.Service<PublisherAds>();
  ASSERT_TRUE(ads.SetReportFile(folder));
  int notified = 0;
  ads.initialized().Add([&] {
    ++notified;
    // Loading from inside the listener works only if the ads already count as initialised when the
    // notification goes out.
    ads.LoadBanner(true);  // what the bridge does when told
  });
  ads.Initialize("", false);
  EXPECT_FALSE(ads.isInitialized());
  EXPECT_EQ(notified, 0) << "the notification never comes inside Initialize";
  // The repeated call is made while the first is still pending; it must warn and must not cause a
  // second notification, which the count of 1 checks below.
  ads.Initialize("", false);
  EXPECT_TRUE(world.log().Contains(LogSeverity::Warning, "initialised once"));

  world.Step();
  EXPECT_TRUE(ads.isInitialized());
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(ads.isBannerLoaded());
  EXPECT_TRUE(ads.isBannerShown());
  world.StepFrames(3);
  EXPECT_EQ(notified, 1);
  ads.HideBanner();
  EXPECT_FALSE(ads.isBannerShown());

  auto lines = ReadLines(folder / PublisherAds::DefaultReportFileName);
  std::vector<std::string> events;
  for (auto& l : lines) events.push_back(l["event"]);
  // The order shows the whole path: the request, its completion on the next frame, then the banner
  // load made by the listener, the automatic show and the explicit hide. A refused second
  // Initialize adds no line.
  EXPECT_EQ(events, (std::vector<std::string>{"initialize", "initialized", "banner_load", "banner_shown", "banner_hidden"}));
  EXPECT_EQ(lines[0]["appKey"], "");
  EXPECT_EQ(lines[0]["debug"], false);
  EXPECT_EQ(lines[2]["autoShow"], true);
}

TEST_F(PublisherSdkTest, ABannerBeforeInitialisationIsRefused) {
  auto& ads = world.Service<PublisherAds>();
  ads.SetReportFile(folder);
  ads.LoadBanner(true);
  EXPECT_FALSE(ads.isBannerLoaded());
  EXPECT_TRUE(world.log().Contains(LogSeverity::Warning, "LoadBanner before"));
  world.Step();
  EXPECT_FALSE(ads.isInitialized()) << "nothing initialises without Initialize";
}

TEST_F(PublisherSdkTest, FailuresAreLoggedNeverSilent) {
  fs::create_directories(folder);
  std::ofstream(folder / "occupied") << "a file where a folder should be";
  struct Case {
    const char* what;
    fs::path folder;
    std::string name;
    const char* error;
  };
  for (const Case& c : {Case{"a name with a folder part", folder, "../escape.jsonl", "refused the report file name"},
                        Case{"a name that is a dot dot", folder, "..", "refused the report file name"},
                        Case{"a folder that is a file", folder / "occupied" / "sub", "r.jsonl", "could not make the data folder"}}) {
    SCOPED_TRACE(c.what);
    // A new World per case starts with an empty log, so the count of 1 below covers this case
    // alone.
    World w;
    auto& analytics = w.Service<PublisherAnalytics>();
    EXPECT_FALSE(analytics.SetReportFile(c.folder, c.name));
    EXPECT_TRUE(w.log().Contains(LogSeverity::Error, c.error));
    analytics.LevelStarted(1);
    analytics.LevelStarted(2);
    EXPECT_EQ(w.log().Count(LogSeverity::Error, "kept in memory only"), 1u) << "said once, not per line";
    EXPECT_EQ(analytics.report().lines().size(), 2u);
  }
  // "../escape.jsonl" would have landed beside the test folder, so its absence shows that the name
  // was refused before a file was made.
  EXPECT_FALSE(fs::exists(folder.parent_path() / "escape.jsonl"));

  // A device that takes no data: the open works, every write fails.
  if (fs::exists("/dev/full")) {
    auto& analytics = world.Service<PublisherAnalytics>();
    // Opening succeeds here, so the error can come only from the write itself.
    ASSERT_TRUE(analytics.SetReportFile("/dev", "full"));
    analytics.LevelCompleted(4);
    EXPECT_TRUE(world.log().Contains(LogSeverity::Error, "writing to /dev/full failed"));
  }
}

}  // namespace
}  // namespace Engine
