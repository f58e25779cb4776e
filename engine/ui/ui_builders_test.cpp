/*
 * Checks the UI builders against a real world and canvas: where a built element ends up for a
 * given anchor, offset and pivot, and whether a built control takes a click. The fixture makes a
 * fresh world and canvas for each test, and elements are built under the canvas transform while a
 * BuildScope is alive.
 */
#include "engine/ui/ui_builders.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_test_driver.h"

namespace Engine {
namespace {

class UiBuildersTest : public ::testing::Test {
 protected:
  World world;
  Canvas* canvas = nullptr;

  UiBuildersTest() {
    canvas = &world.CreateGameObject("Canvas").AddComponent<Canvas>();
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;  // canvas units = pixels: 720 x 1280
  }
  Transform& Root() { return canvas->transform(); }
};

TEST_F(UiBuildersTest, ElementsSitByTheirPivotAtTheAnchor) {
  struct Case {
    const char* what;
    glm::vec2 pivot;
    glm::vec2 min, max;
  };
  // A 200 x 100 element anchored at the top centre of the 720 x 1280 canvas, 20 units down.
  const Case cases[] = {
      {"centre pivot (the default)", UiBuild::CentrePivot, {260, 1210}, {460, 1310}},
      {"top pivot hangs below the anchor", {0.5f, 1.0f}, {260, 1160}, {460, 1260}},
      {"bottom-left pivot", {0.0f, 0.0f}, {360, 1260}, {560, 1360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World::BuildScope scope(world);
    // The anchor point is (0.5 x 720, 1.0 x 1280) = (360, 1280), and the offset moves it to (360,
    // 1260). A centre pivot puts half the size on each side, so min is (360 - 100, 1260 - 50) =
    // (260, 1210).
    const UiRect label =
        UiBuild::Label(world, Root(), "Label", {0.5f, 1.0f}, {0, -20}, {200, 100}, 20, glm::vec4(1.0f), c.pivot)
            .GetComponent<RectTransform>()
            ->CanvasRect();
    EXPECT_EQ(label.min, c.min);
    EXPECT_EQ(label.max, c.max);
    const UiRect picture =
        UiBuild::Picture(world, Root(), "Picture", {0.5f, 1.0f}, {0, -20}, {200, 100}, glm::vec4(1.0f), c.pivot)
            .GetComponent<RectTransform>()
            ->CanvasRect();
    EXPECT_EQ(picture.min, c.min);
    EXPECT_EQ(picture.max, c.max);
  }
}

TEST_F(UiBuildersTest, AControlPressesThroughItsOwnImageUntilABackdropCoversIt) {
  Button* button = nullptr;
  {
    World::BuildScope scope(world);
    button = &UiBuild::Control<Button>(world, Root(), "Button", {0.5f, 0.5f}, {0, 0}, {300, 120},
                                       glm::vec4(0.2f, 0.6f, 1.0f, 1.0f));
  }
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  EXPECT_EQ(button->targetGraphic.Get(), button->GetComponent<Image>());
  EXPECT_EQ(button->GetComponent<Image>()->color, glm::vec4(0.2f, 0.6f, 1.0f, 1.0f));
  EXPECT_TRUE(Press(*button));
  EXPECT_EQ(clicks, 1);

  {
    World::BuildScope scope(world);
    // Built after the button under the same root, the backdrop takes the press at the button's
    // centre, so the count stays at 1.
    UiBuild::Backdrop(world, Root(), "Shade", glm::vec4(0.0f, 0.0f, 0.0f, 0.9f));
  }
  EXPECT_FALSE(Press(*button));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Engine
