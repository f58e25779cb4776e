#include "engine/ui/rect_transform.h"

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

namespace {

// Lays out `node` and the chain above it down from the root canvas (recursing up the hierarchy
// instead of collecting the chain, so a placement allocates nothing). On return `rect` is the
// node's rectangle in its own space and `pivotPoint` its pivot there; `scale` and `offset` map
// that space to canvas units (p_canvas = p * scale + offset).
struct Layout {
  UiRect rect;
  glm::vec2 pivotPoint{0.0f};
  glm::vec2 scale{1.0f}, offset{0.0f};
};

void LayOut(const Transform& node, const Transform& rootNode, UiPlacement& out, Layout& l) {
  if (&node == &rootNode) {
    // The root canvas's space is canvas space.
    l.rect = UiRect{glm::vec2(0.0f), out.rootCanvas->SizeInUnits()};
    l.pivotPoint = l.rect.center();
    return;
  }
  LayOut(*node.parent(), rootNode, out, l);
  const GameObject& go = node.gameObject();
  if (Canvas* c = go.GetComponent<Canvas>()) {
    out.canvasesEnabled = out.canvasesEnabled && c->isActiveAndEnabled();
    if (c->overrideSorting) out.sortingCanvas = c;
  }
  glm::vec2 displacement(node.localPosition().x, node.localPosition().y);
  glm::vec2 nodeScale(node.localScale().x, node.localScale().y);
  UiRect local;
  if (const auto* rt = go.GetComponent<RectTransform>()) {
    glm::vec2 anchorLow = l.rect.min + l.rect.size() * rt->anchorMin;
    glm::vec2 anchorHigh = l.rect.min + l.rect.size() * rt->anchorMax;
    glm::vec2 size = anchorHigh - anchorLow + rt->sizeDelta;
    l.pivotPoint = anchorLow + (anchorHigh - anchorLow) * rt->pivot + rt->anchoredPosition + displacement;
    local.min = l.pivotPoint - size * rt->pivot;
    local.max = local.min + size;
  } else {
    local = {l.rect.min + displacement, l.rect.max + displacement};
    l.pivotPoint = local.center();
  }
  // Scaling about the pivot: the node's space maps into its parent's as
  // p -> pivot + (p - pivot) * nodeScale.
  l.offset = l.pivotPoint * (glm::vec2(1.0f) - nodeScale) * l.scale + l.offset;
  l.scale = nodeScale * l.scale;
  l.rect = local;
}

}  // namespace

bool ComputeUiPlacement(const GameObject& object, UiPlacement& out) {
  // The outermost canvas on the way up; the layout runs down from it.
  Canvas* root = nullptr;
  const Transform* rootNode = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) {
      root = c;
      rootNode = t;
    }
  }
  if (!root) return false;

  out = UiPlacement{};
  out.rootCanvas = root;
  out.sortingCanvas = root;
  out.canvasesEnabled = root->isActiveAndEnabled();
  Layout l;
  LayOut(object.transform(), *rootNode, out, l);
  out.canvasRect = UiRect{l.rect.min * l.scale + l.offset, l.rect.max * l.scale + l.offset}.Normalized();
  out.canvasPivot = l.pivotPoint * l.scale + l.offset;
  return true;
}

}  // namespace Engine
