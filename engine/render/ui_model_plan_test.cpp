// The UI model planned for drawing: what a player sees, in the order it is stacked, at the size of
// the screen it is shown on.
//
// (The drawing test is in ui_model_drawer_test.cpp, with the button it draws built here; this
// file checks the plan only.)

#include "engine/render/ui_model_drawer.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine {
namespace {

// Builds small UI worlds in code, plans them with UiModelDrawer and checks the resulting shapes
// without drawing. The tests add canvases and elements through the fixture's helpers, call Plan,
// then read the shapes by index. Those indices rest on the stacking order: siblings come out as
// they were created, and a button's face comes before its label. AddPixelButton, after the tests,
// has external linkage because the drawing test calls it.
class UiModelPlanTest : public ::testing::Test {
 protected:
  World world;
  UiModelDrawer drawer;
  // Text shapes hold views into the world's Text components or the drawer's own strings, so these
  // are good only until the next Plan.
  std::vector<UiShape> shapes;

  Canvas& AddCanvas(int sortOrder) {
    Canvas& canvas = world.CreateGameObject("canvas").AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
  }
  // An element at `min` of `size` canvas units (bottom-left anchored).
  GameObject& Element(Component& parent, const char* name, glm::vec2 min, glm::vec2 size) {
    GameObject& go = world.CreateGameObject(name, &parent.transform());
    auto& rt = go.AddComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the element's full size; with the pivot at the
    // same corner, anchoredPosition places its bottom-left corner.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = min;
    rt.sizeDelta = size;
    return go;
  }
  // Gives two shapes when planned, the face and then its label. The face is always 300 x 120
  // canvas units.
  Button& AddButton(Component& parent, const char* label, glm::vec2 min) {
    GameObject& go = Element(parent, label, min, {300, 120});
    Image& face = go.AddComponent<Image>();
    face.color = {0.2f, 0.8f, 0.3f, 1.0f};
    Button& button = go.AddComponent<Button>();
    // Plan makes a Button shape only of the graphic its Selectable targets; without this link the
    // face would be planned as an ordinary image.
    button.targetGraphic = &face;
    GameObject& text = world.CreateGameObject("label", &go.transform());
    text.AddComponent<RectTransform>().Stretch();
    Text& t = text.AddComponent<Text>();
    t.text = label;
    t.color = {1, 1, 1, 1};
    // Above the default boldFromFontSize of 48, so the label is planned bold.
    t.fontSize = 56;
    // Keeps the label, which lies over the face, from being the target of pointer hits.
    t.raycastTarget = false;
    return button;
  }
  void Plan() { drawer.Plan(world, shapes); }
};

TEST_F(UiModelPlanTest, ButtonsAreRoundedFacesWithTheirLabelsOnTopAndCanvasesStackBySortOrder) {
  Canvas& over = AddCanvas(5);
  Canvas& under = AddCanvas(0);
  AddButton(over, "NEXT", {210, 200});
  GameObject& panel = Element(under, "panel", {0, 0}, {720, 1280});
  // Half transparent is still planned; only an alpha of zero or less makes Plan skip an item.
  panel.AddComponent<Image>().color = {0.1f, 0.1f, 0.3f, 0.5f};

  Plan();
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0].kind, UiShape::Kind::Image) << "the lower canvas first, though it was made later";
  EXPECT_EQ(shapes[1].kind, UiShape::Kind::Button);
  EXPECT_GT(shapes[1].cornerRadius, 0.0f);
  EXPECT_GT(shapes[1].lipPixels, 0.0f);
  EXPECT_FALSE(shapes[1].pressed);
  EXPECT_EQ(shapes[2].kind, UiShape::Kind::Text);
  EXPECT_EQ(shapes[2].content, "NEXT");
  EXPECT_TRUE(shapes[2].bold) << "big labels use the bold face";
  // White has a luminance of 1, above the 0.6 limit, so the rim is the dark one with alpha 0.45.
  EXPECT_GT(shapes[2].outlineColor.w, 0.0f) << "white text gets an outline to read over the scene";
}

TEST_F(UiModelPlanTest, AHeldButtonIsDrawnPressedInItsPressedTint) {
  Canvas& canvas = AddCanvas(0);
  Button& button = AddButton(canvas, "GO", {100, 100});
  // The button covers x 100..400 and y 100..220, so this presses its centre.
  world.Service<Input>().QueuePointerDown(1, {250, 160});
  // The queued press takes effect in a step; planning before it would still see the button
  // released.
  world.Step();
  Plan();
  ASSERT_FALSE(shapes.empty());
  EXPECT_TRUE(shapes[0].pressed);
  EXPECT_EQ(shapes[0].color, glm::vec4(0.2f, 0.8f, 0.3f, 1.0f) * button.colors.pressedColor);
}

TEST_F(UiModelPlanTest, InvisibleTapAreasAndHiddenGroupsDrawNothing) {
  Canvas& canvas = AddCanvas(0);
  Element(canvas, "tap area", {0, 0}, {720, 1280}).AddComponent<Image>().color = {1, 1, 1, 0};
  GameObject& faded = Element(canvas, "faded", {0, 0}, {100, 100});
  // The image below keeps its default colour, so the group's alpha alone is what hides it.
  faded.AddComponent<CanvasGroup>().alpha = 0.0f;
  faded.AddComponent<Image>();
  Plan();
  EXPECT_TRUE(shapes.empty());
}

TEST_F(UiModelPlanTest, FilledImagesKeepTheirFill) {
  Canvas& canvas = AddCanvas(0);
  struct Case {
    FillMethod method;
    // Plan reduces the origin to a flag: zero fills from the start, any other value from the end.
    int origin;
    UiShape::Fill expected;
  };
  const Case cases[] = {{FillMethod::Horizontal, 0, UiShape::Fill::Horizontal},
                        {FillMethod::Vertical, 1, UiShape::Fill::Vertical},
                        {FillMethod::Radial360, 0, UiShape::Fill::Radial}};
  // The three bars overlap exactly, which does not matter to a plan; creation order makes
  // shapes[i] belong to cases[i].
  for (const Case& c : cases) {
    Image& image = Element(canvas, "bar", {0, 0}, {400, 40}).AddComponent<Image>();
    image.type = ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.SetFillAmount(0.25f);
  }
  Plan();
  ASSERT_EQ(shapes.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(shapes[i].fill, cases[i].expected) << i;
    EXPECT_FLOAT_EQ(shapes[i].fillAmount, 0.25f);
    EXPECT_EQ(shapes[i].fillFromEnd, cases[i].origin != 0);
    EXPECT_EQ(shapes[i].rect.width(), 400.0f) << "the whole rectangle: the drawer cuts the fill";
    EXPECT_EQ(shapes[i].icon, UiIcon::None) << "no sprite: a plain bar";
  }
}

TEST_F(UiModelPlanTest, NamedSpritesAreDrawnAsTheirIconsAndUnknownNamesAsRoundedBadges) {
  Canvas& canvas = AddCanvas(0);
  struct Case {
    const char* sprite;
    UiIcon icon;
    float cornerRadius;  // of an 80 x 60 image
  };
  // The smaller side is 60, so a round name gives 0.5 * 60 = 30 and another badge 0.25 * 60 = 15.
  // Icon and rounding are decided separately: "CoinCircle" is a coin by "coin" and round by
  // "circle". "icon_damage_x" is a badge because the table matches whole names only, and
  // "button_round" gets 30 because the round check comes before the badge's.
  const Case cases[] = {
      {"icon_damage", UiIcon::Damage, 0.0f},
      {"icon_firerate", UiIcon::FireRate, 0.0f},
      {"icon_fire_rate", UiIcon::FireRate, 0.0f},
      {"Icon_Distance", UiIcon::Distance, 0.0f},
      {"icon_power", UiIcon::Power, 0.0f},
      {"icon_money", UiIcon::Coin, 0.0f},
      {"coin", UiIcon::Coin, 0.0f},
      {"gold", UiIcon::Coin, 0.0f},
      {"gold_saved", UiIcon::Coin, 0.0f},
      {"CoinCircle", UiIcon::Coin, 30.0f},
      {"tutorial_hand", UiIcon::Hand, 0.0f},
      {"icon_speed", UiIcon::Badge, 15.0f},
      {"icon_damage_x", UiIcon::Badge, 15.0f},
      {"button_round", UiIcon::Badge, 30.0f},
      {"", UiIcon::None, 0.0f},
  };
  for (const Case& c : cases) Element(canvas, c.sprite, {0, 0}, {80, 60}).AddComponent<Image>().sprite = c.sprite;
  // A button's face keeps the button's look whatever its sprite.
  AddButton(canvas, "BUY", {0, 200}).GetComponent<Image>()->sprite = "coin";
  Plan();
  // The extra two are the button's face and its label.
  ASSERT_EQ(shapes.size(), std::size(cases) + 2);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].sprite);
    EXPECT_EQ(shapes[i].kind, UiShape::Kind::Image);
    EXPECT_EQ(shapes[i].icon, cases[i].icon);
    EXPECT_FLOAT_EQ(shapes[i].cornerRadius, cases[i].cornerRadius);
  }
  EXPECT_EQ(shapes[std::size(cases)].kind, UiShape::Kind::Button);
  // The icon stays at its default because Plan does not look at the sprite of a button's face.
  EXPECT_EQ(shapes[std::size(cases)].icon, UiIcon::None);
}

TEST_F(UiModelPlanTest, RichTextIsShownWithoutItsTags) {
  Canvas& canvas = AddCanvas(0);
  Text& text = Element(canvas, "description", {0, 0}, {300, 60}).AddComponent<Text>();
  // The colour tag is dropped, while the lowercase tag also changes the letters: "Damage" becomes
  // "damage".
  text.text = "<lowercase><#004DFF>+2</color> Damage</lowercase>";
  Plan();
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].content, "+2 damage");
  // The second Plan clears the stripped strings, so the first result has to be checked before it.
  text.text = "Plain";
  Plan();
  // Comparing addresses rather than characters shows that the view points straight into the
  // component's string.
  EXPECT_EQ(shapes[0].content.data(), text.text.data()) << "plain text is not copied";
}

TEST_F(UiModelPlanTest, TextsScaleWithTheScreenAndKeepTheirAnchor) {
  world.Service<Screen>().SetSize(1440, 2560);  // twice the reference layout
  Canvas& canvas = AddCanvas(0);
  struct Case {
    TextAnchor anchor;
    UiShape::Align align;
    float bottom, top;  // of the planned rectangle, pixels
  };
  // The element spans 0..400 canvas units (0..800 pixels); a line of 40 units is 96 pixels with spacing.
  const Case cases[] = {{TextAnchor::UpperLeft, UiShape::Align::Left, 704.0f, 800.0f},
                        {TextAnchor::MiddleCenter, UiShape::Align::Centre, 0.0f, 800.0f},
                        {TextAnchor::LowerRight, UiShape::Align::Right, 0.0f, 96.0f}};
  for (const Case& c : cases) {
    Text& text = Element(canvas, "text", {0, 0}, {300, 400}).AddComponent<Text>();
    text.text = "Level 3";
    text.fontSize = 40;
    text.alignment = c.anchor;
  }
  Plan();
  ASSERT_EQ(shapes.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(shapes[i].pixelHeight, 80.0f);
    // Boldness goes by the font size in canvas units: 40 is below 48, even though the text is 80
    // pixels tall here.
    EXPECT_FALSE(shapes[i].bold);
    EXPECT_EQ(shapes[i].align, cases[i].align);
    EXPECT_FLOAT_EQ(shapes[i].rect.min.y, cases[i].bottom);
    EXPECT_FLOAT_EQ(shapes[i].rect.max.y, cases[i].top);
    // The rim's alpha is 0.35 times the text's own, so this also relies on the default text colour
    // being opaque.
    EXPECT_EQ(shapes[i].outlineColor, glm::vec4(1.0f, 1.0f, 1.0f, 0.35f)) << "dark text gets a light rim";
  }
}

}  // namespace

// A button face of `colour` at `min` of `size` pixels on a pixel-sized canvas, for the drawing test.
void AddPixelButton(World& world, glm::vec2 min, glm::vec2 size, glm::vec4 colour) {
  Canvas& canvas = world.CreateGameObject("canvas").AddComponent<Canvas>();
  // Keeps canvas units equal to pixels whatever the screen size, so the caller can work out which
  // pixels the button covers.
  canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
  GameObject& go = world.CreateGameObject("button", &canvas.transform());
  auto& rt = go.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.anchoredPosition = min;
  rt.sizeDelta = size;
  Image& face = go.AddComponent<Image>();
  face.color = colour;
  // No label is added, so the button plans to exactly one shape, the count the drawing test
  // expects.
  go.AddComponent<Button>().targetGraphic = &face;
}

}  // namespace Engine
