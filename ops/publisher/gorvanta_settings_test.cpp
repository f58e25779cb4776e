/*
 * Loads GorvantaSettings from in-memory asset text and checks both halves of the secret rule: the
 * value comes from the named environment variable, and content that carries it is refused.
 */
#include "ops/publisher/gorvanta_settings.h"

#include <stdlib.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/asset_error.h"
#include "engine/core/log.h"
#include "ops/publisher/publisher_asset_types.h"

namespace Zephlark::Game {
namespace {

class GorvantaSettingsTest : public ::testing::Test {
 protected:
  Engine::Log log;
  // Takes the log declared above it, so the log must be constructed first. The root need not
  // exist, because the cases load from memory files.
  Engine::AssetDatabase db{"/nonexistent-publisher-test-root", log};

  GorvantaSettingsTest() { RegisterPublisherAssetTypes(db.Types()); }
  // The environment belongs to the whole process, so a variable left set would reach later cases.
  ~GorvantaSettingsTest() override { unsetenv("PLINKOROLL_TEST_SECRET"); }

  GorvantaSettings* Load(const std::string& text) {
    db.AddMemoryFile("publisher/GorvantaSettings", text);
    return db.Load<GorvantaSettings>("publisher/GorvantaSettings");
  }
};

TEST_F(GorvantaSettingsTest, TheIdentifierIsContentAndTheSecretComesFromTheNamedVariable) {
  GorvantaSettings* settings =
      Load(R"({"type": "GorvantaSettings", "GameID": "plinkoroll", "gameSecretVariable": "PLINKOROLL_TEST_SECRET"})");
  EXPECT_EQ(settings->GameID, "plinkoroll");
  EXPECT_EQ(settings->GameSecret(), "") << "unset variable";
  // The same settings object now answers differently without being loaded again, since the lookup
  // happens at the call.
  setenv("PLINKOROLL_TEST_SECRET", "s3cr3t", 1);
  EXPECT_EQ(settings->GameSecret(), "s3cr3t");
}

TEST_F(GorvantaSettingsTest, ASecretWrittenInContentIsRefusedNamingTheField) {
  try {
    Load(R"({"type": "GorvantaSettings", "GameID": "plinkoroll", "GameSecret": "abc"})");
    FAIL() << "a secret in content was accepted";
  } catch (const Engine::AssetError& e) {
    EXPECT_EQ(e.Field(), "GameSecret");
    EXPECT_NE(e.Detail().find("gameSecretVariable"), std::string::npos) << e.Detail();
  }
}

}  // namespace
}  // namespace Zephlark::Game
