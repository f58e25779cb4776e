/*
 * Checks the anchor, pivot and scale arithmetic behind computed rectangles, and how a canvas turns
 * screen size into a scale. The fixture holds one world with a pixel-sized canvas, so its tests
 * can state expected corners directly in pixels of a 720 x 1280 screen. The canvas scale tests
 * build their own worlds, because they vary the screen size or the root canvas itself.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/ui/canvas.h"

namespace Engine {
namespace {

// Edges are compared with a small absolute tolerance because the layout runs in float arithmetic.
void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

class RectTransformTest : public ::testing::Test {
 protected:
  World world;
  Canvas* canvas = nullptr;

  RectTransformTest() {
    GameObject& go = world.CreateGameObject("Canvas");
    canvas = &go.AddComponent<Canvas>();
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;  // canvas units = pixels: 720 x 1280
  }

  // The component keeps its defaults (centred anchors and pivot, 100 x 100), so a test sets only
  // what it varies.
  RectTransform& Child(Transform& parent, const char* name) {
    return world.CreateGameObject(name, &parent).AddComponent<RectTransform>();
  }
};

// In the margins case the anchors span 720 x 1280 and sizeDelta shrinks that to 680 x 1200; the
// pivot at (360, 640) then puts the low corner at (20, 40).
TEST_F(RectTransformTest, AnchorsPivotAndSizeInAParentRect) {
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 min, max;
  };
  // The parent is the whole 720 x 1280 canvas.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615}, {410, 665}},
      {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, -15}, {100, 50}, {330, 600}, {430, 650}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20}, {40, 60}},
      {"top-right corner, pivot top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {610, 1170}, {710, 1270}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {20, 40}, {700, 1240}},
      {"bar across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 1160}, {720, 1280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The children pile up under one canvas, which is harmless: a layout reads only the chain of
    // parents, not siblings.
    RectTransform& rt = Child(canvas->transform(), c.what);
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    ExpectRect(rt.CanvasRect(), c.min, c.max);
  }
}

TEST_F(RectTransformTest, ChildrenLayOutInTheirParentsRectAndScaleWithIt) {
  RectTransform& panel = Child(canvas->transform(), "panel");
  panel.anchorMin = panel.anchorMax = panel.pivot = {0, 0};
  panel.anchoredPosition = {100, 200};
  panel.sizeDelta = {200, 100};
  RectTransform& icon = Child(panel.transform(), "icon");
  icon.anchorMin = icon.anchorMax = {1, 1};
  icon.pivot = {1, 1};
  icon.sizeDelta = {20, 20};
  // The panel covers (100, 200) to (300, 300); the icon's pivot sits on its top-right corner and
  // the 20 x 20 size extends back from there.
  ExpectRect(icon.CanvasRect(), {280, 280}, {300, 300});

  // An object without a RectTransform in between fills its parent.
  GameObject& plain = world.CreateGameObject("plain", &panel.transform());
  RectTransform& inner = Child(plain.transform(), "inner");
  inner.Stretch();
  ExpectRect(inner.CanvasRect(), {100, 200}, {300, 300});

  // Scaling the panel about its pivot (bottom left) scales its children with it.
  panel.transform().SetLocalScale({2, 2, 1});
  ExpectRect(panel.CanvasRect(), {100, 200}, {500, 400});
  // The icon's low corner was (180, 80) from the panel's pivot; doubled to (360, 160) and added to
  // (100, 200), that gives (460, 360).
  ExpectRect(icon.CanvasRect(), {460, 360}, {500, 400});

  // The transform's local position moves an element like its anchored position (tweens use it).
  panel.transform().SetLocalScale({1, 1, 1});
  icon.transform().SetLocalPosition({-50, 0, 0});
  ExpectRect(icon.CanvasRect(), {230, 280}, {250, 300});
}

TEST_F(RectTransformTest, ScaleAboutACentredPivotKeepsTheCentre) {
  RectTransform& rt = Child(canvas->transform(), "punch");
  rt.sizeDelta = {100, 100};
  rt.transform().SetLocalScale({1.2f, 0.8f, 1});
  // The pivot stays at (360, 640) while the size becomes 120 x 80, so the edges lie 60 and 40 away
  // from it.
  ExpectRect(rt.CanvasRect(), {300, 600}, {420, 680});
}

TEST_F(RectTransformTest, NotUnderACanvasHasNoRect) {
  GameObject& loose = world.CreateGameObject("loose");
  RectTransform& rt = loose.AddComponent<RectTransform>();
  EXPECT_FALSE(rt.IsUnderCanvas());
  EXPECT_EQ(rt.CanvasRect(), UiRect{});
}

TEST(CanvasScaleTest, ScaleWithScreenSizeFollowsWidthHeightOrABlend) {
  struct Case {
    int width, height;
    float match;
    float scale;
  };
  // In the last case the width ratio is 1440 / 720 = 2 and the height ratio 1280 / 1280 = 1, so
  // the even blend is their geometric mean, the square root of 2.
  const Case cases[] = {
      {720, 1280, 0.5f, 1.0f},
      {1440, 2560, 0.0f, 2.0f},
      {1440, 2560, 1.0f, 2.0f},
      {1080, 1280, 0.0f, 1.5f},  // wider than authored, matching width
      {1080, 1280, 1.0f, 1.0f},  // matching height
      {1440, 1280, 0.5f, std::sqrt(2.0f)},  // halfway in log space
  };
  for (const Case& c : cases) {
    // A new world for each case keeps one screen size from carrying over into the next.
    World world;
    world.Service<Screen>().SetSize(c.width, c.height);
    Canvas& canvas = world.CreateGameObject("Canvas").AddComponent<Canvas>();
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScreenScale(), c.scale, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
    // Units are pixels divided by the scale: 1080 pixels at 1.5 leave 720 units.
    EXPECT_NEAR(canvas.SizeInUnits().x, c.width / c.scale, 1e-2f);
  }
}

TEST(CanvasScaleTest, ConstantPixelSizeAndNestedCanvasesUseTheRootScale) {
  World world;
  Canvas& root = world.CreateGameObject("Canvas").AddComponent<Canvas>();
  root.scaleMode = CanvasScaleMode::ConstantPixelSize;
  root.scaleFactor = 2.0f;
  Canvas& nested = world.CreateGameObject("Nested", &root.transform()).AddComponent<Canvas>();
  nested.scaleFactor = 5.0f;  // ignored: a nested canvas draws at its root's scale
  EXPECT_EQ(nested.rootCanvas(), &root);
  EXPECT_FLOAT_EQ(nested.ScreenScale(), 2.0f);
  // A factor of 0 must read as 1, since a zero scale would collapse every screen rectangle to a
  // point.
  root.scaleFactor = 0.0f;
  EXPECT_FLOAT_EQ(root.ScreenScale(), 1.0f);
}

}  // namespace
}  // namespace Engine
