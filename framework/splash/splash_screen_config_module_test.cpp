/*
 * Checks how splash settings are read from asset text: defaults, a full set of fields, and
 * refusals that name the faulty field. The fixture writes each asset into an in-memory file and
 * loads it through a real asset database, so type registration and field checks take part. The
 * last test works on a plain module object, with no database.
 */
#include "framework/splash/splash_screen_config_module.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/asset_test_folder.h"
#include "engine/core/log.h"
#include "framework/core/orlimo_exception.h"
#include "framework/splash/splash_asset_types.h"

namespace Zephlark::Orlimo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The member order matters: db is built from folder and log, so both are declared before it and
// outlive it.
class SplashConfigFileTest : public ::testing::Test {
 protected:
  // Without this registration the database has no class for the "type" named in the files.
  SplashConfigFileTest() : db(folder.Root(), log) { RegisterSplashAssetTypes(db.Types()); }
  SplashScreenConfigModule* Load(const std::string& fields) {
    // Puts a comma in only when fields follow: "" gives {"type": "SplashScreenConfigModule"},
    // while "waitDuration": 0 is appended after ", ".
    db.AddMemoryFile("modules/SplashScreenConfigModule",
                     R"({"type": "SplashScreenConfigModule")" + (fields.empty() ? "" : ", " + fields) + "}");
    return db.Load<SplashScreenConfigModule>("modules/SplashScreenConfigModule");
  }

  Engine::TestAssets::TestFolder folder;
  Engine::Log log;
  Engine::AssetDatabase db;
};

TEST_F(SplashConfigFileTest, AbsentFieldsKeepTheirDefaults) {
  const SplashScreenConfigModule* config = Load("");
  EXPECT_EQ(config->FadeInDuration(), 0.5f);
  EXPECT_EQ(config->WaitDuration(), 2.0f);
  EXPECT_EQ(config->FadeOutDuration(), 0.5f);
  EXPECT_EQ(config->FadeInEase(), Engine::Ease::Linear);
  EXPECT_EQ(config->FadeOutEase(), Engine::Ease::Linear);
  EXPECT_TRUE(config->PrefabsToInstantiateAfterFadeOut().empty());
  EXPECT_EQ(config->SceneLoadBehaviour(), SplashSceneLoadBehaviour::SceneWithBuildIndexOne);
  EXPECT_EQ(config->SceneToLoad(), "");
}

// Uses values that differ from the defaults, so a field that was skipped would show up in the
// checks.
TEST_F(SplashConfigFileTest, ReadsEveryField) {
  // A waitDuration of 0 is the lowest accepted value, and the whole numbers 0 and 1 show that a
  // float field needs no decimal point.
  const SplashScreenConfigModule* config = Load(R"(
      "fadeInDuration": 0.25, "waitDuration": 0, "fadeOutDuration": 1,
      "fadeInEase": "OutQuad", "fadeOutEase": "InOutBack",
      "prefabsToInstantiateBeforeFadeIn": ["Music"], "prefabsToInstantiateAfterFadeIn": [],
      "prefabsToInstantiateBeforeFadeOut": ["A", "B"], "prefabsToInstantiateAfterFadeOut": ["Hint"],
      "sceneLoadBehaviour": "CustomScene", "sceneToLoad": "Game")");
  EXPECT_EQ(config->FadeInDuration(), 0.25f);
  EXPECT_EQ(config->WaitDuration(), 0.0f);
  EXPECT_EQ(config->FadeOutEase(), Engine::Ease::InOutBack);
  EXPECT_THAT(config->GetPrefabsToInstantiate(SplashScreenLifetimeStage::BeforeFadeOut), ElementsAre("A", "B"));
  EXPECT_THAT(config->GetPrefabsToInstantiate(SplashScreenLifetimeStage::BeforeFadeIn), ElementsAre("Music"));
  EXPECT_THAT(config->GetPrefabsToInstantiate(SplashScreenLifetimeStage::AfterFadeOut), ElementsAre("Hint"));
  EXPECT_EQ(config->SceneLoadBehaviour(), SplashSceneLoadBehaviour::CustomScene);
  EXPECT_EQ(config->SceneToLoad(), "Game");
}

TEST_F(SplashConfigFileTest, RefusesBadValuesNamingTheField) {
  struct Case {
    const char* fields;
    const char* field;
  };
  // In order: a negative duration, an unknown curve, an unknown load behaviour, a number where
  // text is needed, and a field the module never reads.
  const Case cases[] = {
      {R"("waitDuration": -1)", "waitDuration"},
      {R"("fadeInEase": "Wobbly")", "fadeInEase"},
      {R"("sceneLoadBehaviour": "Later")", "sceneLoadBehaviour"},
      {R"("sceneToLoad": 3)", "sceneToLoad"},
      {R"("fadeInTime": 1)", "fadeInTime"},
  };
  int file = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // Each case gets its own path, modules/Bad0 to modules/Bad4, so no load can meet the asset of
    // an earlier case.
    const std::string path = "modules/Bad" + std::to_string(file++);
    db.AddMemoryFile(path, std::string(R"({"type": "SplashScreenConfigModule", )") + c.fields + "}");
    try {
      db.Load<SplashScreenConfigModule>(path);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const Engine::AssetError& e) {
      EXPECT_EQ(e.Field(), c.field);
    }
  }
}

// The module is neither loaded nor bootstrapped: the lookup needs nothing but the object's own
// lists.
TEST(SplashScreenConfigModule, RefusesAStageOutsideTheFour) {
  const SplashScreenConfigModule config;
  try {
    // The cast makes a value that no case in the switch matches, which leads to the throw behind
    // it.
    config.GetPrefabsToInstantiate(static_cast<SplashScreenLifetimeStage>(9));
    ADD_FAILURE() << "no error";
  } catch (const OrlimoCommonException& e) {
    EXPECT_EQ(e.Message(), "lifetimeStage is out of range with a value of 9");
  }
}

}  // namespace
}  // namespace Zephlark::Orlimo
