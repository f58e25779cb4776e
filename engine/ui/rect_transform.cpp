#include "engine/ui/rect_transform.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace Engine {

void RectTransform::Stretch() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  anchoredPosition = glm::vec2(0.0f);
  sizeDelta = glm::vec2(0.0f);
}

bool RectTransform::IsUnderCanvas() const {
  UiPlacement p;
  return ComputeUiPlacement(gameObject(), p);
}

UiRect RectTransform::CanvasRect() const {
  UiPlacement p;
  return ComputeUiPlacement(gameObject(), p) ? p.canvasRect : UiRect{};
}

UiRect RectTransform::ScreenRect() const {
  UiPlacement p;
  if (!ComputeUiPlacement(gameObject(), p)) return {};
  float scale = p.rootCanvas->ScreenScale();
  return {p.canvasRect.min * scale, p.canvasRect.max * scale};
}

bool ComputeUiPlacement(const GameObject& object, UiPlacement& out) {
  // The chain from the object up to its root; the layout runs down from the outermost canvas.
  std::vector<const GameObject*> chain;
  size_t rootIndex = 0;
  Canvas* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    chain.push_back(&t->gameObject());
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) {
      root = c;
      rootIndex = chain.size() - 1;
    }
  }
  if (!root) return false;

  out = UiPlacement{};
  out.rootCanvas = root;
  out.sortingCanvas = root;
  out.canvasesEnabled = root->isActiveAndEnabled();
  // The current node's rectangle in its own local space, and that space's map to canvas units
  // (p_canvas = p * scale + offset). The root canvas's space is canvas space.
  UiRect rect{glm::vec2(0.0f), root->SizeInUnits()};
  glm::vec2 pivotPoint = rect.center();
  glm::vec2 scale(1.0f), offset(0.0f);
  for (size_t i = rootIndex; i-- > 0;) {
    const GameObject& node = *chain[i];
    if (Canvas* c = node.GetComponent<Canvas>()) {
      out.canvasesEnabled = out.canvasesEnabled && c->isActiveAndEnabled();
      if (c->overrideSorting) out.sortingCanvas = c;
    }
    const Transform& t = node.transform();
    glm::vec2 displacement(t.localPosition().x, t.localPosition().y);
    glm::vec2 nodeScale(t.localScale().x, t.localScale().y);
    UiRect local;
    if (const auto* rt = node.GetComponent<RectTransform>()) {
      glm::vec2 anchorLow = rect.min + rect.size() * rt->anchorMin;
      glm::vec2 anchorHigh = rect.min + rect.size() * rt->anchorMax;
      glm::vec2 size = anchorHigh - anchorLow + rt->sizeDelta;
      pivotPoint = anchorLow + (anchorHigh - anchorLow) * rt->pivot + rt->anchoredPosition + displacement;
      local.min = pivotPoint - size * rt->pivot;
      local.max = local.min + size;
    } else {
      local = {rect.min + displacement, rect.max + displacement};
      pivotPoint = local.center();
    }
    // Scaling about the pivot: the node's space maps into its parent's as
    // p -> pivot + (p - pivot) * nodeScale.
    offset = pivotPoint * (glm::vec2(1.0f) - nodeScale) * scale + offset;
    scale = nodeScale * scale;
    rect = local;
  }
  out.canvasRect = UiRect{rect.min * scale + offset, rect.max * scale + offset}.Normalized();
  out.canvasPivot = pivotPoint * scale + offset;
  return true;
}

}  // namespace Engine
