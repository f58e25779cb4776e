/*
 * Checks renderers, materials, bounds and the draw registry together in a real world, without
 * drawing. Mesh renderers are made on new game objects and then changed through their public
 * calls; the tests compare the material pointers, the world boxes and the registry's lists that
 * result. The last test needs no world and casts rays at a plain box.
 */
#include "engine/standins/mesh_renderer.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/standins/renderer_registry.h"
#include "engine/standins/text_label_3d.h"

namespace Engine {
namespace {

class RendererTest : public ::testing::Test {
 protected:
  World world;
  // A new game object per call gives the renderer its own transform, and adding the component is
  // enough to list it in the registry.
  MeshRenderer& Make(const char* name, std::shared_ptr<Material> material, MeshKind kind = MeshKind::Cube) {
    return world.CreateGameObject(name).AddComponent<MeshRenderer>(kind, std::move(material));
  }
  // The search is by address because the registry promises no order, so an index would not be a
  // stable thing to test.
  bool Listed(const Renderer& r) {
    const auto& list = world.Service<RendererRegistry>().renderers();
    return std::find(list.begin(), list.end(), &r) != list.end();
  }
};

TEST_F(RendererTest, OwnMaterialIsCopiedOnceAndLeavesTheSharedOneAlone) {
  auto shared = std::make_shared<Material>("Cube", Color(0.5f, 0.5f, 0.5f));
  MeshRenderer& a = Make("a", shared);
  MeshRenderer& b = Make("b", shared);
  const Color red{1, 0, 0, 1};

  a.material().SetColor(Material::BaseColorName, red);
  EXPECT_TRUE(a.hasOwnMaterial());
  EXPECT_NE(a.sharedMaterial(), shared);
  EXPECT_EQ(a.sharedMaterial()->color(), red);
  EXPECT_EQ(a.sharedMaterial()->name, "Cube (Instance)");
  EXPECT_EQ(shared->color(), Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(b.sharedMaterial()->color(), Color(0.5f, 0.5f, 0.5f));
  EXPECT_FALSE(b.hasOwnMaterial());

  Material* own = &a.material();
  EXPECT_EQ(&a.material(), own) << "the copy is made on the first call only";
  // Blackening the shared material after the copy was made shows that the copy is separate: it
  // stays red.
  shared->SetColor(Color::Black());
  EXPECT_EQ(a.material().color(), red) << "the copy no longer follows the shared material";

  // Going back to the shared material drops the red copy; reading black proves that the renderer
  // points at the very object changed above.
  a.SetSharedMaterial(shared);
  EXPECT_FALSE(a.hasOwnMaterial());
  EXPECT_EQ(a.sharedMaterial()->color(), Color::Black());
}

TEST_F(RendererTest, ARendererWithoutMaterialGetsAWhiteOwnOne) {
  MeshRenderer& r = Make("r", nullptr);
  EXPECT_EQ(r.sharedMaterial(), nullptr);
  EXPECT_EQ(r.material().color(), Color::White());
}

TEST_F(RendererTest, TextureOffsetsScrollAndMissingPropertiesAreReported) {
  Material belt("Belt");
  // A conveyor reads "_BaseMap" and writes it back moved.
  for (int frame = 0; frame < 3; ++frame) {
    // The read goes by BaseMapName and the write by BaseMap, so both must reach the same offset.
    // It runs 0, -0.5, -1, -1.5 and is not wrapped into 0 to 1.
    glm::vec2 offset = belt.GetTextureOffset(Material::BaseMapName);
    belt.SetTextureOffset(Material::BaseMap, offset - glm::vec2(0.5f, 0.0f));
  }
  EXPECT_EQ(belt.GetTextureOffset(Material::BaseMap), glm::vec2(-1.5f, 0.0f));

  // Reading a missing colour gives a clear one and a warning, and does not fail; setting it
  // afterwards creates the property.
  EXPECT_FALSE(belt.HasColor(Material::PropertyToID("_EmissionColor")));
  EXPECT_EQ(belt.GetColor("_EmissionColor"), Color::Clear());
  EXPECT_TRUE(world.log().Contains(LogSeverity::Warning, "has no colour property"));
  belt.SetColor("_EmissionColor", Color::White());
  EXPECT_EQ(belt.GetColor("_EmissionColor"), Color::White());
}

TEST_F(RendererTest, BoundsFollowTheMeshAndTheTransform) {
  struct Case {
    MeshKind kind;
    glm::vec3 size;  // at scale (2, 1, 3)
  };
  // Sizes are the mesh's own extents times the scale (2, 1, 3). A cylinder or capsule is 2 high,
  // so y is 1 * 2 = 2; a plane is 10 by 10 and flat in y, giving 20 and 30; a quad is flat in z.
  for (const Case& c : {Case{MeshKind::Cube, {2, 1, 3}}, Case{MeshKind::Sphere, {2, 1, 3}}, Case{MeshKind::Cylinder, {2, 2, 3}},
                        Case{MeshKind::Capsule, {2, 2, 3}}, Case{MeshKind::Plane, {20, 0, 30}}, Case{MeshKind::Quad, {2, 1, 0}}}) {
    SCOPED_TRACE(ToString(c.kind));
    MeshRenderer& r = Make("r", nullptr, c.kind);
    r.transform().SetPosition({1, 2, 3});
    r.transform().SetLocalScale({2, 1, 3});
    Bounds b = r.bounds();
    EXPECT_EQ(b.center, glm::vec3(1, 2, 3));
    EXPECT_NEAR(b.size().x, c.size.x, 1e-5);
    EXPECT_NEAR(b.size().y, c.size.y, 1e-5);
    EXPECT_NEAR(b.size().z, c.size.z, 1e-5);
  }
  // A quarter turn about y swaps the x and z extents.
  MeshRenderer& turned = Make("turned", nullptr);
  turned.transform().SetLocalScale({4, 1, 1});
  turned.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  EXPECT_NEAR(turned.bounds().size().x, 1.0f, 1e-5);
  EXPECT_NEAR(turned.bounds().size().z, 4.0f, 1e-5);
}

TEST_F(RendererTest, TheRegistryListsExactlyTheEnabledRenderersAndLabels) {
  MeshRenderer& a = Make("a", nullptr);
  MeshRenderer& b = Make("b", nullptr);
  MeshRenderer& c = Make("c", nullptr);
  auto& label = world.CreateGameObject("label").AddComponent<TextLabel3D>("x 2");
  EXPECT_EQ(world.Service<RendererRegistry>().renderers().size(), 3u);
  EXPECT_EQ(world.Service<RendererRegistry>().labels().size(), 1u);

  // The slots start as a, b, c. Removing a moves c into slot 0 and leaves c, b; removing b then
  // drops the last entry. An entry moved without updating its slot would break the removal of c
  // further down.
  a.gameObject().SetActive(false);  // the first entry leaves; the last fills its place
  b.SetEnabled(false);
  EXPECT_FALSE(Listed(a));
  EXPECT_FALSE(Listed(b));
  EXPECT_TRUE(Listed(c));
  a.gameObject().SetActive(true);
  EXPECT_TRUE(Listed(a));
  // Destroying the object must also take its renderer off the list, or a dangling pointer would
  // stay in it; a is then the one entry left.
  world.DestroyImmediate(&c.gameObject());
  EXPECT_EQ(world.Service<RendererRegistry>().renderers().size(), 1u);
  EXPECT_TRUE(Listed(a));
  label.SetEnabled(false);
  EXPECT_TRUE(world.Service<RendererRegistry>().labels().empty());
}

TEST(BoundsTest, RayHitsGiveTheEntryDistance) {
  // The box is centred at z = 5 and 2 deep, so it spans z from 4 to 6 and the ray from the origin
  // enters at 4. In x it spans -1 to 1, which is why the ray at 1.5 misses.
  Bounds box({0, 0, 5}, {2, 2, 2});
  float d = -1;
  EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 0}, {0, 0, 1}), &d));
  EXPECT_FLOAT_EQ(d, 4.0f);
  EXPECT_FALSE(box.IntersectRay(Ray({0, 0, 0}, {0, 0, -1})));
  EXPECT_FALSE(box.IntersectRay(Ray({1.5f, 0, 0}, {0, 0, 1})));  // parallel, outside the slab
  EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 5}, {1, 0, 0}), &d));
  EXPECT_FLOAT_EQ(d, 0.0f);  // starts inside
}

}  // namespace
}  // namespace Engine
