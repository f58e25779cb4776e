// The board's content: the project's layout file builds the board a level places, and a layout
// with a bad field is refused with that field's name.

#include "game/plinko/plinko_board_layout.h"

#include <algorithm>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/asset_reader.h"
#include "engine/assets/placement_test_support.h"
#include "engine/physics/sphere_collider.h"
#include "game/plinko/plinko_asset_types.h"
#include "game/plinko/plinko_test_support.h"
#include "game/plinko/spawner_animation.h"

namespace Zephlark::Game::PlinkoTests {
namespace {

using ::testing::HasSubstr;

using Engine::PlacementProbe;  // a content file that places one template, as a level file does

// A world wired to the project's own asset folder, with the plinko asset types and templates
// registered as a level needs them. `world` is declared after `modules`, so it is destroyed first.
struct ContentWorld {
  PlinkoModules modules;
  Engine::World world;
  Engine::AssetDatabase* assets = nullptr;
  ContentWorld() {
    auto db = std::make_unique<Engine::AssetDatabase>(PLINKOROLL_ASSETS_DIR, world.log());
    RegisterPlinkoAssetTypes(db->Types());
    db->Types().Register<PlacementProbe>();
    // Taken before the move below: `db` is empty once the world has it, and this plain pointer is
    // how the tests reach the database without owning it.
    assets = db.get();
    world.SetAssets(std::move(db));
    RegisterPlinkoTemplates(world.Service<Engine::TemplateRegistry>());
  }
};

TEST(PlinkoBoardContentTest, TheProjectsLayoutBuildsTheBoardALevelPlaces) {
  ContentWorld content;
  content.assets->AddMemoryFile("levels/probe", R"({"type": "PlacementProbe", "template": "PlinkoBoard",
      "position": [0, 0, 198.5], "tuning": {"layout": "plinko/PlinkoBoard"}})");
  auto* probe = content.assets->Load<PlacementProbe>("levels/probe");
  const PlinkoBoardShape& shape = content.assets->Load<PlinkoBoardLayout>("plinko/PlinkoBoard")->shape;
  // The free sack and the first one bought stand side by side from the first level, to be merged;
  // the other slots open one after another as the levels go on.
  ASSERT_GE(shape.slotOpenLevels.size(), 3u);
  EXPECT_EQ(shape.slotOpenLevels[0], 0);
  EXPECT_EQ(shape.slotOpenLevels[1], 0);
  EXPECT_TRUE(std::is_sorted(shape.slotOpenLevels.begin(), shape.slotOpenLevels.end()));
  ASSERT_EQ(shape.sackColors.size(), 7u);

  Engine::GameObject* board = probe->placement.Instantiate(content.world, content.world.Service<Engine::TemplateRegistry>(), nullptr);
  ASSERT_NE(board, nullptr);
  content.world.StepSeconds(0.5f);
  auto* manager = board->GetComponent<PlinkoManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->Slots().size(), shape.slotOpenLevels.size());
  EXPECT_EQ(manager->costForEachSack, shape.costForEachSack) << "the board takes the layout's price step";
  EXPECT_FLOAT_EQ(manager->spillMaxWaitTime, 10.0f);
  // The glass sits where the track balls' flight ends, above the board's plane at z = 198.5.
  const glm::vec3 spawn = manager->SpawnPosition();
  EXPECT_NEAR(spawn.z, 198.5f, 1e-4f);
  EXPECT_GT(spawn.y, PlinkoBall::GlassPosZ.y);
  EXPECT_GE(manager->SpawnedBallCount(), 4);
  for (PlinkoBall* ball : content.world.FindObjectsOfType<PlinkoBall>()) {
    EXPECT_NEAR(ball->GetComponent<Engine::SphereCollider>()->WorldGeometry().radius, shape.ballRadius, 1e-5f);
    EXPECT_NEAR(ball->transform().position().z, 198.5f, 1e-4f) << "kept in the board's plane";
  }
  EXPECT_EQ(content.world.log().Count(Engine::LogSeverity::Error), 0u);
}

// Each case writes one field and leaves the rest at their defaults, so the error can only come
// from that field. The last case is a misspelt name, which must be refused and not silently
// ignored.
TEST(PlinkoBoardContentTest, ALayoutWithABadFieldIsRefusedNamingIt) {
  ContentWorld content;
  const struct {
    const char* fields;
    const char* named;
  } cases[] = {
      {R"("pegRows": -1)", "pegRows"},
      {R"("pegRows": 1000)", "pegRows"},
      {R"("width": 0)", "width"},
      {R"("ballRadius": -0.1)", "ballRadius"},
      {R"("sackColors": [])", "sackColors"},
      {R"("sackColors": ["#GG0000"])", "sackColors"},
      {R"("slotOpenLevels": [0, -2])", "slotOpenLevels"},
      {R"("costForEachSack": -5)", "costForEachSack"},
      {R"("spillMaxWaitTime": -1)", "spillMaxWaitTime"},
      {R"("pegRow": 3)", "pegRow"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    // A path of its own for each case (plinko/bad0, plinko/bad1 and so on) lets the check below
    // tie the message to the file that caused it.
    const std::string path = "plinko/bad" + std::to_string(n++);
    content.assets->AddMemoryFile(path, std::string(R"({"type": "PlinkoBoardLayout", )") + c.fields + "}");
    // Stays empty when the load does not throw, and then both matches below fail, so an accepted
    // bad layout is caught without a separate check.
    std::string error;
    try {
      content.assets->Load<PlinkoBoardLayout>(path);
    } catch (const std::exception& e) {
      error = e.what();
    }
    EXPECT_THAT(error, HasSubstr(c.named));
    EXPECT_THAT(error, HasSubstr(path));
  }
}

}  // namespace
}  // namespace Zephlark::Game::PlinkoTests
