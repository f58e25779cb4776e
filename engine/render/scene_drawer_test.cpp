// The scene drawer reads the world the way the renderer needs it: mesh kinds mapped onto the unit
// meshes at the sizes the engine's renderers promise, colours from the materials, labels, and only
// what is enabled, active and not skipped.

#include "engine/render/scene_drawer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_access.hpp>

#include "engine/core/cube_field.h"
#include "engine/core/world.h"
#include "engine/scene/camera.h"
#include "engine/standins/mesh_renderer.h"
#include "engine/standins/particle_system.h"
#include "engine/standins/text_label_3d.h"

namespace Engine {
namespace {

// The size of each unit mesh the renderer draws (primitive_mesh.h).
glm::vec3 UnitSize(PrimitiveMesh mesh) {
  // The default covers the meshes that fill a 1 x 1 x 1 box, the cylinder among them: its height
  // of 2 comes from MeshAdjust.
  switch (mesh) {
    case PrimitiveMesh::Capsule: return {1.0f, 2.0f, 1.0f};
    case PrimitiveMesh::Plane: return {1.0f, 0.0f, 1.0f};
    case PrimitiveMesh::Coin: return {1.0f, 0.2f, 1.0f};
    default: return glm::vec3(1.0f);
  }
}

// The axis-aligned size of a unit mesh carried through a matrix.
glm::vec3 SizeThrough(const glm::mat4& m, glm::vec3 size) {
  // Each matrix column is where one unit axis ends up; summing their absolute values, weighted by
  // size, gives the box around the turned mesh. A plane of (1, 0, 1) turned a quarter about x
  // comes out as (1, 1, 0).
  glm::vec3 out(0.0f);
  for (int axis = 0; axis < 3; ++axis) out += glm::abs(glm::vec3(m[axis])) * size[axis];
  return out;
}

// Gives each test its own world, drawer and list, so objects made in one test never show up in
// another's counts.
class SceneDrawerTest : public ::testing::Test {
 protected:
  World world;
  SceneDrawer drawer;
  DrawList list;

  // With the seam off, cubes have exactly the size of their transform and can be compared with
  // bounds; tests about the seam set their own gap.
  SceneDrawerTest() { drawer.cubeGap = 1.0f; }

  // The defaults make the camera one that Camera::main finds by its tag; pass tagged = false for a
  // rival that should lose to it.
  Camera& AddCamera(glm::vec3 at, int priority = 0, bool tagged = true) {
    GameObject& go = world.CreateGameObject("camera");
    if (tagged) go.SetTag(Camera::MainCameraTag);
    go.transform().SetPosition(at);
    Camera& camera = go.AddComponent<Camera>();
    camera.priority = priority;
    return camera;
  }
  // Each mesh gets a material of its own, so colours can differ between objects in one test.
  MeshRenderer& AddMesh(MeshKind kind, glm::vec3 at, Color colour = Color::White()) {
    GameObject& go = world.CreateGameObject(ToString(kind));
    go.transform().SetPosition(at);
    return go.AddComponent<MeshRenderer>(kind, std::make_shared<Material>("m", colour));
  }
};

// Compares two separate sources of truth: the size drawn through the model matrix and the bounds
// the renderer reports. A new mesh kind belongs in this list, and in UnitSize if its unit mesh
// does not fill the unit box.
TEST_F(SceneDrawerTest, EachMeshKindIsDrawnAtTheSizeItsRendererPromises) {
  AddCamera({0, 0, -10});
  const MeshKind kinds[] = {MeshKind::Cube, MeshKind::Sphere, MeshKind::Cylinder,
                            MeshKind::Plane, MeshKind::Capsule, MeshKind::Quad,
                            MeshKind::Sack,  MeshKind::Coin,     MeshKind::Pebble};
  for (MeshKind kind : kinds) {
    SCOPED_TRACE(ToString(kind));
    list.Clear();
    MeshRenderer& mesh = AddMesh(kind, {1, 2, 3});
    // Three different factors, so that mixed-up axes cannot pass: the cylinder, 2 tall on its own,
    // must come out 2 x 6 x 4.
    mesh.transform().SetLocalScale({2.0f, 3.0f, 4.0f});
    drawer.Fill(world, list);
    const PrimitiveMesh unit = SceneDrawer::MeshFor(kind);
    ASSERT_EQ(list.Instances(unit).size(), 1u);
    const glm::mat4& model = list.Instances(unit)[0].model;
    const glm::vec3 drawn = SizeThrough(model, UnitSize(unit));
    const glm::vec3 promised = mesh.bounds().size();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(drawn[axis], promised[axis], 1e-4f) << "axis " << axis;
    // Column 3 of the model matrix is its translation, the point where the mesh's centre is drawn.
    EXPECT_NEAR(glm::distance(glm::vec3(model[3]), mesh.bounds().center), 0.0f, 1e-4f);
    // Needed before the next round: plane and quad both land in the Plane instances, so a plane
    // left alive would make the quad's count 2.
    world.DestroyImmediate(&mesh.gameObject());
  }
}

// Size alone cannot tell a quad facing -z from one facing +z, so the direction has its own test.
TEST_F(SceneDrawerTest, QuadFacesMinusZAsItsRendererSays) {
  AddCamera({0, 0, -10});
  AddMesh(MeshKind::Quad, {0, 0, 0});
  drawer.Fill(world, list);
  ASSERT_EQ(list.Instances(PrimitiveMesh::Plane).size(), 1u);
  // The unit plane faces +y; the model matrix carries that normal.
  const glm::vec3 normal = glm::normalize(glm::vec3(list.Instances(PrimitiveMesh::Plane)[0].model * glm::vec4(0, 1, 0, 0)));
  EXPECT_NEAR(normal.z, -1.0f, 1e-5f);
}

TEST_F(SceneDrawerTest, ColoursComeFromTheMaterialAndOnlyEnabledActiveRenderersAreDrawn) {
  AddCamera({0, 0, -10});
  AddMesh(MeshKind::Sphere, {0, 0, 0}, {1.0f, 0.2f, 0.1f, 1.0f});
  // This sphere and the next are ruled out in two different ways, one by its component and one by
  // its object; neither may reach the list.
  AddMesh(MeshKind::Sphere, {1, 0, 0}).SetEnabled(false);
  AddMesh(MeshKind::Sphere, {2, 0, 0}).gameObject().SetActive(false);
  MeshRenderer& plain = AddMesh(MeshKind::Sphere, {3, 0, 0});
  // A renderer without a material is still drawn, in the white that Fill starts from.
  plain.SetSharedMaterial(nullptr);

  SceneDrawStats stats = drawer.Fill(world, list);
  ASSERT_EQ(list.Instances(PrimitiveMesh::Sphere).size(), 2u);
  EXPECT_EQ(stats.instances, 2u);
  std::vector<glm::vec4> colours;
  for (const DrawInstance& i : list.Instances(PrimitiveMesh::Sphere)) colours.push_back(i.color);
  // Searched by value, so the test does not depend on the order in which the registry lists the
  // renderers.
  EXPECT_NE(std::find(colours.begin(), colours.end(), glm::vec4(1.0f, 0.2f, 0.1f, 1.0f)), colours.end());
  EXPECT_NE(std::find(colours.begin(), colours.end(), glm::vec4(1.0f)), colours.end()) << "no material: white";
  // Guards the HasColor check in Fill along with the colours themselves.
  EXPECT_EQ(world.log().Count(LogSeverity::Warning), 0u) << "reading colours warns about nothing";
}

TEST_F(SceneDrawerTest, SkipFilterLeavesOutWhatTheGameKnowsIsHidden) {
  AddCamera({0, 0, -10});
  for (int i = 0; i < 6; ++i) AddMesh(MeshKind::Cube, {0, -static_cast<float>(i), 0});
  // The cubes stand at y = 0, -1, ... -5; those at -2 to -5 lie below -1.5, so four are skipped
  // and two drawn.
  drawer.SetSkipFilter([](const MeshRenderer& r) { return r.transform().position().y < -1.5f; });
  SceneDrawStats stats = drawer.Fill(world, list);
  EXPECT_EQ(list.Instances(PrimitiveMesh::Cube).size(), 2u);
  EXPECT_EQ(stats.skipped, 4u);
}

TEST_F(SceneDrawerTest, CubesShowASeamWhenAGapIsSet) {
  AddCamera({0, 0, -10});
  AddMesh(MeshKind::Cube, {0, 0, 0});
  drawer.cubeGap = 0.9f;
  drawer.Fill(world, list);
  EXPECT_NEAR(SizeThrough(list.Instances(PrimitiveMesh::Cube)[0].model, glm::vec3(1.0f)).x, 0.9f, 1e-5f);
}

// A field of cubes with no objects behind them: a row of `count` cubes along x.
class RowOfCubes final : public CubeField {
 public:
  // Has no game object or renderer, so its cubes can reach the list only through the field
  // registry.
  explicit RowOfCubes(int count) : _count(count) {}
  void DrawCubes(CubeSink& sink) const override {
    // The y, z, edge and colour are fixed values that the test below looks for; change them in
    // both places.
    for (int i = 0; i < _count; ++i) sink.Add({static_cast<float>(i), -0.2f, 3.0f}, 0.5f, {0.2f, 0.4f, 0.6f, 1.0f});
  }

 private:
  int _count;
};

// The world's cube fields are drawn as the renderers' cubes are: same seam, their own colours,
// beside the renderers, and not once they leave the registry.
TEST_F(SceneDrawerTest, CubeFieldsAreDrawnAsCubesWithTheSeam) {
  AddCamera({0, 0, -10});
  AddMesh(MeshKind::Cube, {0, 5, 0});
  RowOfCubes row(3), more(2);
  auto& fields = world.Service<CubeFieldRegistry>();
  fields.Add(row);
  fields.Add(more);
  // Adding the same field twice must not draw it twice: the total is 3 + 2 = 5 cubes, not 8.
  fields.Add(row);  // listed once
  drawer.cubeGap = 0.9f;
  SceneDrawStats stats = drawer.Fill(world, list);
  EXPECT_EQ(stats.fieldCubes, 5u);
  // The five field cubes plus the one cube that has a renderer.
  EXPECT_EQ(stats.instances, 6u);
  const auto cubes = list.Instances(PrimitiveMesh::Cube);
  ASSERT_EQ(cubes.size(), 6u);
  size_t fromFields = 0;
  for (const DrawInstance& cube : cubes) {
    // The renderer's cube is white, so colour is enough to pick out the field cubes in the shared
    // list.
    if (cube.color != glm::vec4(0.2f, 0.4f, 0.6f, 1.0f)) continue;
    ++fromFields;
    // An edge of 0.5 times the gap of 0.9.
    EXPECT_NEAR(SizeThrough(cube.model, glm::vec3(1.0f)).x, 0.45f, 1e-5f);
    EXPECT_FLOAT_EQ(cube.model[3].y, -0.2f);
    EXPECT_FLOAT_EQ(cube.model[3].z, 3.0f);
  }
  EXPECT_EQ(fromFields, 5u);

  // Leaves the field of two; with the renderer's cube the list then holds three.
  fields.Remove(row);
  EXPECT_EQ(drawer.Fill(world, list).fieldCubes, 2u);
  EXPECT_EQ(list.Instances(PrimitiveMesh::Cube).size(), 3u);
}

TEST_F(SceneDrawerTest, TheMainCameraGivesViewProjectionAndSky) {
  // Has the higher priority but no tag, so the test fails if priority is weighed before the tag.
  Camera& backdrop = AddCamera({0, 50, 0}, 10, false);
  backdrop.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
  Camera& main = AddCamera({0, 2, -10}, 0, true);
  // The alpha of 0 is deliberate input: the render camera must still get a sky with alpha 1.
  main.backgroundColor = {0.5f, 0.7f, 0.9f, 0.0f};
  // Lies between the drawer's default fogStart of 30 and fogEnd of 80, so only the end of the fog
  // is cut back.
  main.farClipPlane = 50.0f;
  drawer.Fill(world, list);
  EXPECT_EQ(list.camera.view, main.viewMatrix()) << "the tagged camera wins over a higher untagged one";
  EXPECT_EQ(list.camera.projection, main.projectionMatrix());
  EXPECT_EQ(list.camera.clearColor, glm::vec4(0.5f, 0.7f, 0.9f, 1.0f)) << "the sky is opaque";
  EXPECT_FLOAT_EQ(list.camera.fogStart, drawer.fogStart);
  EXPECT_FLOAT_EQ(list.camera.fogEnd, 50.0f) << "no fog past the far plane";
}

// The mesh is there to be drawn, so an empty list shows that Fill returned before reaching the
// renderers.
TEST_F(SceneDrawerTest, WithoutACameraNothingIsDrawn) {
  AddMesh(MeshKind::Cube, {0, 0, 0});
  SceneDrawStats stats = drawer.Fill(world, list);
  EXPECT_FALSE(stats.hasCamera);
  EXPECT_EQ(list.InstanceCount(), 0u);
}

TEST_F(SceneDrawerTest, LabelsCarryTextColourAndWorldHeight) {
  AddCamera({0, 0, -10});
  GameObject& go = world.CreateGameObject("door value");
  go.transform().SetPosition({0, 3, 5});
  // Doubles the label's fontSize of 1.5, hence the expected world height of 3.
  go.transform().SetLocalScale(glm::vec3(2.0f));
  TextLabel3D& label = go.AddComponent<TextLabel3D>("+25");
  label.color = {1.0f, 0.9f, 0.2f, 1.0f};
  label.fontSize = 1.5f;
  // Has text of length zero, the case Fill passes over; the list must hold the other label alone.
  world.CreateGameObject("empty").AddComponent<TextLabel3D>("");

  drawer.Fill(world, list);
  ASSERT_EQ(list.Labels().size(), 1u) << "empty labels are not drawn";
  const DrawLabel& drawn = list.Labels()[0];
  EXPECT_EQ(drawn.Text(), "+25");
  EXPECT_EQ(drawn.position, glm::vec3(0, 3, 5));
  EXPECT_EQ(drawn.color, glm::vec4(1.0f, 0.9f, 0.2f, 1.0f));
  EXPECT_FLOAT_EQ(drawn.worldHeight, 3.0f) << "font size times the object's scale";
}

// A playing particle system's sparks leave its origin upwards, fall, shrink and die after their
// lifetime; the same moment draws them in the same places; a stopped one draws none.
TEST_F(SceneDrawerTest, PlayingParticleSystemsDrawSparksThatFlyShrinkAndDie) {
  AddCamera({0, 0, -10});
  // Fixes the step so the test does not hang on real time: 25 frames of 0.02 s make 0.5 s.
  world.SetManualFrameTime(0.02f);
  GameObject& go = world.CreateGameObject("debris");
  go.transform().SetPosition({1.0f, 0.0f, 5.0f});
  ParticleSystem& debris = go.AddComponent<ParticleSystem>();
  debris.loop = true;
  debris.duration = 1.0f;
  debris.emissionCount = 20;  // one every 0.05 s
  debris.lifetime = 0.3f;
  debris.startColor = {0.9f, 0.2f, 0.6f, 1.0f};
  world.StepFrames(25);  // half a second in: the sparks of the last 0.3 s live

  SceneDrawStats stats = drawer.Fill(world, list);
  const auto sparks = list.Instances(PrimitiveMesh::Cube);
  ASSERT_EQ(stats.particles, sparks.size());
  // A spark every 0.05 s over a lifetime of 0.3 s gives about six alive; one either way allows for
  // rounding at the moments of birth and death.
  EXPECT_GE(sparks.size(), 5u);
  EXPECT_LE(sparks.size(), 7u) << "only those younger than their lifetime";
  for (const DrawInstance& spark : sparks) {
    EXPECT_EQ(spark.color, glm::vec4(0.9f, 0.2f, 0.6f, 1.0f));
    const float size = SizeThrough(spark.model, glm::vec3(1.0f)).x;
    EXPECT_GT(size, 0.0f);
    // Equality is allowed because a spark of age 0 still has its full startSize.
    EXPECT_LE(size, debris.startSize);
    const glm::vec3 at(spark.model[3]);
    // The z part of a spark's direction is never above -0.4, so it can only stay at the origin's z
    // of 5, at age 0, or move below it.
    EXPECT_LE(at.z, 5.0f) << "debris flies back from the ball";
    EXPECT_LT(glm::distance(at, glm::vec3(1.0f, 0.0f, 5.0f)), debris.speed * 1.4f * debris.lifetime + 0.5f);
  }
  // Copied because the next Fill clears the list these instances were read from.
  const std::vector<DrawInstance> first(sparks.begin(), sparks.end());
  // No frame is stepped in between, so the system's time and play count are unchanged and the
  // matrices must match exactly.
  drawer.Fill(world, list);
  ASSERT_EQ(list.Instances(PrimitiveMesh::Cube).size(), first.size());
  EXPECT_EQ(list.Instances(PrimitiveMesh::Cube)[0].model, first[0].model) << "a spark keeps its path";

  debris.round = true;
  drawer.Fill(world, list);
  // Only the mesh changes with round; the clock has not moved, so the number of sparks is the
  // same.
  EXPECT_EQ(list.Instances(PrimitiveMesh::Pebble).size(), first.size()) << "round sparks are little balls";

  debris.Stop();
  stats = drawer.Fill(world, list);
  // Sparks still within their lifetime vanish too, since AddParticles passes over a system that is
  // not playing.
  EXPECT_EQ(stats.particles, 0u);
}

}  // namespace
}  // namespace Engine
