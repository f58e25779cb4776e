/*
 * Loads GridSettings through the asset database and checks the project's own values, the defaults
 * of fields left out, and the refusal of bad input with the field named. The fixture registers the
 * templates and asset types first, since loading resolves both. One test goes on to build the full
 * grid from the loaded settings, and the last one leaves files aside and checks the depth colour
 * bounds on settings made in code.
 */
#include "game/grid/grid_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/asset_error.h"
#include "engine/pool/pool_manager.h"
#include "game/grid/grid_asset_types.h"
#include "game/grid/grid_manager.h"
#include "game/grid/grid_test_support.h"

namespace Zephlark::Game {
namespace {

// The weights add up to 1, so white gives 1 and black gives 0, and the margins in the tests below
// are fractions of that range.
float Luminance(const Engine::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class GridSettingsContentTest : public ::testing::Test {
 protected:
  // Declared before the world, so static state is reset before the world is built and again after
  // it is destroyed, members being destroyed in reverse order.
  GridTest::StaticStateGuard guard;
  Engine::World world;

  GridSettingsContentTest() {
    RegisterGridTemplates(world.Service<Engine::TemplateRegistry>());
    RegisterGridAssetTypes(world.assets().Types());
  }
  GridSettings& Project() { return *world.assets().Load<GridSettings>("modules/GridSettings"); }
};

TEST_F(GridSettingsContentTest, TheProjectsSettingsHoldTheGridsDefaults) {
  GridSettings& settings = Project();
  // 25 columns of 0.2 span 5 units, so a start at -2.5 centres the grid on x = 0; 1000 rows span
  // 200 units.
  EXPECT_EQ(settings.gridAmountX, 25);
  EXPECT_EQ(settings.gridAmountZ, 1000);
  EXPECT_FLOAT_EQ(settings.nodeSize, 0.2f);
  EXPECT_EQ(settings.maxDepth, 6);
  EXPECT_FLOAT_EQ(settings.startPosX, -2.5f);
  EXPECT_EQ(settings.numberOfStaticNodesOnEnd, 5);
  EXPECT_EQ(settings.numberOfPooledObjects, 1000);
  EXPECT_EQ(settings.gridPrefab.templateName, GridTemplateNames::Cube);
  EXPECT_EQ(settings.gridRoadPrefabWhite.templateName, GridTemplateNames::RoadWhite);
  EXPECT_EQ(settings.gridRoadPrefabGrey.templateName, GridTemplateNames::RoadGrey);
  EXPECT_EQ(std::string(GridSettings::MenuName), "GridManager/GridSettings");
  EXPECT_EQ(settings.Name(), GridSettings::DefaultFileName);
}

// A trench must read at a glance: every layer darker than the one above it, by a visible step.
TEST_F(GridSettingsContentTest, TheProjectsDepthColoursRunAsAGradientFromLightToDark) {
  GridSettings& settings = Project();
  const auto& colors = settings.depthColors();
  ASSERT_GE(colors.size(), static_cast<size_t>(settings.maxDepth + 1));
  for (size_t d = 1; d < colors.size(); ++d) {
    EXPECT_LT(Luminance(colors[d]), Luminance(colors[d - 1]) - 0.04f) << "depth " << d;
    EXPECT_EQ(colors[d].a, 1.0f);
  }
  // The surface bands differ from each other and from the first layer a ball breaks open.
  auto& templates = world.Service<Engine::TemplateRegistry>();
  auto surface = [&](const Engine::TemplatePlacement& road) {
    // The colour is read from a cube that was really built, so any tuning in the settings counts
    // and not just the template's default.
    return GridTest::ColorOf(*templates.Instantiate(world, road.templateName, nullptr, road.tuning.get()));
  };
  const Engine::Color white = surface(settings.gridRoadPrefabWhite);
  const Engine::Color grey = surface(settings.gridRoadPrefabGrey);
  EXPECT_GT(Luminance(white), Luminance(grey) + 0.05f);
  EXPECT_NE(grey, colors[1]);
}

TEST_F(GridSettingsContentTest, TheProjectsSettingsBuildTheDefaultGrid) {
  GridSettings& settings = Project();
  // Bootstrap has to come before the GridManager is added, because it registers these settings as
  // the instance the grid is built from.
  settings.Bootstrap();
  GridManager& grid = world.CreateGameObject("Grid").AddComponent<GridManager>();
  ASSERT_TRUE(grid.IsBuilt());
  EXPECT_EQ(grid.gridAmountX(), 25);
  EXPECT_EQ(grid.gridAmountZ(), 1000);
  // Five static rows out of 1000 are rows 995 to 999, which makes 994 the last pushable one.
  EXPECT_FALSE(grid.GetNode(12, 995)->isPushable);
  EXPECT_TRUE(grid.GetNode(12, 994)->isPushable);
  // One pool per depth from 0 to maxDepth, so a maxDepth of 6 gives seven.
  ASSERT_EQ(settings.gridDepthPools.size(), 7u);
  for (const auto& pool : settings.gridDepthPools) EXPECT_EQ(pool->CountAll(), 1000);
  // 2.4 lies 4.9 units from startPosX, or 24.5 cells of 0.2, and 199.8 is 999 cells, which picks
  // the last column and the last row.
  GridNode* far = grid.GetGridFromWorldPosition({2.4f, 0.0f, 199.8f});
  EXPECT_EQ(far, grid.GetNode(24, 999));
}

TEST_F(GridSettingsContentTest, FieldsLeftOutTakeTheirDefaults) {
  world.assets().AddMemoryFile("modules/Minimal", R"({"type": "GridSettings",
      "depthColors": ["#FFFFFF", "#EEEEEE", "#DDDDDD", "#CCCCCC", "#BBBBBB", "#AAAAAA", "#999999"]})");
  GridSettings& settings = *world.assets().Load<GridSettings>("modules/Minimal");
  EXPECT_EQ(settings.gridAmountX, 25);
  EXPECT_EQ(settings.gridAmountZ, 1000);
  EXPECT_EQ(settings.numberOfPooledObjects, 1000);
  EXPECT_EQ(settings.gridPrefab.templateName, GridTemplateNames::Cube);
  EXPECT_EQ(settings.gridPrefab.tuning, nullptr);
  // Hex 99 is 153, and 153 / 255 is 0.6. Index 6 is the deepest colour for the default maxDepth.
  EXPECT_EQ(settings.depthColors()[6], Engine::Color(0.6f, 0.6f, 0.6f, 1.0f));
}

TEST_F(GridSettingsContentTest, BadSettingsAreRefusedNamingTheField) {
  // Seven colours satisfy the default maxDepth of 6, so a case that appends them fails for its own
  // field alone. The first case gives six, and the second raises maxDepth to 7, which would need
  // eight.
  const std::string colors = R"("depthColors": ["#FFFFFF", "#EEEEEE", "#DDDDDD", "#CCCCCC", "#BBBBBB", "#AAAAAA", "#999999"])";
  struct Case {
    std::string fields;
    // Searched for as a part of the reported field, so a short entry such as "position" also
    // matches a longer path that ends in it.
    const char* field;
  };
  const Case cases[] = {
      {R"("depthColors": ["#FFFFFF", "#EEEEEE", "#DDDDDD", "#CCCCCC", "#BBBBBB", "#AAAAAA"])", "depthColors"},
      {R"("maxDepth": 7, )" + colors, "depthColors"},
      {R"("nodeSize": 0, )" + colors, "nodeSize"},
      {R"("gridAmountX": 0, )" + colors, "gridAmountX"},
      {R"("gridAmountX": 2000, "gridAmountZ": 1000, )" + colors, "gridAmountZ"},
      {R"("numberOfPooledObjects": -1, )" + colors, "numberOfPooledObjects"},
      {R"("numberOfStaticNodesOnEnd": -2, )" + colors, "numberOfStaticNodesOnEnd"},
      {R"("gridPrefab": {"template": "NoSuchCube"}, )" + colors, "gridPrefab.template"},
      {R"("gridRoadPrefabGrey": {"template": "GridRoadGrey", "tuning": {"color": "grey"}}, )" + colors,
       "gridRoadPrefabGrey.tuning.color"},
      {R"("gridAmountz": 10, )" + colors, "gridAmountz"},
      {R"("gridPrefab": {"template": "GridCube", "position": [0, 1, 0]}, )" + colors, "position"},
  };
  int i = 0;
  for (const Case& c : cases) {
    // Each case gets a path of its own, so no case can be answered by a file added for an earlier
    // one.
    const std::string path = "modules/Bad" + std::to_string(i++);
    world.assets().AddMemoryFile(path, "{\"type\": \"GridSettings\", " + c.fields + "}");
    try {
      world.assets().Load<GridSettings>(path);
      // A non-fatal failure, so the remaining cases still run after one is wrongly accepted.
      ADD_FAILURE() << "accepted: " << c.fields;
    } catch (const Engine::AssetError& e) {
      EXPECT_EQ(e.File(), path + ".json") << e.what();
      EXPECT_NE(e.Field().find(c.field), std::string::npos) << e.what();
    }
  }
}

TEST(GridSettingsTest, DepthColoursMustCoverEveryDepth) {
  GridTest::SmallGrid fixture(3, 12, 5);
  GridSettings& settings = *fixture.settings;
  EXPECT_EQ(settings.DepthColor(6), GridTest::TestDepthColors(7)[6]);
  EXPECT_THROW(settings.DepthColor(7), Orlimo::OrlimoCommonException);
  EXPECT_THROW(settings.DepthColor(-1), Orlimo::OrlimoCommonException);
  // Storing a list that is too short is accepted; it is the building of the depth pools that
  // throws, and it must leave no pools behind.
  settings.SetDepthColors(GridTest::TestDepthColors(6));
  EXPECT_THROW(settings.InitializeGridDepthPrefabs(fixture.world), Orlimo::OrlimoCommonException);
  EXPECT_TRUE(settings.gridDepthPools.empty());
}

}  // namespace
}  // namespace Zephlark::Game
