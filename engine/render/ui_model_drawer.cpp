// The drawing half of UiModelDrawer: planned shapes through the UiDrawer (see ui_model_drawer.h).

#include "engine/render/ui_model_drawer.h"

#include "engine/render/ui_drawer.h"

namespace Engine {

namespace {

// Turns planned shapes into UiDrawer calls, one for each shape and in list order, so a button's
// label lands on its face. The converters translate the plan's rectangle, alignment and fill into
// the drawer's types, and Draw picks the call by the shape's kind. No state is kept between
// shapes: each look or fill struct starts from its defaults.
PixelRect ToPixels(const UiRect& r) { return {r.min.x, r.min.y, r.width(), r.height()}; }

TextAlign ToAlign(UiShape::Align align) {
  switch (align) {
    case UiShape::Align::Left: return TextAlign::Left;
    case UiShape::Align::Right: return TextAlign::Right;
    case UiShape::Align::Centre: break;
  }
  return TextAlign::Centre;
}

// Whole shares the Horizontal result only so that every value returns something; Draw does not
// call this for Whole.
DrawFillMethod ToFill(UiShape::Fill fill) {
  switch (fill) {
    case UiShape::Fill::Vertical: return DrawFillMethod::Vertical;
    case UiShape::Fill::Radial: return DrawFillMethod::Radial;
    case UiShape::Fill::Whole:
    case UiShape::Fill::Horizontal: break;
  }
  return DrawFillMethod::Horizontal;
}

}  // namespace

void UiModelDrawer::Draw(UiDrawer& drawer, const std::vector<UiShape>& shapes) {
  for (const UiShape& shape : shapes) {
    const PixelRect rect = ToPixels(shape.rect);
    switch (shape.kind) {
      case UiShape::Kind::Button: {
        ButtonLook look;
        look.color = shape.color;
        look.cornerRadius = shape.cornerRadius;
        look.lipPixels = shape.lipPixels;
        look.pressed = shape.pressed;
        // The label is the button's own Text child, drawn as the next shapes.
        drawer.DrawButton(rect, {}, look);
        break;
      }
      case UiShape::Kind::Image: {
        ImageFill fill;
        // A Whole image leaves the fill at its defaults, so its fillAmount and fillFromEnd are not
        // passed on.
        if (shape.fill != UiShape::Fill::Whole) {
          fill.method = ToFill(shape.fill);
          fill.amount = shape.fillAmount;
          fill.fromEnd = shape.fillFromEnd;
        }
        drawer.DrawIcon(rect, shape.icon, shape.color, fill, shape.cornerRadius);
        break;
      }
      case UiShape::Kind::Text: {
        TextLook look;
        look.pixelHeight = shape.pixelHeight;
        look.color = shape.color;
        look.align = ToAlign(shape.align);
        look.bold = shape.bold;
        look.outlineColor = shape.outlineColor;
        drawer.DrawText(rect, shape.content, look);
        break;
      }
    }
  }
}

}  // namespace Engine
