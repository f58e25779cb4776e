#pragma once
// Draws the engine's retained UI model (canvases, images, texts, buttons) with the UiDrawer, in
// the event system's order: canvases by sort order, then the hierarchy, bottom first. A frame is
// planned into shapes first (plain data: where, what, how it looks), then drawn; the plan needs no
// GL, so it is what tests look at.
//
// An image that a button shows its state with is drawn as a rounded button with a lip, pressed
// down while a pointer holds it; an image with a sprite name is drawn as that sprite's icon
// (ui_icon.h: the upgrade icons, coins, the tutorial's hand, a rounded badge for other names);
// images without one are plain or filled rectangles; texts keep their anchor, lose their rich-text
// tags, and get an outline in the opposite shade so they read over sky and board alike. A sprite
// whose name says "round" or "circle" is as round as its rectangle allows.
//
// The planning lives in ui_model_plan.cpp and the drawing in ui_model_drawer.cpp: the UI model's
// image header (FillMethod) and the drawer (DrawFillMethod) name their fills apart.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/ui_icon.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

class UiDrawer;
class World;
struct UiDrawItem;

struct UiShape {
  enum class Kind { Button, Image, Text };
  enum class Fill { Whole, Horizontal, Vertical, Radial };
  enum class Align { Left, Centre, Right };

  Kind kind = Kind::Image;
  // Pixels, origin at the bottom-left corner (the pointer's space).
  UiRect rect;
  // The face of a button or image, the ink of a text: tints and canvas-group alpha applied.
  glm::vec4 color{1.0f};
  float cornerRadius = 0.0f;

  // Buttons.
  float lipPixels = 0.0f;
  bool pressed = false;

  // Images: the sprite's drawing (None: a plain rectangle), how much shows, from which side.
  UiIcon icon = UiIcon::None;
  Fill fill = Fill::Whole;
  float fillAmount = 1.0f;
  bool fillFromEnd = false;

  // Texts. The characters belong to the Text component (or, for rich text, to the drawer): valid
  // until the world's next frame or the next plan.
  std::string_view content;
  float pixelHeight = 0.0f;
  Align align = Align::Centre;
  bool bold = false;
  glm::vec4 outlineColor{0.0f};  // alpha 0: no outline
};

class UiModelDrawer {
 public:
  UiModelDrawer();
  ~UiModelDrawer();

  // Canvas units of a button's corner radius and lip.
  float buttonCornerUnits = 36.0f;
  float buttonLipUnits = 10.0f;
  // Texts at least this tall (canvas units) are drawn with the bold font: money, level, titles.
  int boldFromFontSize = 48;

  // Plans the frame of the world's UI into `out` (cleared first; its capacity is kept).
  void Plan(World& world, std::vector<UiShape>& out);
  // Draws planned shapes; between UiDrawer::BeginFrame and EndFrame.
  static void Draw(UiDrawer& drawer, const std::vector<UiShape>& shapes);
  // Plan + Draw with the drawer's own buffers; returns how many shapes were drawn.
  size_t DrawWorld(World& world, UiDrawer& drawer);

 private:
  std::vector<UiDrawItem> _items;
  std::vector<UiShape> _shapes;
  std::deque<std::string> _plainTexts;  // rich texts without their tags, for this plan's shapes
};

}  // namespace Engine
