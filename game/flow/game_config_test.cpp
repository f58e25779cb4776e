/*
 * Checks GameConfig's names and its loading from content in memory, where an empty Shared record
 * passes and a field inside it is refused.
 */
#include "game/flow/game_config.h"

#include <gtest/gtest.h>

#include "game/flow/constants.h"
#include "game/flow/flow_test_support.h"

namespace Zephlark::Game {
namespace {

TEST(GameConfigTest, IsAModuleAssetUnderTheGamesName) {
  EXPECT_STREQ(GameConfig::TypeName, "GameConfig");
  // MenuName spells the game's name out, so this fails if only one of the two is changed.
  EXPECT_EQ(std::string(GameConfig::MenuName), std::string("Zeph Lark/") + Constants::GameName + "/GameConfig");
  EXPECT_STREQ(Constants::GameName, "GAME NAME HERE");
}

TEST(GameConfigTest, BootstrapsFromTheRegistryAndRefusesUnknownSharedFields) {
  Orlimo::LevelTests::StaticStateGuard guard;
  Orlimo::LevelTests::ContentWorld content;
  RegisterFlowAssetTypes(content.assets->Types());
  content.Write("modules/GameConfig", R"({"type": "GameConfig", "Shared": {}})");
  content.Write("modules/BadConfig", R"({"type": "GameConfig", "Shared": {"speed": 3}})");
  // BadConfig stays out of the registry, so the bootstrap succeeds and the bad record is met only
  // by the explicit load below.
  content.WriteRegistry({"modules/GameConfig"});
  Orlimo::Bootstrapper::Bootstrap();
  EXPECT_EQ(GameConfig::Instance().Name(), "GameConfig");
  try {
    content.assets->Load<GameConfig>("modules/BadConfig");
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("speed"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace Zephlark::Game
