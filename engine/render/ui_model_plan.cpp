// The planning half of UiModelDrawer: the UI model read into shapes (see ui_model_drawer.h).

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/rich_text.h"
#include "engine/render/ui_model_drawer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Engine {

namespace {

// A badge's corners, of its smaller side, when its name does not ask for a round one.
constexpr float BadgeRounding = 0.25f;

float Luminance(const glm::vec4& c) { return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z; }

// Pixels per canvas unit of the canvas the graphic lies on.
float ScaleOf(const Graphic& graphic) {
  UiPlacement placement;
  if (!ComputeUiPlacement(graphic.gameObject(), placement) || !placement.rootCanvas) return 1.0f;
  return placement.rootCanvas->ScreenScale();
}

void PlanText(const Text& text, const UiDrawItem& item, float scale, int boldFrom, UiShape& shape) {
  shape.kind = UiShape::Kind::Text;
  shape.content = text.text;
  shape.pixelHeight = static_cast<float>(text.fontSize) * scale;
  shape.bold = text.fontSize >= boldFrom;
  switch (text.alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: shape.align = UiShape::Align::Left; break;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: shape.align = UiShape::Align::Right; break;
    default: shape.align = UiShape::Align::Centre; break;
  }
  // The drawer centres a line vertically in its rectangle: an upper or lower anchor gets a band
  // one line tall at that edge.
  const float line = std::min(shape.pixelHeight * 1.2f, item.screenRect.height());
  switch (text.alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight: shape.rect.min.y = shape.rect.max.y - line; break;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: shape.rect.max.y = shape.rect.min.y + line; break;
    default: break;
  }
  // Light ink gets a dark rim, dark ink a light one.
  shape.outlineColor = Luminance(item.color) > 0.6f ? glm::vec4(0.05f, 0.08f, 0.2f, 0.45f * item.color.w)
                                                    : glm::vec4(1.0f, 1.0f, 1.0f, 0.35f * item.color.w);
}

void PlanImage(const Image& image, UiShape& shape) {
  shape.kind = UiShape::Kind::Image;
  shape.icon = UiIconForSprite(image.sprite);
  const float side = std::min(shape.rect.width(), shape.rect.height());
  if (UiSpriteIsRound(image.sprite)) {
    shape.cornerRadius = 0.5f * side;
  } else if (shape.icon == UiIcon::Badge) {
    shape.cornerRadius = BadgeRounding * side;
  }
  if (image.type != ImageType::Filled) return;
  switch (image.fillMethod) {
    case FillMethod::Horizontal: shape.fill = UiShape::Fill::Horizontal; break;
    case FillMethod::Vertical: shape.fill = UiShape::Fill::Vertical; break;
    case FillMethod::Radial360: shape.fill = UiShape::Fill::Radial; break;
  }
  shape.fillAmount = image.fillAmount();
  shape.fillFromEnd = image.fillOrigin != 0;
}

}  // namespace

UiModelDrawer::UiModelDrawer() = default;
UiModelDrawer::~UiModelDrawer() = default;

void UiModelDrawer::Plan(World& world, std::vector<UiShape>& out) {
  out.clear();
  _plainTexts.clear();
  world.Service<EventSystem>().CollectDrawList(_items);
  for (const UiDrawItem& item : _items) {
    const Graphic* graphic = item.graphic.Get();
    if (!graphic || item.color.w <= 0.0f) continue;  // invisible tap areas take taps, draw nothing
    UiShape shape;
    shape.rect = item.screenRect.Normalized();
    shape.color = item.color;
    if (shape.rect.width() <= 0.0f || shape.rect.height() <= 0.0f) continue;
    const float scale = ScaleOf(*graphic);
    if (const auto* text = dynamic_cast<const Text*>(graphic)) {
      if (text->text.empty()) continue;
      PlanText(*text, item, scale, boldFromFontSize, shape);
      if (HasRichTextTags(text->text)) shape.content = _plainTexts.emplace_back(PlainText(text->text));
    } else if (const auto* image = dynamic_cast<const Image*>(graphic)) {
      const auto* control = graphic->GetComponent<Selectable>();
      if (control && control->targetGraphic.Get() == graphic) {
        shape.kind = UiShape::Kind::Button;
        shape.cornerRadius = std::min(buttonCornerUnits * scale, 0.5f * std::min(shape.rect.width(), shape.rect.height()));
        shape.lipPixels = buttonLipUnits * scale;
        shape.pressed = control->IsPressed();
      } else {
        PlanImage(*image, shape);
      }
    } else {
      // A graphic of a kind this drawer does not know: its rectangle in its colour.
      shape.kind = UiShape::Kind::Image;
    }
    out.push_back(shape);
  }
}

size_t UiModelDrawer::DrawWorld(World& world, UiDrawer& drawer) {
  Plan(world, _shapes);
  Draw(drawer, _shapes);
  return _shapes.size();
}

}  // namespace Engine
