#include "engine/render/renderer.h"

#include <algorithm>
#include <filesystem>

#include <glm/ext/matrix_transform.hpp>
#include <stb_image.h>

#include "engine/render/render_test_support.h"
#include "engine/render/ui_drawer.h"

namespace Engine {
namespace {

using RendererTest = GlTest;

TEST_F(RendererTest, DrawsEachMeshInItsColourWhereTheCameraProjectsIt) {
  DrawList list;
  list.camera = Camera({0, 0, 10}, {0, 0, 0});
  struct Placed {
    PrimitiveMesh mesh;
    glm::vec3 at;
    glm::vec4 colour;
    int channel;  // the one that must dominate
  };
  // The five meshes must not overlap on screen, or a sample could hit the wrong one. The cube's
  // inner edge is at x = -1.5 + 0.75 = -0.75, while the plane added below reaches only to -0.5.
  const Placed placed[] = {
      {PrimitiveMesh::Cube, {-1.5f, 2.5f, 0}, {1.0f, 0.1f, 0.1f, 1}, 0},
      {PrimitiveMesh::Sphere, {1.5f, 2.5f, 0}, {0.1f, 1.0f, 0.1f, 1}, 1},
      {PrimitiveMesh::Cylinder, {-1.5f, -2.5f, 0}, {0.1f, 0.1f, 1.0f, 1}, 2},
      {PrimitiveMesh::Capsule, {1.5f, -2.5f, 0}, {1.0f, 0.1f, 0.1f, 1}, 0},
  };
  for (const Placed& p : placed) list.AddBox(p.mesh, p.at, glm::vec3(1.5f), p.colour);
  // A plane tilted to face the camera.
  glm::mat4 plane = glm::translate(glm::mat4(1.0f), {0, 0, -1});
  // The unit plane's normal is +y. A turn of +90 degrees about x carries it to +z, towards the
  // camera at z = 10.
  plane = glm::rotate(plane, glm::radians(90.0f), {1, 0, 0});
  list.Add(PrimitiveMesh::Plane, glm::scale(plane, glm::vec3(1.0f)), {0.1f, 1.0f, 0.1f, 1});

  RenderStats stats = renderer->Draw(list, Size());
  EXPECT_EQ(stats.submitted, 5u);
  EXPECT_EQ(stats.drawn, 5u);
  EXPECT_EQ(stats.drawCalls, 5u) << "one instanced call per mesh";
  // GL keeps an error flag until it is asked for, so this also catches an error raised by an
  // earlier call in the draw.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  PixelImage image = Read();
  for (const Placed& p : placed) {
    // The centre lies inside the mesh, but the line of sight to it crosses the front surface at
    // the same pixel, so the sample shows the lit surface.
    auto at = ProjectToPixels(list.camera, p.at, Size());
    ASSERT_TRUE(at);
    glm::ivec3 c = Rgb(image, *at);
    SCOPED_TRACE(ToString(p.mesh));
    for (int other = 0; other < 3; ++other) {
      if (other != p.channel) {
        // The margin of 60 out of 255 tells the colour channels apart without fixing exact shades.
        EXPECT_GT(c[p.channel], c[other] + 60) << c.x << "," << c.y << "," << c.z;
      }
    }
    EXPECT_GT(c[p.channel], 100) << "lit, not black";
  }
  auto planeAt = ProjectToPixels(list.camera, {0, 0, -1}, Size());
  EXPECT_GT(Rgb(image, *planeAt).y, Rgb(image, *planeAt).x + 60) << "the plane faces +y, turned to the camera";
  EXPECT_TRUE(Near(Rgb(image, 2, 2), Rgb255(list.camera.clearColor))) << "sky in the corner";
}

// Flat shading: the three faces of a cube seen from a corner each take one shade, the top (facing
// the default sun) brightest.
TEST_F(RendererTest, CubeFacesAreFlatAndShadedByTheLight) {
  DrawList list;
  list.camera = Camera({3, 3.5f, -4}, {0, 0, 0});
  list.AddBox(PrimitiveMesh::Cube, {0, 0, 0}, glm::vec3(2.0f), {0.9f, 0.9f, 0.9f, 1});
  renderer->Draw(list, Size());
  PixelImage image = Read();
  auto shade = [&](glm::vec3 p) { return Rgb(image, *ProjectToPixels(list.camera, p, Size())); };
  glm::ivec3 top = shade({0, 1, 0}), topOther = shade({0.4f, 1, 0.4f});
  glm::ivec3 front = shade({0, 0, -1}), frontOther = shade({-0.5f, 0.4f, -1});
  glm::ivec3 side = shade({1, 0, 0}), sideOther = shade({1, -0.4f, -0.5f});
  EXPECT_TRUE(Near(top, topOther, 1));
  EXPECT_TRUE(Near(front, frontOther, 1));
  EXPECT_TRUE(Near(side, sideOther, 1));
  EXPECT_GT(Luma(top), Luma(front) + 20);
  EXPECT_GT(Luma(front), Luma(side) + 10);
  EXPECT_GT(Luma(side), 80) << "the ambient keeps faces away from the sun readable";
}

// The engine's cameras look down +z: their view mirrors the world. The outsides of the meshes
// must still be what is drawn (not the insides of their far faces), lit as with a plain view.
TEST_F(RendererTest, AMirroringViewStillShowsTheOutsides) {
  DrawList list;
  list.camera = Camera({0.5f, 5, -3}, {0, 0, 0});
  list.AddBox(PrimitiveMesh::Cube, {0, 0, 0}, glm::vec3(2.0f), {0.9f, 0.9f, 0.9f, 1});
  list.AddBox(PrimitiveMesh::Sphere, {2.5f, 0, 0}, glm::vec3(2.0f), {0.9f, 0.9f, 0.9f, 1});
  auto shadeOf = [&](glm::vec3 p) {
    renderer->Draw(list, Size());
    return Rgb(Read(), *ProjectToPixels(list.camera, p, Size()));
  };
  // Points on the plane z = 0, which the mirrored camera below maps onto themselves.
  const glm::vec3 cubeTop{0, 1, 0}, sphereTop{2.5f, 1, 0};
  const glm::ivec3 top = shadeOf(cubeTop), sphere = shadeOf(sphereTop);
  EXPECT_GT(Luma(top), 150) << "the top faces the sun";
  const RenderCamera plain = list.camera;
  const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), {1, 1, -1});
  // The world seen in a mirror: the scene is symmetric about z = 0 where it is sampled.
  list.camera.view = plain.view * mirror;
  EXPECT_TRUE(Near(shadeOf(cubeTop), top, 3)) << "the cube's top, not the inside of its bottom";
  EXPECT_TRUE(Near(shadeOf(sphereTop), sphere, 3));
  // A view that mirrors and a projection that mirrors back: the plain picture.
  list.camera.view = mirror * plain.view;
  list.camera.projection = plain.projection * mirror;
  EXPECT_TRUE(Near(shadeOf(cubeTop), top, 3));
  EXPECT_TRUE(Near(shadeOf(sphereTop), sphere, 3));
}

// The sun's shadow map: a box over a floor throws its shadow where the sun puts it, and the
// floor elsewhere stays lit; with no shadow radius nothing is shadowed.
TEST_F(RendererTest, ABoxThrowsItsShadowOnTheFloorBelow) {
  DrawList list;
  list.camera = Camera({0, 8, -8}, {0, 0, 0});
  list.light.direction = {0, -1, 0};  // straight down: the shadow lies right under the box
  list.AddBox(PrimitiveMesh::Plane, {0, 0, 0}, {20, 1, 20}, {0.9f, 0.9f, 0.9f, 1});
  list.AddBox(PrimitiveMesh::Cube, {-2, 1.5f, 0}, glm::vec3(1.0f), {0.9f, 0.2f, 0.2f, 1});
  // A point on the floor under the box but not hidden by it from the camera, and one in the open.
  const glm::vec3 under{-2, 0, 0.4f}, open{2, 0, 0.4f};
  RenderStats stats = renderer->Draw(list, Size());
  EXPECT_EQ(stats.shadowCasters, 1u) << "the floor takes shadows and throws none";
  EXPECT_EQ(stats.shadowDrawCalls, 1u);
  PixelImage shadowed = Read();
  const int inShadow = Luma(Rgb(shadowed, *ProjectToPixels(list.camera, under, Size())));
  const int inSun = Luma(Rgb(shadowed, *ProjectToPixels(list.camera, open, Size())));
  EXPECT_LT(inShadow, inSun - 40) << "a shadow under the box";
  EXPECT_GT(inShadow, 60) << "the sky's ambient still lights the shadow";

  list.light.shadowRadius = 0.0f;
  stats = renderer->Draw(list, Size());
  EXPECT_EQ(stats.shadowCasters, 0u);
  PixelImage plain = Read();
  EXPECT_NEAR(Luma(Rgb(plain, *ProjectToPixels(list.camera, under, Size()))), inSun, 2) << "no shadow map: no shadow";
}

// Drawn through the multisampled framebuffer the picture is the same away from the edges, and the
// edges gain the in-between shades that make them smooth.
TEST_F(RendererTest, MultisamplingSmoothsEdgesAndKeepsThePicture) {
  DrawList list;
  list.camera = Camera({0, 3, -6}, {0, 0, 0});
  for (int i = 0; i < 5; ++i) {
    list.AddBox(i % 2 ? PrimitiveMesh::Sphere : PrimitiveMesh::Cube, {i * 1.3f - 2.6f, 0, 0}, glm::vec3(1.0f),
                {0.2f + 0.15f * i, 0.9f - 0.15f * i, 0.4f, 1});
  }
  RenderStats plain = renderer->Draw(list, Size(), 0);
  EXPECT_EQ(plain.samples, 1);
  PixelImage sharp = Read();
  RenderStats smooth = renderer->Draw(list, Size(), 4);
  ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  PixelImage soft = Read();
  if (smooth.samples == 1) GTEST_SKIP() << "no multisampled framebuffer here";
  EXPECT_EQ(smooth.samples, 4);
  EXPECT_GT(DistinctColours(sharp), 20u) << "a frame of lit meshes, not a blank one";
  EXPECT_GT(DistinctColours(soft), DistinctColours(sharp) + 20) << "blended edges";
  for (int i = 0; i < 5; ++i) {
    const glm::vec2 at = *ProjectToPixels(list.camera, {i * 1.3f - 2.6f, 0, -0.5f}, Size());
    EXPECT_TRUE(Near(Rgb(soft, at), Rgb(sharp, at), 3)) << "mesh " << i;
  }
  EXPECT_TRUE(Near(Rgb(soft, 2, 2), Rgb(sharp, 2, 2), 1)) << "the sky";
}

TEST_F(RendererTest, CullsWhatTheCameraCannotSee) {
  DrawList list;
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 10; ++y) list.AddBox(PrimitiveMesh::Cube, {x - 4.5f, y - 4.5f, -20}, glm::vec3(0.8f), {1, 0.5f, 0, 1});
  }
  list.camera = Camera({0, 0, 0}, {0, 0, -1});
  RenderStats ahead = renderer->Draw(list, Size());
  EXPECT_EQ(ahead.submitted, 100u);
  EXPECT_EQ(ahead.drawn, 100u);

  list.camera = Camera({0, 0, 0}, {-0.3f, 0, -1}, 40.0f);  // looking off to the left: a few columns
  RenderStats aside = renderer->Draw(list, Size());
  EXPECT_GT(aside.drawn, 0u);
  EXPECT_LT(aside.drawn, 100u);

  list.camera = Camera({0, 0, 0}, {0, 0, 1});  // looking away
  RenderStats away = renderer->Draw(list, Size());
  EXPECT_EQ(away.submitted, 100u);
  EXPECT_EQ(away.drawn, 0u);
  EXPECT_EQ(away.drawCalls, 0u);
  // Only sky: one colour along every row, the horizon's at the bottom, bluer towards the top.
  PixelImage sky = Read();
  for (int y = 0; y < sky.height; y += 8) {
    for (int x = 1; x < sky.width; ++x) ASSERT_EQ(Rgb(sky, x, y), Rgb(sky, 0, y)) << "row " << y << " column " << x;
  }
  EXPECT_TRUE(Near(Rgb(sky, 0, 0), Rgb255(list.camera.clearColor)));
  EXPECT_TRUE(Near(Rgb(sky, 0, sky.height - 1), Rgb255(list.camera.zenithColor), 6)) << "the zenith's colour at the top";
}

TEST_F(RendererTest, CullsWhatTheFogHasSwallowed) {
  DrawList list;
  list.AddBox(PrimitiveMesh::Cube, {0, 0, -10}, glm::vec3(1.0f), {1, 0, 0, 1});
  list.AddBox(PrimitiveMesh::Cube, {0, 0, -50}, glm::vec3(1.0f), {1, 0, 0, 1});
  list.AddLabel({0, 2, -50}, "far", {1, 1, 1, 1});
  list.camera = Camera({0, 0, 0}, {0, 0, -1});
  // Both cubes pass before the fog is set, so the later drop to one is due to the fog alone. The
  // far cube stands behind the near one on screen, which is why the count is checked and not a
  // pixel.
  EXPECT_EQ(renderer->Draw(list, Size()).drawn, 2u);
  list.camera.fogStart = 5.0f;
  list.camera.fogEnd = 30.0f;
  // The far cube begins at 49.5 units, wholly past the fog's end at 30. The near cube's front face
  // is at 9.5, between 5 and 30, so it stays and is partly faded.
  RenderStats fogged = renderer->Draw(list, Size());
  EXPECT_EQ(fogged.drawn, 1u);
  // The near cube sits in the fog: between its own colour and the sky's.
  glm::ivec3 c = Rgb(Read(), *ProjectToPixels(list.camera, {0, 0, -9.5f}, Size()));
  glm::ivec3 sky = Rgb255(list.camera.clearColor);
  EXPECT_GT(c.x, c.z);
  // The cube's own blue is 0, so the blue seen here has to come from the sky colour.
  EXPECT_GT(c.z, 40) << "some of the sky's blue is mixed in";
  EXPECT_LT(c.z, sky.z);
}

// 25,000 instances: the buffers grow once and every instance arrives, the last one included.
TEST_F(RendererTest, DrawsTheGameScaleOfInstancesAndReusesItsBuffers) {
  DrawList list;
  list.camera = Camera({0, 0, 60}, {0, 0, 0});
  const int columns = 250, rows = 100;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      // Columns run from (0 - 125) * 0.12 = -15 to 14.88 and rows from -30 to 29.4. Spacing is
      // wider than the cubes, so they do not touch.
      list.AddBox(PrimitiveMesh::Cube, {(x - columns / 2) * 0.12f, (y - rows / 2) * 0.6f, 0}, {0.1f, 0.5f, 0.1f},
                  {0.2f, 0.3f, 1.0f, 1});
    }
  }
  // The last instance: big and red, in front of the rest.
  list.AddBox(PrimitiveMesh::Cube, {0, 0, 5}, glm::vec3(4.0f), {1, 0, 0, 1});
  // The first frame has to make room for 250 * 100 + 1 = 25,001 instances, and the second runs
  // with buffers already that large. Losing the tail of the list would uncover the blue grid at
  // the centre, since the red cube was added last.
  for (int frame = 0; frame < 2; ++frame) {
    RenderStats stats = renderer->Draw(list, Size());
    EXPECT_EQ(stats.submitted, 25001u);
    EXPECT_EQ(stats.drawn, 25001u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glm::ivec3 centre = Rgb(Read(), Width / 2, Height / 2);
    EXPECT_GT(centre.x, centre.z + 60) << "frame " << frame << ": the last instance is missing";
  }
  // One instance now follows 25,001, so the draw must go by this frame's count and not by what the
  // buffers can hold. Green has to replace the red cube that stood in the same place.
  DrawList few;
  few.camera = list.camera;
  few.AddBox(PrimitiveMesh::Cube, {0, 0, 5}, glm::vec3(4.0f), {0, 1, 0, 1});
  EXPECT_EQ(renderer->Draw(few, Size()).drawn, 1u);
  glm::ivec3 centre = Rgb(Read(), Width / 2, Height / 2);
  EXPECT_GT(centre.y, centre.x + 60) << "a smaller frame after a big one";
}

TEST_F(RendererTest, LabelsNeedAUiFrameAndAPlaceInFront) {
  DrawList list;
  list.camera = Camera({0, 0, 10}, {0, 0, 0});
  // Only this label can be seen: the next is 10 units behind the camera, and the third is 400
  // units to the side at a depth of 10, nearly at a right angle to the view.
  list.AddLabel({0, 0, 0}, "88", {1, 1, 1, 1}, 60.0f);
  list.AddLabel({0, 0, 20}, "behind", {1, 1, 1, 1});
  list.AddLabel({400, 0, 0}, "aside", {1, 1, 1, 1});
  // No UI frame is open yet, so the labels are counted as submitted and none is drawn.
  RenderStats noUi = renderer->Draw(list, Size());
  EXPECT_EQ(noUi.labelsSubmitted, 3u);
  EXPECT_EQ(noUi.labelsDrawn, 0u);

  UiDrawer ui(*window, log);
  // The renderer keeps just the pointer, so the UI drawer that owns the font must outlive the
  // draws that use it.
  renderer->SetLabelFont(ui.BoldFont());
  ui.BeginFrame();
  RenderStats withUi = renderer->Draw(list, Size());
  // Draw only records label text in ImGui's background layer, so the pixels are read after the UI
  // frame has ended.
  ui.EndFrame();
  EXPECT_EQ(withUi.labelsDrawn, 1u);
  PixelImage image = Read();
  // White glyphs and their dark outline around the middle of the screen; sky elsewhere.
  int white = 0, dark = 0;
  for (int y = Height / 2 - 30; y < Height / 2 + 30; ++y) {
    for (int x = Width / 2 - 40; x < Width / 2 + 40; ++x) {
      int l = Luma(Rgb(image, x, y));
      // Each comparison adds 0 or 1, so the sums count pixels in the 80 x 60 box at the centre.
      white += l > 245;
      dark += l < 60;
    }
  }
  EXPECT_GT(white, 100);
  EXPECT_GT(dark, 50);
  EXPECT_TRUE(Near(Rgb(image, 5, 5), Rgb255(list.camera.clearColor)));
}

// A door's name seen from the start of the run: drawn at least a share of the screen's height,
// and never wider than the door it is written on (on two lines when that keeps it larger).
TEST_F(RendererTest, ANameKeepsAReadableHeightButNeverGrowsWiderThanWhatCarriesIt) {
  UiDrawer ui(*window, log);
  renderer->SetLabelFont(ui.BoldFont());
  struct Case {
    const char* what;
    float minShare, maxWidth;
  };
  const float worldHeight = 0.3f;  // a few pixels from 10 units away
  const float share = 0.06f;
  const float doorWidth = 2.0f;
  auto bounds = [&](const Case& c) {
    DrawList list;
    list.camera = Camera({0, 0, 10}, {0, 0, 0});
    DrawLabel& label = list.AddLabel({0, 0, 0}, "Fire Rate", {1, 1, 1, 1});
    label.worldHeight = worldHeight;
    label.outlineColor.w = 0.0f;
    label.minHeightShare = c.minShare;
    label.maxWorldWidth = c.maxWidth;
    ui.BeginFrame();
    renderer->Draw(list, Size());
    ui.EndFrame();
    const PixelImage image = Read();
    int left = Size().x, right = -1, top = Size().y, bottom = -1;
    for (int y = 0; y < Size().y; ++y) {
      for (int x = 0; x < Size().x; ++x) {
        if (Luma(Rgb(image, x, y)) < 245) continue;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    return glm::ivec2(right - left + 1, bottom - top + 1);
  };
  const float sharePixels = share * static_cast<float>(Size().y);
  const glm::ivec2 natural = bounds({"natural", 0.0f, 0.0f});
  const glm::ivec2 tall = bounds({"at least the share", share, 0.0f});
  const glm::ivec2 fitted = bounds({"and no wider than the door", share, doorWidth});
  DrawList probe;
  probe.camera = Camera({0, 0, 10}, {0, 0, 0});
  const float doorPixels = ProjectedHeight(probe.camera, {0, 0, 0}, doorWidth, Size());
  // Glyphs fill about two thirds of their line's height.
  EXPECT_LT(static_cast<float>(natural.y), sharePixels * 0.5f) << "far away the name is tiny on its own";
  EXPECT_GT(static_cast<float>(tall.y), sharePixels * 0.5f);
  EXPECT_GT(static_cast<float>(tall.x), doorPixels) << "a long name at that height is wider than its door";
  EXPECT_LE(static_cast<float>(fitted.x), doorPixels + 1.0f) << "so it is brought down to the door's width";
  EXPECT_GT(fitted.y, natural.y);
  // Brought down to one line, "Fire Rate" would be smaller than on two: it is broken at the space.
  EXPECT_GT(fitted.y, tall.y * 1.3f) << "two lines, one under the other";
  EXPECT_GT(static_cast<float>(fitted.x), doorPixels * 0.5f) << "each line about as wide as the door allows";
}

// Labels are drawn over the scene: a number far behind a door's name (a pickup seen past the
// door) would read as a stray mark beside it, so it is left out; one in front, or clear of the
// name, is drawn.
TEST_F(RendererTest, ALabelFarBehindANameIsLeftOutWhereItWouldCrowdTheName) {
  UiDrawer ui(*window, log);
  renderer->SetLabelFont(ui.BoldFont());
  struct Case {
    const char* what;
    glm::vec3 other;
    unsigned drawn;
  };
  // The camera looks down -z from z = 10; the name stands at the origin.
  const Case cases[] = {
      {"far behind, beside the name", {0.9f, 0.0f, -10.0f}, 1u},
      {"far behind, clear of the name", {0.0f, -8.0f, -10.0f}, 2u},
      {"in front, beside the name", {0.5f, 0.0f, 5.0f}, 2u},
      {"just behind (the door's own value)", {0.0f, -0.4f, -0.5f}, 2u},
  };
  for (const Case& c : cases) {
    DrawList list;
    list.camera = Camera({0, 0, 10}, {0, 0, 0});
    DrawLabel& name = list.AddLabel({0, 0, 0}, "Power", {1, 1, 1, 1});
    name.worldHeight = 0.2f;
    name.minHeightShare = 0.05f;
    name.maxWorldWidth = 2.0f;
    list.AddLabel(c.other, "2", {1, 1, 1, 1}).worldHeight = 0.3f;
    ui.BeginFrame();
    const RenderStats stats = renderer->Draw(list, Size());
    ui.EndFrame();
    EXPECT_EQ(stats.labelsDrawn, c.drawn) << c.what;
  }
}

TEST_F(RendererTest, ScreenshotWritesTheFrameTopRowFirst) {
  DrawList list;
  list.camera = Camera({0, 0, 10}, {0, 0, 0});
  // A red cube high in the frame, a blue sphere low.
  list.AddBox(PrimitiveMesh::Cube, {0, 3, 0}, glm::vec3(2.0f), {1, 0.1f, 0.1f, 1});
  list.AddBox(PrimitiveMesh::Sphere, {0, -3, 0}, glm::vec3(2.0f), {0.1f, 0.1f, 1, 1});
  renderer->Draw(list, Size());
  PixelImage frame = Read();
  std::filesystem::path path = std::filesystem::temp_directory_path() / "plinkoroll_renderer_test.png";
  std::string error;
  ASSERT_TRUE(Screenshot(path, Size(), &error)) << error;

  int w = 0, h = 0, channels = 0;
  // The last argument asks for three bytes a pixel whatever the file holds, which is why pngAt
  // steps by 3.
  stbi_uc* png = stbi_load(path.string().c_str(), &w, &h, &channels, 3);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, Width);
  EXPECT_EQ(h, Height);
  auto pngAt = [&](int x, int yFromTop) {
    const stbi_uc* p = png + (static_cast<size_t>(yFromTop) * w + x) * 3;
    return glm::ivec3(p[0], p[1], p[2]);
  };
  glm::vec2 cube = *ProjectToPixels(list.camera, {0, 3, 1}, Size());
  // Projected y counts from the bottom and PNG rows from the top, so y = Height - 1 becomes row 0.
  glm::ivec3 high = pngAt(static_cast<int>(cube.x), Height - 1 - static_cast<int>(cube.y));
  EXPECT_LT(cube.y, Height) ;
  EXPECT_GT(cube.y, Height / 2) << "the cube is in the upper half";
  EXPECT_GT(high.x, high.z + 60) << "red near the top of the PNG";
  // PNG is lossless, so the decoded pixel must equal the one read from the framebuffer exactly.
  EXPECT_EQ(high, Rgb(frame, cube));
  size_t distinct = 0;
  {
    PixelImage decoded{w, h, {}};
    // The decoded bytes have no alpha, so 255 is put back to form the RGBA layout that PixelImage
    // uses.
    for (int i = 0; i < w * h; ++i) decoded.rgba.insert(decoded.rgba.end(), {png[i * 3], png[i * 3 + 1], png[i * 3 + 2], 255});
    distinct = DistinctColours(decoded);
  }
  EXPECT_GE(distinct, 4u) << "sky, red faces and a shaded blue sphere";
  stbi_image_free(png);
  std::filesystem::remove(path);

  // On Linux no directory can be created under /proc, so writing fails. The successful call above
  // left the error string empty, so any text in it comes from this call.
  EXPECT_FALSE(Screenshot("/proc/no/such/dir/x.png", Size(), &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace Engine
