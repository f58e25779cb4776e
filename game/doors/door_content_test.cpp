// The door system's content in assets/: the door kinds, DoorSettings with its materials, and the
// showcase layouts of every door, gate and prop, read and built as a level reads them.

#include <gtest/gtest.h>

#include "engine/standins/text_label_3d.h"
#include "framework/core/core_asset_types.h"
#include "framework/events/event_asset_types.h"
#include "game/doors/damage_door_data.h"
#include "game/doors/distance_door_data.h"
#include "game/doors/door.h"
#include "game/doors/door_test_support.h"
#include "game/doors/door_visual.h"
#include "game/doors/fire_rate_door_data.h"
#include "game/doors/money_door_data.h"
#include "levels/level_asset_types.h"

namespace Zephlark::Game {
namespace {

// Gives each test a fresh world bootstrapped from the real asset directory, with just enough
// module configuration for the door settings to load.
class DoorContentTest : public ::testing::Test {
 protected:
  DoorContentTest() {
    world.SetManualFrameTime(1.0f / 60.0f);
    auto db = std::make_unique<Engine::AssetDatabase>(PLINKOROLL_ASSETS_DIR, world.log());
    Orlimo::RegisterCoreAssetTypes(db->Types());
    Orlimo::RegisterEventAssetTypes(db->Types());
    Orlimo::RegisterLevelAssetTypes(db->Types());
    RegisterDoorAssetTypes(db->Types());
    db->AddMemoryFile("test/EventBus", R"({"type": "EventBusConfigModule", "logEmit": false})");
    // Names the in-memory event bus and doors/DoorSettings. The second is not added here, so it
    // comes from the asset directory and the tests check the real content.
    db->AddMemoryFile("ModuleRegistry", R"({"type": "ModuleRegistry", "modules": ["test/EventBus", "doors/DoorSettings"]})");
    // Taken before the move, which leaves db empty; the world owns the database from then on.
    assets = db.get();
    world.SetAssets(std::move(db));
    RegisterDoorTemplates(world.Service<Engine::TemplateRegistry>());
    RegisterPropTemplates(world.Service<Engine::TemplateRegistry>());
    Orlimo::Bootstrapper::Bootstrap();
  }

  // Declared before the world, so it is built first and destroyed last: members go in reverse
  // order, and the guard still stands while the world is torn down.
  Orlimo::LevelTests::StaticStateGuard guard;
  Engine::World world;
  Engine::AssetDatabase* assets = nullptr;
};

TEST_F(DoorContentTest, SettingsHoldFourDistinctMaterialsGreenAndRedAndEveryKind) {
  const DoorSettings& settings = DoorSettings::Instance();
  const MaterialAsset* all[] = {settings.greenDoorMain, settings.greenDoorBackground, settings.redDoorMain,
                                settings.redDoorBackGround};
  // An assertion rather than an expectation, because the loops below dereference these pointers.
  for (const MaterialAsset* m : all) ASSERT_NE(m, nullptr);
  for (const MaterialAsset* green : {settings.greenDoorMain, settings.greenDoorBackground}) {
    EXPECT_GT(green->material()->color().g, green->material()->color().r) << green->Name();
  }
  for (const MaterialAsset* red : {settings.redDoorMain, settings.redDoorBackGround}) {
    EXPECT_GT(red->material()->color().r, red->material()->color().g) << red->Name();
  }
  // The panels are see-through, the frames are not.
  EXPECT_LT(settings.greenDoorBackground->material()->color().a, 1.0f);
  EXPECT_LT(settings.redDoorBackGround->material()->color().a, 1.0f);
  EXPECT_EQ(settings.greenDoorMain->material()->color().a, 1.0f);

  // Stops the test on a wrong count, so indices 0 to 3 below stay inside the list.
  ASSERT_EQ(settings.doors.size(), 4u);
  // The order is part of the check: each cast gives null if another kind stands at that index.
  EXPECT_NE(dynamic_cast<DamageDoorData*>(settings.doors[0]), nullptr);
  EXPECT_NE(dynamic_cast<DistanceDoorData*>(settings.doors[1]), nullptr);
  EXPECT_NE(dynamic_cast<FireRateDoorData*>(settings.doors[2]), nullptr);
  EXPECT_NE(dynamic_cast<MoneyDoorData*>(settings.doors[3]), nullptr);
  for (const DoorData* kind : settings.doors) {
    // Stricter than the reader, which also accepts zero and negative numbers.
    EXPECT_GT(kind->multiplier, 0.0f) << kind->Name();
    EXPECT_GT(kind->additionToGates, 0.0f) << kind->Name();
    EXPECT_FALSE(kind->header.empty()) << kind->Name();
  }
}

TEST_F(DoorContentTest, ShowcasesBuildEveryDoorGateAndProp) {
  auto* doors = assets->Load<Orlimo::LevelLayout>("doors/DoorShowcase");
  auto* props = assets->Load<Orlimo::LevelLayout>("props/PropShowcase");
  Engine::GameObject& doorLevel = doors->Instantiate(world);
  Engine::GameObject& propLevel = props->Instantiate(world);
  // One child per layout entry, so an entry that builds nothing makes the counts differ.
  EXPECT_EQ(doorLevel.transform().childCount(), doors->props.size());
  EXPECT_EQ(propLevel.transform().childCount(), props->props.size());
  world.StepFrames(2);
  EXPECT_EQ(world.log().Count(Engine::LogSeverity::Error), 0u);

  // "<what passing adds> <green|red>" of each door, in the showcase's order.
  std::vector<std::string> looks;
  const DoorSettings& settings = DoorSettings::Instance();
  for (Door* door : world.FindObjectsOfType<Door>()) {
    const DoorVisual& visual = *door->GetComponent<DoorVisual>();
    // Compares material pointers, not colours: the panel must draw with the settings' own green
    // material, and any other counts as red.
    const bool green = visual.fadeBackgroundMesh->sharedMaterial() == settings.greenDoorBackground->material();
    looks.push_back(visual.shownValueTMP->text + (green ? " green" : " red"));
  }
  // The third door pins the boundary: a value of 0 has no sign and is red, since green needs more
  // than 0.
  EXPECT_EQ(looks, (std::vector<std::string>{"-2 red", "+0.1 green", "0 red", "+10 green"}));
}

}  // namespace
}  // namespace Zephlark::Game
