/*
 * Checks what reaches the world's log: the severities in either kind of build, and the text of a
 * joined info line.
 */
#include "framework/core/debug_logger.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace Zephlark::Orlimo {
namespace {

TEST(DebugLogger, WritesEachSeverityToTheWorldLog) {
  Engine::World world;
  DebugLogger::Info("plain");
  DebugLogger::Warning("careful");
  DebugLogger::Error("broken");
  const auto& records = world.log().Records();
  // Release builds drop the Info line, which is why the checks below count from the end.
  ASSERT_EQ(records.size(), DebugLogger::InfoEnabled ? 3u : 2u);
  EXPECT_EQ(records.back().severity, Engine::LogSeverity::Error);
  EXPECT_EQ(records.back().text, "broken");
  EXPECT_EQ(records[records.size() - 2].severity, Engine::LogSeverity::Warning);
}

TEST(DebugLogger, InfoFastJoinsNamedValues) {
  if (!DebugLogger::InfoEnabled) GTEST_SKIP() << "info lines exist only in development builds";
  Engine::World world;
  DebugLogger::InfoFast<float>({{1.5f, "speed"}, {2.0f}, {-3.25f, "drift"}});
  ASSERT_EQ(world.log().Records().size(), 1u);
  // The bundle {2.0f} has an empty name, so its part is just " : 2", which leaves two spaces after
  // the comma.
  EXPECT_EQ(world.log().Records()[0].text, "speed : 1.5,  : 2, drift : -3.25");
}

}  // namespace
}  // namespace Zephlark::Orlimo
