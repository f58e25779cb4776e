/*
 * Checks layer names, masks and the collision matrix. The static LayerMask calls take no world, so
 * the tests that look up names first create one, which becomes the current world they read. Names
 * are set through that world's PhysicsLayers and then read back through LayerMask.
 */
#include "engine/physics/layer_mask.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/physics_layers.h"

namespace Engine {
namespace {

TEST(LayerMask, BuiltInNamesAndGameNamesResolveInTheCurrentWorld) {
  World world;
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::LayerToName(4), "Water");
  // Looked up before the name is given below, so that the later result of 8 is known to come from
  // SetLayerName.
  EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");

  auto& layers = world.Service<PhysicsLayers>();
  EXPECT_TRUE(layers.SetLayerName(8, "Player"));
  EXPECT_TRUE(layers.SetLayerName(9, "Ground"));
  EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
  EXPECT_EQ(LayerMask::GetMask("Player", "Ground").value, (1u << 8) | (1u << 9));
  EXPECT_EQ(LayerMask::GetMask({"Default", "Water"}).value, 0b10001u);
}

TEST(LayerMask, UnknownNamesAndRefusedRenamesAreReported) {
  World world;
  auto& layers = world.Service<PhysicsLayers>();
  // The unknown name is skipped without spoiling the rest: the bit of "Default", layer 0, remains.
  EXPECT_EQ(LayerMask::GetMask("Player", "Default").value, 1u);
  EXPECT_TRUE(world.log().Contains(LogSeverity::Warning, "no layer is named 'Player'"));
  EXPECT_FALSE(layers.SetLayerName(0, "Floor"));   // built in
  EXPECT_FALSE(layers.SetLayerName(12, "Water"));  // taken by layer 4
  EXPECT_FALSE(layers.SetLayerName(40, "Far"));
  // One warning for each of the three refusals above; the accepted calls come after this count.
  EXPECT_EQ(world.log().Count(LogSeverity::Warning, "SetLayerName"), 3u);
  EXPECT_EQ(layers.LayerToName(0), "Default");
  EXPECT_TRUE(layers.SetLayerName(12, "Coins"));
  EXPECT_TRUE(layers.SetLayerName(12, ""));  // cleared
  EXPECT_EQ(LayerMask::NameToLayer("Coins"), -1);
}

TEST(LayerMask, NamesBelongToTheirWorld) {
  {
    World first;
    first.Service<PhysicsLayers>().SetLayerName(8, "Player");
  }
  // Created after the first world has ended, so a name kept outside the world would still be found
  // here.
  World second;
  EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
}

TEST(LayerMask, TheCollisionMatrixIsSymmetricAndCountsItsChanges) {
  World world;
  auto& layers = world.Service<PhysicsLayers>();
  const uint64_t before = layers.matrixVersion();
  layers.IgnoreLayerCollision(3, 7);
  EXPECT_TRUE(layers.GetIgnoreLayerCollision(7, 3));
  // A fresh matrix has all bits set, so only the other layer's bit is missing from each row.
  EXPECT_EQ(layers.CollisionMask(3), ~(1u << 7));
  EXPECT_EQ(layers.CollisionMask(7), ~(1u << 3));
  EXPECT_GT(layers.matrixVersion(), before);
  const uint64_t changed = layers.matrixVersion();
  // The same pair in the other order finds both bits already cleared, so the version must stay
  // put.
  layers.IgnoreLayerCollision(7, 3);  // no change
  EXPECT_EQ(layers.matrixVersion(), changed);
  layers.IgnoreLayerCollision(3, 7, false);
  EXPECT_EQ(layers.CollisionMask(3), LayerMask::AllLayers);
  // A layer can ignore itself; both sides of the pair are then the same bit.
  layers.IgnoreLayerCollision(6, 6);
  EXPECT_FALSE((layers.CollisionMask(6) >> 6) & 1u);
}

TEST(LayerMask, MaskHelpers) {
  constexpr LayerMask mask = LayerMask::Of(3) | LayerMask::Of(5);
  static_assert(mask.Contains(3) && mask.Contains(5) && !mask.Contains(4));
  // Of(40) is an empty mask, and Contains also turns down a layer outside 0..31 before shifting.
  static_assert(!LayerMask::Of(40).Contains(40));
  static_assert(!LayerMask(LayerMask::DefaultRaycastLayers).Contains(2));
  static_assert((~mask).Contains(4));
}

}  // namespace
}  // namespace Engine
