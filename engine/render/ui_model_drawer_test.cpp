// The planned UI drawn for real: a button's face lands where the pointer would hit it.

#include "engine/render/ui_model_drawer.h"

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/render/render_test_support.h"
#include "engine/render/ui_drawer.h"

namespace Engine {

// ui_model_plan_test.cpp
void AddPixelButton(World& world, glm::vec2 min, glm::vec2 size, glm::vec4 colour);

namespace {

using UiModelDrawTest = GlTest;

// Plans and draws a one-button world into a real GL window, then reads pixels back inside and
// outside the button's rectangle.
TEST_F(UiModelDrawTest, APlannedButtonIsDrawnWhereThePointerWouldHitIt) {
  World world;
  world.Service<Screen>().SetSize(Width, Height);
  AddPixelButton(world, {20, 40}, {140, 60}, {1.0f, 0.2f, 0.1f, 1.0f});

  UiDrawer ui(*window, log);
  UiModelDrawer drawer;
  ui.BeginFrame();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(drawer.DrawWorld(world, ui), 1u);
  ui.EndFrame();
  PixelImage image = Read();
  // The button spans x 20..160 and y 40..100, so (90, 75) is well inside its face.
  const glm::ivec3 centre = Rgb(image, 90, 75);
  EXPECT_GT(centre.x, 150);
  EXPECT_LT(centre.y, 120);
  EXPECT_TRUE(Near(Rgb(image, 5, 5), {0, 0, 0})) << "outside the button stays clear";
  // Same column as the face sample, but 20 pixels beyond the top edge at y = 100, so a vertically
  // flipped or shifted rectangle would show here.
  EXPECT_TRUE(Near(Rgb(image, 90, 120), {0, 0, 0})) << "above the button stays clear";
}

}  // namespace
}  // namespace Engine
